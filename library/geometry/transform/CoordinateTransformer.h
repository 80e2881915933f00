#pragma once

#include "platform/com/Interface.h"

#include <cstdint>

// A script's or plug-in's transformation of one point, implemented in process. The result
// code follows the automation rule: negative is a failure.
class ICoordinateTransformer : public virtual IInterface
{
public:
    ROAD_INTERFACE(ICoordinateTransformer, "{60090008-170B-11D7-A13A-0050BF5A903A}");
    virtual std::int32_t Transform(double x, double y, double &resultX, double &resultY) = 0;
};
