#include "library/core/texts/PathShortening.h"

#include "library/core/system/FileAvailability.h"

#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int MinLength = 20;
const QString Ellipsis = QStringLiteral("...");

// Keeps the start up to the first folder delimiter and the name from the last one on.
QString CutMiddleFolders(const QString &text, int maxLength)
{
    const qsizetype first = text.indexOf(QLatin1Char('/'));
    if (first < 0)
        return text;
    const qsizetype last = text.lastIndexOf(QLatin1Char('/'));
    if (last - first <= 5)
        return text;
    // Positions are 0-based here: the kept start ends after the first delimiter at the least.
    const qsizetype cut = std::max(last + 1 + maxLength - text.size() - 4, first + 1);
    return text.left(cut) + Ellipsis + text.mid(last);
}

// Keeps the start of the name and everything after its last dot.
QString CutBeforeExtension(const QString &text, int maxLength)
{
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return text;
    const qsizetype keep = std::max<qsizetype>(maxLength + dot + 1 - text.size() - 3, 0);
    return text.left(keep) + Ellipsis + text.mid(dot + 1);
}

} // namespace

QString ShortenPath(const QString &fileName, int maxLength)
{
    if (fileName.isEmpty())
        return QString();
    maxLength = std::max(maxLength, MinLength);
    QString text = IsFileAvailable(fileName, true) ? QFileInfo(fileName).absoluteFilePath()
                                                   : fileName;
    if (text.size() > maxLength)
        text = CutMiddleFolders(text, maxLength);
    if (text.size() > maxLength)
        text = CutBeforeExtension(text, maxLength);
    return text;
}
