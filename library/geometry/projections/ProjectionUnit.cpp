#include "library/geometry/projections/ProjectionUnit.h"

#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/cylindrical/AuthalicCylinderProjection.h"
#include "library/geometry/projections/cylindrical/BrownCylinderProjection.h"
#include "library/geometry/projections/cylindrical/CassiniCylinderProjection.h"
#include "library/geometry/projections/cylindrical/ComboPerspectiveCylinderProjection.h"
#include "library/geometry/projections/cylindrical/ConformalCylinderProjection.h"
#include "library/geometry/projections/cylindrical/EquidistantCylinderProjection.h"
#include "library/geometry/projections/cylindrical/GaussKrugerProjection.h"
#include "library/geometry/projections/cylindrical/HollCylinderProjection.h"
#include "library/geometry/projections/cylindrical/IsoCylinderProjection.h"
#include "library/geometry/projections/cylindrical/SquareEquidistantCylinderProjection.h"
#include "library/geometry/projections/cylindrical/TransverseCylinderProjection.h"
#include "library/geometry/projections/cylindrical/UTMProjection.h"
#include "library/geometry/projections/cylindrical/UrmaevCylinderProjection.h"
#include "library/geometry/projections/cylindrical/WetchCylinderProjection.h"
#include "library/geometry/projections/cylindrical/WideGaussKrugerProjection.h"
#include "library/geometry/projections/pseudocylindrical/Combo1IsometricPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/Combo2IsometricPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/ComboIsometricPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/EkkertEllipticIsometricPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/GinzburgPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/HoyovekIsometricPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/KavraiEllipticPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/KavraiSinusoidalIsometricPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/LineEllipticIsometricPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/LineSinusoidalIsometricPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/MichailovPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/PointEllipticIsometricPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/PointSinusoidalIsometricPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/TrapezoidPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/UrmaevPseudocylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/UrmaevSinusoidalPseudocylinderProjection.h"
#include "platform/base/UnitStartup.h"

// The registry keeps the order of registration, which lists show: the matrix transformations
// first, then the cylindrical, pseudocylindrical, conic, pseudoconic and polyconic, azimuthal
// and pseudoazimuthal projections, and the grid correction last.
void InitializeProjectionUnit()
{
    // Cylindrical.
    RegisterProjectionClass(TCassiniCylinderProjection::Class());
    RegisterProjectionClass(TTransverseCylinderProjection::Class());
    RegisterProjectionClass(TGaussKrugerProjection::Class());
    RegisterProjectionClass(TWideGaussKrugerProjection::Class());
    RegisterProjectionClass(TUTMProjection::Class());
    RegisterProjectionClass(TConformalCylinderProjection::Class());
    RegisterProjectionClass(TAuthalicCylinderProjection::Class());
    RegisterProjectionClass(TIsoCylinderProjection::Class());
    RegisterProjectionClass(TEquidistantCylinderProjection::Class());
    RegisterProjectionClass(TSquareEquidistantCylinderProjection::Class());
    RegisterProjectionClass(TUrmaevCylinderProjection::Class());
    RegisterProjectionClass(TWetchCylinderProjection::Class());
    RegisterProjectionClass(TBrownCylinderProjection::Class());
    RegisterProjectionClass(THollCylinderProjection::Class());
    RegisterProjectionClass(TComboPerspectiveCylinderProjection::Class());
    // Pseudocylindrical.
    RegisterProjectionClass(TPointSinusoidalIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TLineSinusoidalIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TKavraiSinusoidalIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TPointEllipticIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TLineEllipticIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TEkkertEllipticIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(THoyovekIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TComboIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TCombo1IsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TCombo2IsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TKavraiEllipticPseudocylinderProjection::Class());
    RegisterProjectionClass(TGinzburgPseudocylinderProjection::Class());
    RegisterProjectionClass(TUrmaevSinusoidalPseudocylinderProjection::Class());
    RegisterProjectionClass(TUrmaevPseudocylinderProjection::Class());
    RegisterProjectionClass(TMichailovPseudocylinderProjection::Class());
    RegisterProjectionClass(TTrapezoidPseudocylinderProjection::Class());
}

void FinalizeProjectionUnit()
{
    UnregisterProjectionClasses();
}

void AddProjectionUnit(UnitStartup &units)
{
    units.Add(QStringLiteral("Projections"), InitializeProjectionUnit, FinalizeProjectionUnit);
}
