/*
 * Keeps a process-wide list of names in which a name's position plus FirstFormat is its number.
 * Names are only appended, so numbers already handed out stay valid.
 */
#include "library/map/registrations/ClipboardFormats.h"

#include <QHash>
#include <QStringList>

namespace {

constexpr std::uint32_t FirstFormat = 0xC000;

QStringList &RegisteredNames()
{
    static QStringList names;
    return names;
}

} // namespace

std::uint32_t RegisterClipboardFormat(const QString &name)
{
    QStringList &names = RegisteredNames();
    qsizetype index = names.indexOf(name);
    if (index < 0) {
        names.append(name);
        index = names.size() - 1;
    }
    return FirstFormat + static_cast<std::uint32_t>(index);
}

QString ClipboardFormatMimeType(std::uint32_t format)
{
    const QStringList &names = RegisteredNames();
    if (format < FirstFormat || format - FirstFormat >= static_cast<std::uint32_t>(names.size()))
        return {};
    // A format registered as "Road Map" gives "application/x-roaddata-road-map".
    QString name = names[format - FirstFormat].toLower();
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    return QStringLiteral("application/x-roaddata-") + name;
}
