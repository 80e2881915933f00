#pragma once

#include "library/geometry/transform/CoordinateTransformator.h"

// A transformator with fixed parameters and no steps (flat equals model): for painting a
// background, a grid, an exported image or a shifted preview.
class TPaintFlatTransformator : public TCoordinateTransformator
{
public:
    TPaintFlatTransformator(const TRect &deviceRect, const TFlatPoint &flatOrigin, double scale,
                            double sizeFactor, std::uint8_t unitCode);
    // The device rectangle (0, 0, 0, 0).
    static TPaintFlatTransformator CreateWithOrigin(const TFlatPoint &flatOrigin, double scale,
                                                    double sizeFactor, std::uint8_t unitCode);
    // Every parameter zero.
    static TPaintFlatTransformator CreateBlank();

    void SetParams(const TRect &deviceRect, const TFlatPoint &flatOrigin, std::uint8_t unitCode,
                   double sizeFactor, double scale);

    TFlatPoint GetFlatOrigin() override { return FlatOrigin; }
    double GetScale() override { return Scale; }
    TRect GetDeviceRect() override { return DeviceRect; }
    double GetSizeFactor() override { return SizeFactor; }
    std::uint8_t GetFlatUnit() override { return UnitCode; }

    TRect DeviceRect;
    TFlatPoint FlatOrigin;
    double Scale = 0;
    double SizeFactor = 0;
    std::uint8_t UnitCode = 0;
};
