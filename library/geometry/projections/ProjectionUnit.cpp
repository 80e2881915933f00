/*
 * Fills the projection registry at start-up and empties it at finalization. AddProjectionUnit
 * hands both functions to UnitStartup as a pair; InitializeProjectionUnit then passes one class
 * reference after another to RegisterProjectionClass, which appends pointers in call order, so the
 * order of the statements is the order of the list. Starting from an empty registry and with
 * distinct references, the run fills positions 0 to 76. The descriptors are registered, not
 * projection objects, so an entry costs one pointer and instances appear only when someone calls
 * Create.
 */
#include "library/geometry/projections/ProjectionUnit.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/anamorphic/AnamorphousProjection.h"
#include "library/geometry/projections/azimuthal/Authalic1AzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/AuthalicAzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/Azimuthal1Projection.h"
#include "library/geometry/projections/azimuthal/AzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/EllipsoidConformalAzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/GnomonicAzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/LairAzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/OrthographicAzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/OvalConformalAzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/PoleConformalAzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/SphereConformalAzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/StereographicAzimuthalProjection.h"
#include "library/geometry/projections/conic/Authalic1ConicProjection.h"
#include "library/geometry/projections/conic/Authalic2ConicProjection.h"
#include "library/geometry/projections/conic/Authalic3ConicProjection.h"
#include "library/geometry/projections/conic/AuthalicConicProjection.h"
#include "library/geometry/projections/conic/ConeConformalConicProjection.h"
#include "library/geometry/projections/conic/ConformalConicProjection.h"
#include "library/geometry/projections/conic/Equidistant1ConicProjection.h"
#include "library/geometry/projections/conic/Equidistant2ConicProjection.h"
#include "library/geometry/projections/conic/Equidistant3ConicProjection.h"
#include "library/geometry/projections/conic/Equidistant4ConicProjection.h"
#include "library/geometry/projections/conic/Equidistant5ConicProjection.h"
#include "library/geometry/projections/conic/EquidistantConicProjection.h"
#include "library/geometry/projections/conic/Equidistortion1ConformalConicProjection.h"
#include "library/geometry/projections/conic/Equidistortion2ConformalConicProjection.h"
#include "library/geometry/projections/conic/Equidistortion2MinConformalConicProjection.h"
#include "library/geometry/projections/conic/Equidistortion2OvalConformalConicProjection.h"
#include "library/geometry/projections/conic/Equidistortion2RectConformalConicProjection.h"
#include "library/geometry/projections/conic/Equidistortion2RhombConformalConicProjection.h"
#include "library/geometry/projections/conic/EquidistortionConformalConicProjection.h"
#include "library/geometry/projections/conic/LambertConformalConicProjection.h"
#include "library/geometry/projections/conic/PerspectiveConicProjection.h"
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
#include "library/geometry/projections/matrix/AffineProjection.h"
#include "library/geometry/projections/matrix/RotateProjection.h"
#include "library/geometry/projections/polyconic/AuthalicPolyconicProjection.h"
#include "library/geometry/projections/polyconic/LagrangePolyconicProjection.h"
#include "library/geometry/projections/polyconic/ModifiedPolyconicProjection.h"
#include "library/geometry/projections/polyconic/OrthogonalPolyconicProjection.h"
#include "library/geometry/projections/polyconic/SimplePolyconicProjection.h"
#include "library/geometry/projections/pseudoazimuthal/Ginzburg1PseudoazimuthalProjection.h"
#include "library/geometry/projections/pseudoazimuthal/GinzburgPseudoazimuthalProjection.h"
#include "library/geometry/projections/pseudoazimuthal/VihelPseudoazimuthalProjection.h"
#include "library/geometry/projections/pseudoconic/BonnPseudoconicProjection.h"
#include "library/geometry/projections/pseudoconic/HeartPseudoconicProjection.h"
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
#include "library/geometry/projections/pages/ProjectionPropertyIds.h"
#include "platform/base/UnitStartup.h"

