/*
 * Draws the row ids once, on the first call, and keeps them in a function static, so filling and
 * applying rows compare against the same values.
 */
#include "library/geometry/figures/properties/ShapePropertyIds.h"

#include "library/trees/properties/PropertyIds.h"

#include <array>

namespace {

TShapePropertyIds DrawShapePropertyIds()
{
    std::array<std::int32_t, 10> drawn{};
    for (auto &id : drawn)
        id = NewPropertyId();
    // Positions 1, 2 and 5 are drawn for no row.
    return TShapePropertyIds{drawn[0], drawn[3], drawn[4], drawn[6], drawn[7], drawn[8], drawn[9]};
}

} // namespace

const TShapePropertyIds &ShapePropIds()
{
    static const TShapePropertyIds ids = DrawShapePropertyIds();
    return ids;
}
