/*
 * Gathers two flags over the whole name to decide whether its case is kept or rebuilt.
 */
#include "library/browsers/items/NameCase.h"

namespace {

// A character that upper-casing changes.
bool IsLower(QChar c)
{
    return QString(c).toUpper() != QString(c);
}

} // namespace

QString NormalizeNameCase(const QString &name)
{
    if (name.isEmpty())
        return name;
    bool hasLower = false;
    bool hasOther = false;
    for (QChar c : name) {
        if (IsLower(c))
            hasLower = true;
        else
            hasOther = true;
    }
    // For "road" only hasLower is set, giving "Road"; in "road1" the digit sets hasOther, so it
    // stays.
    if (hasLower && hasOther)
        return name;
    return name.left(1).toUpper() + name.mid(1).toLower();
}
