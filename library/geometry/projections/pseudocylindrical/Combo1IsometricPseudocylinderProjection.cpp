/*
 * Fixes one weight pair of the combined pseudocylinder and leaves the projecting in both
 * directions to the base class.
 */
#include "library/geometry/projections/pseudocylindrical/Combo1IsometricPseudocylinderProjection.h"

ROAD_DEFINE_PROJECTION_CLASS(TCombo1IsometricPseudocylinderProjection)

TCombo1IsometricPseudocylinderProjection::TCombo1IsometricPseudocylinderProjection()
{
    FixedK = true;
    // The base constructor sets the same pair; repeating it keeps this variant independent of
    // those defaults.
    K1 = 0.5;
    K2 = 0.4;
}

void TCombo1IsometricPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Вариант 1"),
            QStringLiteral("Вариант комбинированной равновеликой псевдоцилиндрической проекции при "
                           "k1=0.5, k2=0.4."),
            1496};
}
