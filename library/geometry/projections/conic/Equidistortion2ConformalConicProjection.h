#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The conformal cone true to scale on two main parallels derived from the south and north
// parallel by the control coefficient K: phiS + (phiN - phiS) / K and phiS - (phiN - phiS) / K.
// The second lies south of the south parallel, as the description shown to the user states.
class TEquidistortion2ConformalConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TEquidistortion2ConformalConicProjection();

    static void GetInfo(TProjectionInfo &info);

    // The control coefficient; the variants fix it.
    double K = 7;

    void SaveToPropertyStream(TPropertyStream &stream) const override;
    void LoadFromPropertyStream(TPropertyStream &stream) override;
    // "Управляющий коэффициент" with K (edited under the id of K1, stored in the instance
    // only); the variants, which fix K, do not show it.
    void FillProperties(TProperties *Properties) override;
    void ApplyProperty(TProperty *Property) override;

protected:
    TCone MakeCone() const override;
};
