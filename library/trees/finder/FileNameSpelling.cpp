/*
 * Finds the on-disk spelling of a path whose letter case may differ, and matches names against
 * wildcard masks. SpellAsOnDisk walks down from the root and lists a folder only when the part as
 * given does not exist in it.
 */
#include "library/trees/finder/FileNameSpelling.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The one entry of Folder named Part ignoring case, else an empty string.
QString SingleCaseInsensitiveMatch(const QString &folder, const QString &part)
{
    QString found;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) != 0)
            continue;
        // A second match makes the choice ambiguous: with both "Data" and "DATA" on disk, "data"
        // yields nothing.
        if (!found.isEmpty())
            return {};
        found = entry;
    }
    return found;
}

} // namespace

QString SpellAsOnDisk(const QString &Path)
{
    if (!Path.startsWith(u'/'))
        return Path;
    const QStringList parts = Path.split(u'/', Qt::SkipEmptyParts);
    QString resolved;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const QString folder = resolved.isEmpty() ? QStringLiteral("/") : resolved;
        const QString &part = parts[index];
        QString spelled = part;
        if (!QFileInfo::exists(resolved + u'/' + part))
            spelled = SingleCaseInsensitiveMatch(folder, part);
        // The unresolved tail is joined back as given, and the trailing slash that the split
        // dropped is restored.
        if (spelled.isEmpty())
            return resolved + u'/' + parts.mid(index).join(u'/') + (Path.endsWith(u'/') ? QStringLiteral("/") : QString());
        resolved += u'/' + spelled;
    }
    if (resolved.isEmpty() || Path.endsWith(u'/'))
        resolved += u'/';
    return resolved;
}

bool HasWildcards(const QString &Name)
{
    return Name.contains(u'*') || Name.contains(u'?');
}

bool MatchesMask(const QString &Name, const QString &Mask)
{
    // Greedy matching with one backtrack point for the last "*".
    qsizetype name = 0;
    qsizetype mask = 0;
    qsizetype starMask = -1;
    qsizetype starName = 0;
    while (name < Name.size()) {
        if (mask < Mask.size() && Mask[mask] == u'*') {
            starMask = mask++;
            starName = name;
        } else if (mask < Mask.size() &&
                   (Mask[mask] == u'?' || Mask[mask].toCaseFolded() == Name[name].toCaseFolded())) {
            ++mask;
            ++name;
        } else if (starMask >= 0) {
            // On a mismatch the last star takes one more character and matching resumes after it.
            // For "a.b.txt" and "*.txt" the star grows from nothing to "a", "a." and then "a.b",
            // after which ".txt" fits.
            mask = starMask + 1;
            name = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "a" fits "a**".
    while (mask < Mask.size() && Mask[mask] == u'*')
        ++mask;
    return mask == Mask.size();
}
