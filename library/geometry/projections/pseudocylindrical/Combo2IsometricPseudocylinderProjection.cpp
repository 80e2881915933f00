/*
 * Fixes a weight pair of the combined pseudocylinder and leaves the projecting in both directions
 * to the base class.
 */
#include "library/geometry/projections/pseudocylindrical/Combo2IsometricPseudocylinderProjection.h"

ROAD_DEFINE_PROJECTION_CLASS(TCombo2IsometricPseudocylinderProjection)

TCombo2IsometricPseudocylinderProjection::TCombo2IsometricPseudocylinderProjection()
{
    FixedK = true;
    // Replaces the 0.5 and 0.4 that the base constructor, which runs first, has already stored.
    K1 = 0.4;
    K2 = 0.5;
}

void TCombo2IsometricPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Вариант 2"),
            QStringLiteral("Вариант комбинированной равновеликой псевдоцилиндрической проекции при "
                           "k1=0.4, k2=0.5."),
            1496};
}
