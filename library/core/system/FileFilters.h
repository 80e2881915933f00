#pragma once

#include <QString>

struct TMergedFileFilters
{
    QString Filter;   // description (masks)|masks|..., one pair per description
    QString AllMasks; // every mask, joined with ";"
};

// Regroups a dialog filter of description|masks pairs by description: a description is cut
// before its first "(" and trimmed ("Bitmaps" becomes "Windows bitmaps"), descriptions are
// sorted without regard to letter case, and the masks of equal descriptions are joined with
// ";". A filter without "|" comes back unchanged, with no masks.
TMergedFileFilters MergeFileFilters(const QString &filter);
