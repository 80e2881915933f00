#pragma once

#include "library/geometry/projections/pseudocylindrical/ComboIsometricPseudocylinderProjection.h"

// The combined equal-area pseudocylinder with K1 = 0.5 and K2 = 0.4 fixed.
class TCombo1IsometricPseudocylinderProjection : public TComboIsometricPseudocylinderProjection
{
    ROAD_PROJECTION_CLASS

public:
    TCombo1IsometricPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
};
