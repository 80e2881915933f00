/*
 * Holds one fixed set of view parameters, which the overridden getters return straight from the
 * fields, so a change takes effect at the next getter call.
 */
#include "library/geometry/transform/PaintFlatTransformator.h"

TPaintFlatTransformator::TPaintFlatTransformator(const TRect &deviceRect,
                                                 const TFlatPoint &flatOrigin, double scale,
                                                 double sizeFactor, std::uint8_t unitCode)
    : DeviceRect(deviceRect), FlatOrigin(flatOrigin), Scale(scale), SizeFactor(sizeFactor),
      UnitCode(unitCode)
{
}

TPaintFlatTransformator TPaintFlatTransformator::CreateWithOrigin(const TFlatPoint &flatOrigin,
                                                                  double scale, double sizeFactor,
                                                                  std::uint8_t unitCode)
{
    return TPaintFlatTransformator(TRect{}, flatOrigin, scale, sizeFactor, unitCode);
}

TPaintFlatTransformator TPaintFlatTransformator::CreateBlank()
{
    // Scale is 0 here and device to flat divides by the scale, so SetParams must supply one before
    // such a conversion.
    return TPaintFlatTransformator(TRect{}, TFlatPoint{}, 0, 0, 0);
}

// The unit code comes third here but last in the constructor; numeric arguments given in the wrong
// order would still compile.
void TPaintFlatTransformator::SetParams(const TRect &deviceRect, const TFlatPoint &flatOrigin,
                                        std::uint8_t unitCode, double sizeFactor, double scale)
{
    DeviceRect = deviceRect;
    FlatOrigin = flatOrigin;
    UnitCode = unitCode;
    SizeFactor = sizeFactor;
    Scale = scale;
}
