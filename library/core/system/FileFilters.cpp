/*
 * Splits a dialog filter at each "|", collects the masks under their cleaned descriptions, sorts
 * the groups and writes them out again as pairs. The joined list of all masks is gathered during
 * the split, so it keeps the order of the input and not the sorted one.
 */
#include "library/core/system/FileFilters.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace {

struct Group
{
    QString description;
    QStringList masks;
};

QString CleanDescription(const QString &text)
{
    const qsizetype bracket = text.indexOf(QLatin1Char('('));
    const QString description = (bracket >= 0 ? text.left(bracket) : text).trimmed();
    return description == QLatin1String("Bitmaps") ? QStringLiteral("Windows bitmaps")
                                                    : description;
}

void AddTo(QList<Group> &groups, const QString &description, const QString &masks)
{
    // The first spelling of a description wins: masks of a later "jpeg" join an existing "JPEG".
    for (Group &group : groups)
        if (group.description.compare(description, Qt::CaseInsensitive) == 0) {
            group.masks += masks;
            return;
        }
    groups.append({description, {masks}});
}

} // namespace

TMergedFileFilters MergeFileFilters(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return {filter, QString()};
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<Group> groups;
    QStringList allMasks;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        // value() gives an empty string past the end, so a last description without masks does not
        // index out of range.
        const QString masks = parts.value(i + 1);
        AddTo(groups, CleanDescription(parts[i]), masks);
        allMasks += masks;
    }
    // Sorting follows the cleaning, so "Bitmaps" is placed under W, as "Windows bitmaps".
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) {
        return a.description.compare(b.description, Qt::CaseInsensitive) < 0;
    });
    QStringList pairs;
    for (const Group &group : groups) {
        const QString masks = group.masks.join(QLatin1Char(';'));
        pairs += group.description + QStringLiteral(" (") + masks + QStringLiteral(")|") + masks;
    }
    return {pairs.join(QLatin1Char('|')), allMasks.join(QLatin1Char(';'))};
}
