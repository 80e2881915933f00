/*
 * Holds one shared array of ids, all zero until InitDrawParamsPropertyIds fills it, so call that
 * before reading.
 */
#include "library/map/registrations/DrawParamsPropertyIds.h"

#include "library/trees/properties/PropertyIds.h"

namespace {

TDrawParamsPropertyIds ids{};

} // namespace

void InitDrawParamsPropertyIds()
{
    for (std::int32_t &id : ids)
        id = NewPropertyId();
}

const TDrawParamsPropertyIds &DrawParamsPropertyIds()
{
    return ids;
}
