/*
 * Hands out process-wide ids, builds and orders four-part keys, and keeps a table of shared ids.
 * Rows compare by these keys, with the first differing position deciding.
 */
#include "library/trees/properties/PropertyIds.h"

namespace {

// Starts one below the first id because drawing increments before returning, which also makes the
// drawn count start at 0.
std::int32_t idCounter = FirstPropertyId - 1;
std::array<std::int32_t, PropertyIdTableSize> idTable{};

} // namespace

std::int32_t NewPropertyId()
{
    return ++idCounter;
}

int PropertyIdsDrawn()
{
    return int(idCounter - FirstPropertyId + 1);
}

int ComparePropertyIds(const TPropertyIds &A, const TPropertyIds &B)
{
    for (std::size_t i = 0; i < A.size(); ++i) {
        if (A[i] < B[i])
            return -1;
        if (A[i] > B[i])
            return 1;
    }
    return 0;
}

TPropertyIds MakePropertyIds(std::int32_t Id0, std::int32_t Id1, std::int32_t Id2, std::int32_t Id3)
{
    return {Id0, Id1, Id2, Id3};
}

void InitPropertyIdTable()
{
    for (std::int32_t &id : idTable)
        id = NewPropertyId();
}

std::int32_t PropertyIdTable(int Position)
{
    return Position >= 0 && Position < PropertyIdTableSize ? idTable[std::size_t(Position)] : 0;
}
