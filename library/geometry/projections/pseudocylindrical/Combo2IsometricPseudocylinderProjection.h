#pragma once

#include "library/geometry/projections/pseudocylindrical/ComboIsometricPseudocylinderProjection.h"

// The combined equal-area pseudocylinder with K1 = 0.4 and K2 = 0.5 fixed.
class TCombo2IsometricPseudocylinderProjection : public TComboIsometricPseudocylinderProjection
{
    ROAD_PROJECTION_CLASS

public:
    TCombo2IsometricPseudocylinderProjection();

    static void GetInfo(TProjectionInfo &info);
};
