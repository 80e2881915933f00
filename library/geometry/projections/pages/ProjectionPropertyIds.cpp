/*
 * Draws a new id for each field on the first request and returns the same set from then on, so the
 * code that fills rows and the code that applies edits compare equal numbers.
 */
#include "library/geometry/projections/pages/ProjectionPropertyIds.h"

#include "library/trees/properties/PropertyIds.h"

#include <array>
#include <cstring>

namespace {

TProjectionPropertyIds DrawProjectionPropertyIds()
{
    std::array<std::int32_t, ProjectionPropertyIdCount> drawn{};
    for (auto &id : drawn)
        id = NewPropertyId();
    // The fields are the ids in drawing order.
    TProjectionPropertyIds ids;
    std::memcpy(&ids, drawn.data(), sizeof ids);
    return ids;
}

} // namespace

const TProjectionPropertyIds &ProjectionPropIds()
{
    static const TProjectionPropertyIds ids = DrawProjectionPropertyIds();
    return ids;
}
