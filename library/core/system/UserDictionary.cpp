/*
 * Translates names through a text file of NAME=value lines kept beside the program. The shared
 * dictionary is read on the first translation, with Latin letters in the names raised to upper
 * case; lookups raise the asked name likewise and drop a plural ending. A name without an entry
 * comes back unchanged, and FileNameToDisplayName relies on that to tell whether it must adjust
 * the letter case itself.
 */
#include "library/core/system/UserDictionary.h"

#include "library/core/texts/LatinLetters.h"
#include "platform/base/AnsiCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <optional>

namespace {

constexpr qsizetype MaxValueLength = 1024;
const QString DictionaryFileName = QStringLiteral("QuelmDictionary.dic");

QString NormalizedLine(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return line;
    // Only the name is raised, and the value is cut to MaxValueLength characters: "order=My order"
    // becomes "ORDER=My order".
    return UpperCaseLatin(line.left(equals + 1)) + line.mid(equals + 1, MaxValueLength);
}

QString SingularName(QString name)
{
    if (!name.endsWith(QLatin1Char('S')))
        return name;
    // Expects upper case. "CITIES" becomes "CITY" and "ORDERS" becomes "ORDER"; the length test
    // leaves "IES" itself to the plain rule, giving "IE".
    if (name.size() >= 4 && name.endsWith(QLatin1String("IES")))
        return name.chopped(3) + QLatin1Char('Y');
    return name.chopped(1);
}

// The value of the first line with that name.
std::optional<QString> ValueOf(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return std::nullopt;
}

} // namespace

void TUserDictionary::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    QStringList loaded;
    for (const QString &line : AnsiToString(bytes).split(QLatin1Char('\n'))) {
        const QString text = line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line;
        if (!text.isEmpty())
            loaded += NormalizedLine(text);
    }
    // Assigned only after a complete read, so a failed load keeps the earlier lines.
    lines = loaded;
}

QString TUserDictionary::Translate(const QString &name) const
{
    const QString upper = SingularName(UpperCaseLatin(name));
    if (const auto value = ValueOf(lines, upper))
        return *value;
    // Second try, without the non-letters at both ends: "order_1" is looked up as "ORDER", and the
    // "_1" is put back after the value.
    qsizetype begin = 0;
    qsizetype end = upper.size();
    while (begin < end && !IsLatinLetter(upper[begin]))
        ++begin;
    while (end > begin && !IsLatinLetter(upper[end - 1]))
        --end;
    if (begin < end)
        if (const auto value = ValueOf(lines, upper.mid(begin, end - begin)))
            return upper.left(begin) + *value + upper.mid(end);
    return name;
}

TUserDictionary &UserDictionary()
{
    static TUserDictionary dictionary;
    return dictionary;
}

void LoadUserDictionary()
{
    static bool loaded = false;
    if (loaded)
        return;
    // Set before reading, so a missing file is not tried again at each translation.
    loaded = true;
    UserDictionary().LoadFromFile(
        QDir(QCoreApplication::applicationDirPath()).filePath(DictionaryFileName));
}

QString TranslateDictionaryName(const QString &name)
{
    LoadUserDictionary();
    return UserDictionary().Translate(name);
}

QString FileNameToDisplayName(const QString &fileName)
{
    QString name = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "archive.tar.gz" leaves "archive.tar".
    if (dot >= 0)
        name.truncate(dot);
    const QString translated = TranslateDictionaryName(name);
    if (translated != name)
        return translated;
    // Mixed case is taken as it is: "MyFile" stays, while "README" becomes "Readme".
    if (name.isEmpty() || (name != name.toUpper() && name != name.toLower()))
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}