// The registry keeps the order of registration, which lists show: the matrix transformations
// first, then the cylindrical, pseudocylindrical, conic, pseudoconic and polyconic, azimuthal
// and pseudoazimuthal projections, and the grid correction last.
void InitializeProjectionUnit()
{
    // Runs ahead of the registrations, so whatever it sets up is in place before the first class
    // can be found in the registry.
    ProjectionPropIds();
    // Matrix transformations of the plane.
    RegisterProjectionClass(TAffineProjection::Class());
    // Position 1, right after the affine class at 0. The registry stores the address of the
    // reference, not a copy, so Class() has to return an object with static storage, as
    // ROAD_DEFINE_PROJECTION_CLASS does.
    RegisterProjectionClass(TRotateProjection::Class());
    // Cylindrical.
    RegisterProjectionClass(TCassiniCylinderProjection::Class());
    // The cylindrical block takes positions 2 to 16. A class inserted here moves everything below
    // it one place down in the lists.
    RegisterProjectionClass(TTransverseCylinderProjection::Class());
    // Class() is looked up in the named class and then in its bases. A descendant that forgets
    // ROAD_PROJECTION_CLASS still compiles here but yields its base's reference: if the base is
    // already registered, the call is dropped as a duplicate and the descendant is missing from
    // the list without any error.
    RegisterProjectionClass(TGaussKrugerProjection::Class());
    RegisterProjectionClass(TWideGaussKrugerProjection::Class());
    // The macro turns the C++ class name into the persisted name, so renaming a class defined with
    // it changes the string that FindProjectionClass must be given, and the old name no longer
    // matches.
    RegisterProjectionClass(TUTMProjection::Class());
    RegisterProjectionClass(TConformalCylinderProjection::Class());
    RegisterProjectionClass(TAuthalicCylinderProjection::Class());
    RegisterProjectionClass(TIsoCylinderProjection::Class());
    RegisterProjectionClass(TEquidistantCylinderProjection::Class());
    // Moving a line within the block changes only where the class is shown; a lookup by name gives
    // the same result as long as names are unique.
    RegisterProjectionClass(TSquareEquidistantCylinderProjection::Class());
    RegisterProjectionClass(TUrmaevCylinderProjection::Class());
    RegisterProjectionClass(TWetchCylinderProjection::Class());
    RegisterProjectionClass(TBrownCylinderProjection::Class());
    RegisterProjectionClass(THollCylinderProjection::Class());
    // Last of the fifteen cylindrical entries, at position 16.
    RegisterProjectionClass(TComboPerspectiveCylinderProjection::Class());
    // Pseudocylindrical.
    RegisterProjectionClass(TPointSinusoidalIsometricPseudocylinderProjection::Class());
    // The pseudocylindrical block takes positions 17 to 32, sixteen entries; this one is at 18.
    RegisterProjectionClass(TLineSinusoidalIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TKavraiSinusoidalIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TPointEllipticIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TLineEllipticIsometricPseudocylinderProjection::Class());
    // Calling a static member needs the complete class, so a forward declaration is not enough: a
    // new registration also needs its header in the include list above.
    RegisterProjectionClass(TEkkertEllipticIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(THoyovekIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TComboIsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TCombo1IsometricPseudocylinderProjection::Class());
    // Similar names are no obstacle: the lookup compares the whole string, so Combo, Combo1 and
    // Combo2 variants stay distinct.
    RegisterProjectionClass(TCombo2IsometricPseudocylinderProjection::Class());
    RegisterProjectionClass(TKavraiEllipticPseudocylinderProjection::Class());
    RegisterProjectionClass(TGinzburgPseudocylinderProjection::Class());
    RegisterProjectionClass(TUrmaevSinusoidalPseudocylinderProjection::Class());
    RegisterProjectionClass(TUrmaevPseudocylinderProjection::Class());
    RegisterProjectionClass(TMichailovPseudocylinderProjection::Class());
    // Closes the pseudocylindrical block at position 32.
    RegisterProjectionClass(TTrapezoidPseudocylinderProjection::Class());
    // Conic.
    RegisterProjectionClass(TConformalConicProjection::Class());
    // The conic block is the longest, twenty-one entries at positions 33 to 53.
    RegisterProjectionClass(TLambertConformalConicProjection::Class());
    RegisterProjectionClass(TConeConformalConicProjection::Class());
    RegisterProjectionClass(TEquidistortionConformalConicProjection::Class());
    RegisterProjectionClass(TEquidistortion1ConformalConicProjection::Class());
    // Each call scans the entries registered so far for its address. Over a full run from empty
    // that is 0 + 1 + ... + 76 = 2926 pointer comparisons, so the quadratic search does not matter
    // at this size.
    RegisterProjectionClass(TEquidistortion2ConformalConicProjection::Class());
    RegisterProjectionClass(TEquidistortion2RectConformalConicProjection::Class());
    RegisterProjectionClass(TEquidistortion2OvalConformalConicProjection::Class());
    RegisterProjectionClass(TEquidistortion2RhombConformalConicProjection::Class());
    RegisterProjectionClass(TEquidistortion2MinConformalConicProjection::Class());
    // Blocks are marked only by the comments and the order; the registry itself stores no group,
    // so a class placed in the wrong block is simply listed there.
    RegisterProjectionClass(TAuthalicConicProjection::Class());
    RegisterProjectionClass(TAuthalic1ConicProjection::Class());
    RegisterProjectionClass(TAuthalic2ConicProjection::Class());
    RegisterProjectionClass(TAuthalic3ConicProjection::Class());
    RegisterProjectionClass(TEquidistantConicProjection::Class());
    RegisterProjectionClass(TEquidistant1ConicProjection::Class());
    RegisterProjectionClass(TEquidistant2ConicProjection::Class());
    RegisterProjectionClass(TEquidistant3ConicProjection::Class());
    RegisterProjectionClass(TEquidistant4ConicProjection::Class());
    RegisterProjectionClass(TEquidistant5ConicProjection::Class());
    // Closes the conic block at position 53.
    RegisterProjectionClass(TPerspectiveConicProjection::Class());
    // Pseudoconic and polyconic.
    RegisterProjectionClass(TBonnPseudoconicProjection::Class());
    // Pseudoconic and polyconic classes share one block of seven, positions 54 to 60: two
    // pseudoconic entries, then five polyconic ones.
    RegisterProjectionClass(THeartPseudoconicProjection::Class());
    RegisterProjectionClass(TLagrangePolyconicProjection::Class());
    RegisterProjectionClass(TSimplePolyconicProjection::Class());
    RegisterProjectionClass(TModifiedPolyconicProjection::Class());
    RegisterProjectionClass(TAuthalicPolyconicProjection::Class());
    // Position 60, the last before the azimuthal block.
    RegisterProjectionClass(TOrthogonalPolyconicProjection::Class());
    // Azimuthal.
    RegisterProjectionClass(TAzimuthalProjection::Class());
    // The azimuthal block takes positions 61 to 72, twelve entries.
    RegisterProjectionClass(TAzimuthal1Projection::Class());
    RegisterProjectionClass(TPoleConformalAzimuthalProjection::Class());
    RegisterProjectionClass(TOvalConformalAzimuthalProjection::Class());
    RegisterProjectionClass(TEllipsoidConformalAzimuthalProjection::Class());
    // A registered class must be concrete and default-constructible, because its reference
    // implements Create through make_unique; a shared abstract base belongs in no line here.
    RegisterProjectionClass(TSphereConformalAzimuthalProjection::Class());
    RegisterProjectionClass(TAuthalicAzimuthalProjection::Class());
    RegisterProjectionClass(TAuthalic1AzimuthalProjection::Class());
    RegisterProjectionClass(TGnomonicAzimuthalProjection::Class());
    RegisterProjectionClass(TStereographicAzimuthalProjection::Class());
    RegisterProjectionClass(TOrthographicAzimuthalProjection::Class());
    // Closes the azimuthal block at position 72.
    RegisterProjectionClass(TLairAzimuthalProjection::Class());
    // Pseudoazimuthal.
    RegisterProjectionClass(TVihelPseudoazimuthalProjection::Class());
    // The three pseudoazimuthal entries take positions 73 to 75, leaving 76 for the grid
    // correction. TProjection itself is not registered here, so searching for its name finds
    // nothing after this run, although its Class() works and CloneProjection, which goes through
    // ClassType, needs no registry entry.
    RegisterProjectionClass(TGinzburgPseudoazimuthalProjection::Class());
    RegisterProjectionClass(TGinzburg1PseudoazimuthalProjection::Class());
    // Grid correction.
    RegisterProjectionClass(TAnamorphousProjection::Class());
}

void FinalizeProjectionUnit()
{
    // Only the pointers go; function-local static references survive, so running the
    // initialization again rebuilds the list in the same order. Running it twice without this step
    // adds nothing, since the addresses are already present.
    UnregisterProjectionClasses();
}

void AddProjectionUnit(UnitStartup &units)
{
    // The functions are passed, not called, so the registry gains no class from this line itself;
    // name lookups before the initialization has run return nullptr unless something else
    // registered the class.
    units.Add(QStringLiteral("Projections"), InitializeProjectionUnit, FinalizeProjectionUnit);
}
