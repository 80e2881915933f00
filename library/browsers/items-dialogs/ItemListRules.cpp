/*
 * Keeps a remembered index within a refilled list; a negative one becomes 0.
 */
#include "library/browsers/items-dialogs/ItemListRules.h"

#include <algorithm>

int KeptSelection(int remembered, int count)
{
    // std::clamp needs a lower bound no greater than the upper one, which an empty list would
    // break with 0 and -1.
    if (count <= 0)
        return -1;
    return std::clamp(remembered, 0, count - 1);
}
