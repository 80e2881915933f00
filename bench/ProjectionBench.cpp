// The map projections against PROJ: for each class with a PROJ counterpart, 2,000,000 points
// of the class's domain are projected forward by both, and the projected points back. Prints
// points per second of ours and of proj_trans_generic on the same points in the same run, and
// their ratio (target: at least 1.0 both ways). Each side's rate is its best of three rounds,
// which keeps a round slowed by the machine from deciding the ratio. Classes without a PROJ
// counterpart are timed against the nearest PROJ operation of their family.
#include "bench/Ntv2GridFile.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/ProjectionUnit.h"
#include "library/geometry/projections/WorldProjection.h"
#include "library/geometry/projections/anamorphic/AnamorphousProjection.h"
#include "library/geometry/projections/cylindrical/ComboPerspectiveCylinderProjection.h"
#include "library/geometry/projections/matrix/AffineProjection.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Must fit an int, because the projections take the number of points as one.
constexpr int PointCount = 2000000;

// One row of the comparison: our class with its settings, the PROJ operation to time it against
// and the points both get. The strings are plain pointers, so a row does not keep its texts alive.
struct BenchCase
{
    const char *label;
    const char *className;
    // Runs once on the newly created projection, before any point is projected.
    std::function<void(TWorldProjection &)> setup;
    // The PROJ operation with the same parameters.
    const char *proj;
    // In degrees, given as left, top, right, bottom. The points are drawn from it evenly by
    // longitude and latitude.
    TModelRect domain;
    // When false, only the forward benchmark is registered for the row.
    bool projInverse = true;
    // Our projected coordinates are degrees, which PROJ takes in radians.
    bool projectedInDegrees = false;
};

// Semi-axes in metres, with a flattening of about 1/298.3. The same numbers are written out in the
// PROJ strings below, so a change here has to be made there too.
constexpr double A = 6378245, B = 6356863.0188;

void Krassovsky(TWorldProjection &p)
{
    p.EllipsoidA = A;
    p.EllipsoidB = B;
    p.CentralMeridian = 33;
}

// Sets only the meridian; the radius stays the one the class comes with.
void Sphere(TWorldProjection &p)
{
    p.CentralMeridian = 33;
}

// Stops one degree short of the poles, where some projections have no finite image.
const TModelRect World{-180, 89, 180, -89};
// The longitudes reach 150 degrees to either side of the central meridian 33: 33 - 150 = -117 and
// 33 + 150 = 183.
const TModelRect Cone{-117, 85, 183, -60};
// Points within 90 degrees of the pole (50, 40).
const TModelRect NearPole{10, 85, 70, 5};

// The parallel is captured by value, because the returned function runs long after this call has
// ended.
std::function<void(TWorldProjection &)> KrassovskyAt(double standardParallel)
{
    return [standardParallel](TWorldProjection &p) {
        Krassovsky(p);
        p.StandardParallel = standardParallel;
    };
}

std::function<void(TWorldProjection &)> KrassovskyBetween(double south, double north)
{
    return [south, north](TWorldProjection &p) {
        Krassovsky(p);
        p.SouthParallel = south;
        p.NorthParallel = north;
    };
}

// Takes latitude first, as in PoleAt(50, 40), while points and domains put longitude first. The
// standard parallel of 45 is set for all rows that use this, including the polar one, whose PROJ
// string repeats it as lat_ts.
std::function<void(TWorldProjection &)> PoleAt(double lat, double lon)
{
    return [lat, lon](TWorldProjection &p) {
        p.PoleLatitude = lat;
        p.PoleLongitude = lon;
        p.StandardParallel = 45;
    };
}

// Parameters appear twice in a row, once through the setup function and once in the PROJ string,
// and the two have to be changed together. Many domains are centred on the meridian 33: 27 to 39
// is 6 degrees to either side, 3 to 63 is 30 and -12 to 78 is 45. A single false at the end of a
// row leaves out its inverse benchmark.
const BenchCase Cases[] = {
    {"Cassini",
     "TCassiniCylinderProjection",
     Sphere,
     "+proj=cass +R=6370997 +lon_0=33",
     {-12, 80, 78, -80}},
    {"Gauss-Lambert",
     "TTransverseCylinderProjection",
     Sphere,
     "+proj=tmerc +R=6370997 +lon_0=33",
     {-12, 80, 78, -80}},
    {"Gauss-Krüger",
     "TGaussKrugerProjection",
     Krassovsky,
     "+proj=tmerc +a=6378245 +b=6356863.0188 +lon_0=33",
     {27, 80, 39, -80}},
    {"wide zone",
     "TWideGaussKrugerProjection",
     Krassovsky,
     "+proj=tmerc +a=6378245 +b=6356863.0188 +lon_0=33",
     {3, 80, 63, -80}},
    {"UTM",
     "TUTMProjection",
     Krassovsky,
     "+proj=tmerc +k_0=0.9996 +a=6378245 +b=6356863.0188 +lon_0=33",
     {27, 80, 39, -80}},
    {"Mercator",
     "TConformalCylinderProjection",
     [](TWorldProjection &p) {
         // Puts the standard parallel on the equator, which is also what merc assumes when its
         // string names no parallel.
         Krassovsky(p);
         p.StandardParallel = 0;
     },
     "+proj=merc +a=6378245 +b=6356863.0188",
     {-180, 85, 180, -85}},
    {"equal-area cylinder", "TAuthalicCylinderProjection",
     [](TWorldProjection &p) { p.StandardParallel = 0; }, "+proj=cea +R=6370997", World},
    {"isocylindrical", "TIsoCylinderProjection", Sphere, "+proj=cea +R=6370997", World},
    {"equidistant (A = B)", "TEquidistantCylinderProjection", Sphere, "+proj=eqc +R=6370997",
     World},
    {"square", "TSquareEquidistantCylinderProjection", Sphere, "+proj=eqc +R=6370997", World},
    {"Wetch", "TWetchCylinderProjection", Sphere, "+proj=cc +R=6370997", {-180, 87, 180, -87}},
    {"Gall", "THollCylinderProjection", Sphere, "+proj=gall +R=6370997", World},
    // The combined cylinder against the nearest stereographic cylinder; with K2 = 0 and both
    // projection points on the cylinder it is Braun's.
    {"combined perspective", "TComboPerspectiveCylinderProjection", Sphere,
     "+proj=gall +R=6370997", World},
    {"combined perspective as Braun's", "TComboPerspectiveCylinderProjection",
     [](TWorldProjection &p) {
         p.StandardParallel = 0;
         // These settings are reached through the derived class. The cast to a reference throws
         // std::bad_cast if the row's class name and this setup stop matching.
         auto &combo = dynamic_cast<TComboPerspectiveCylinderProjection &>(p);
         combo.K1 = 1;
         combo.K2 = 0;
         combo.C = combo.D = p.SphereRadius;
     },
     "+proj=gall +R=9010654", World},
    {"Sanson", "TPointSinusoidalIsometricPseudocylinderProjection", Sphere, "+proj=sinu +R=6370997",
     World},
    {"pole-line sinusoidal", "TLineSinusoidalIsometricPseudocylinderProjection", Sphere,
     "+proj=eck6 +R=6370997", World},
    {"Kavraisky sinusoidal", "TKavraiSinusoidalIsometricPseudocylinderProjection", Sphere,
     "+proj=wag1 +R=6370997", World},
    {"Mollweide", "TPointEllipticIsometricPseudocylinderProjection", Sphere,
     "+proj=moll +R=6370997", World},
    {"Eckert IV", "TEkkertEllipticIsometricPseudocylinderProjection", Sphere,
     "+proj=eck4 +R=6370997", World},
    {"combined K (0, 1)", "TComboIsometricPseudocylinderProjection",
     [](TWorldProjection &p) {
         // These coefficients select the member of the family that is timed against PROJ's
         // sinusoidal projection; the next row, with both at 0, is timed against the equal-area
         // cylinder.
         p.K1 = 0;
         p.K2 = 1;
     },
     "+proj=sinu +R=6370997", World},
    {"combined K (0, 0)", "TComboIsometricPseudocylinderProjection",
     [](TWorldProjection &p) {
         p.K1 = 0;
         p.K2 = 0;
     },
     "+proj=cea +R=6370997", World},
    {"Kavraisky elliptical", "TKavraiEllipticPseudocylinderProjection",
     [](TWorldProjection &p) { p.StandardParallel = 0; }, "+proj=kav7 +R=6370997", World},
    {"TsNIIGAiK", "TGinzburgPseudocylinderProjection", Sphere, "+proj=gins8 +R=6370997", World,
     false},
    // Conic. Classes without a counterpart are measured against the nearest PROJ cone.
    {"conformal cone", "TConformalConicProjection", KrassovskyAt(50),
     "+proj=lcc +lat_0=90 +lat_1=50 +R=6390634 +lon_0=33", Cone},
    {"Lambert", "TLambertConformalConicProjection", KrassovskyAt(50),
     "+proj=lcc +lat_1=50 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"tangent cone", "TConeConformalConicProjection", KrassovskyAt(50),
     "+proj=lcc +lat_1=50 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"equal distortion", "TEquidistortionConformalConicProjection", KrassovskyBetween(40, 70),
     "+proj=lcc +lat_1=40 +lat_2=70 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"equal distortion, main parallel", "TEquidistortion1ConformalConicProjection",
     KrassovskyBetween(40, 70),
     "+proj=lcc +lat_1=40 +lat_2=70 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"two main parallels", "TEquidistortion2ConformalConicProjection", KrassovskyBetween(30, 65),
     "+proj=lcc +lat_1=35 +lat_2=25 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"rectangular territory", "TEquidistortion2RectConformalConicProjection",
     KrassovskyBetween(30, 65),
     "+proj=lcc +lat_1=37 +lat_2=23 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"oval territory", "TEquidistortion2OvalConformalConicProjection", KrassovskyBetween(30, 65),
     "+proj=lcc +lat_1=38.75 +lat_2=21.25 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"rhomb-shaped territory", "TEquidistortion2RhombConformalConicProjection",
     KrassovskyBetween(30, 65),
     "+proj=lcc +lat_1=41.67 +lat_2=18.33 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"least distortion", "TEquidistortion2MinConformalConicProjection", KrassovskyBetween(30, 65),
     "+proj=lcc +lat_1=35 +lat_2=25 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"equal-area cone (sphere)", "TAuthalicConicProjection", Sphere,
     "+proj=aea +lat_1=10 +lat_2=60 +R=6370997 +lon_0=33", Cone},
    {"equal-area cone, one parallel", "TAuthalic1ConicProjection", KrassovskyAt(50),
     "+proj=aea +lat_1=50 +lat_2=50 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"equal-area cone, two parallels", "TAuthalic2ConicProjection", KrassovskyBetween(40, 70),
     "+proj=aea +lat_1=40 +lat_2=70 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"equal-area cone, three parallels", "TAuthalic3ConicProjection", KrassovskyBetween(40, 70),
     "+proj=aea +lat_1=40 +lat_2=70 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"equidistant cone", "TEquidistantConicProjection", Krassovsky,
     "+proj=eqdc +lat_1=10 +lat_2=60 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"equidistant cone, one parallel", "TEquidistant1ConicProjection", KrassovskyAt(50),
     "+proj=eqdc +lat_1=50 +lat_2=50 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"equidistant cone, equal distortion", "TEquidistant2ConicProjection",
     KrassovskyBetween(40, 70),
     "+proj=eqdc +lat_1=40 +lat_2=70 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"equidistant cone, two parallels", "TEquidistant3ConicProjection", KrassovskyBetween(40, 70),
     "+proj=eqdc +lat_1=40 +lat_2=70 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"equidistant cone, three parallels", "TEquidistant4ConicProjection", KrassovskyBetween(40, 70),
     "+proj=eqdc +lat_1=40 +lat_2=70 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"equidistant cone, keeping the area", "TEquidistant5ConicProjection",
     KrassovskyBetween(40, 70),
     "+proj=eqdc +lat_1=40 +lat_2=70 +a=6378245 +b=6356863.0188 +lon_0=33", Cone},
    {"perspective cone",
     "TPerspectiveConicProjection",
     KrassovskyAt(50),
     "+proj=lcc +lat_1=50 +a=6378245 +b=6356863.0188 +lon_0=33",
     {-27, 80, 93, 10}},
    // Pseudoconic and polyconic.
    {"Bonne",
     "TBonnPseudoconicProjection",
     KrassovskyAt(50),
     "+proj=bonne +lat_1=50 +a=6378245 +b=6356863.0188 +lon_0=33",
     {-117, 80, 183, -80}},
    {"Stab-Werner",
     "THeartPseudoconicProjection",
     Sphere,
     "+proj=bonne +lat_1=90 +R=6370997 +lon_0=33",
     {-117, 85, 183, -85}},
    {"Lagrange",
     "TLagrangePolyconicProjection",
     [](TWorldProjection &p) {
         // K2 = 0.5 stands against W = 2, its reciprocal, and the radius in the PROJ string is
         // doubled: 2 * 6370997 = 12741994.
         Sphere(p);
         p.StandardParallel = 0;
         p.K2 = 0.5;
     },
     "+proj=lagrng +W=2 +R=12741994 +lon_0=33",
     {-117, 70, 183, -70}},
    {"simple polyconic",
     "TSimplePolyconicProjection",
     Krassovsky,
     "+proj=poly +a=6378245 +b=6356863.0188 +lon_0=33",
     {-27, 60, 93, -60}},
    {"modified polyconic",
     "TModifiedPolyconicProjection",
     Krassovsky,
     "+proj=poly +a=6378245 +b=6356863.0188 +lon_0=33",
     {13, 60, 53, 40}},
    {"equal-area polyconic",
     "TAuthalicPolyconicProjection",
     Krassovsky,
     "+proj=poly +a=6378245 +b=6356863.0188 +lon_0=33",
     {-27, 60, 93, -60}},
    {"orthogonal polyconic",
     "TOrthogonalPolyconicProjection",
     Sphere,
     "+proj=rpoly +R=6370997 +lon_0=33",
     {-117, 80, 183, -80},
     false},
    // Azimuthal, with the pole (50, 40).
    {"Postel", "TAzimuthalProjection", PoleAt(50, 40), "+proj=aeqd +lat_0=50 +lon_0=40 +R=6370997",
     NearPole},
    {"Postel on a parallel", "TAzimuthal1Projection", PoleAt(50, 40),
     "+proj=aeqd +lat_0=50 +lon_0=40 +R=4504983", NearPole},
    {"polar conformal",
     "TPoleConformalAzimuthalProjection",
     PoleAt(90, 40),
     "+proj=stere +lat_0=90 +lat_ts=45 +lon_0=40 +R=6370997",
     {-180, 89, 180, 10}},
    {"oval conformal",
     "TOvalConformalAzimuthalProjection",
     KrassovskyAt(50),
     "+proj=stere +lat_0=50 +a=6378245 +b=6356863.0188 +lon_0=33",
     {-27, 80, 93, -40}},
    {"ellipsoid conformal", "TEllipsoidConformalAzimuthalProjection", PoleAt(50, 40),
     "+proj=stere +lat_0=50 +lon_0=40 +k_0=0.9267767 +R=6370997", NearPole},
    {"sphere conformal", "TSphereConformalAzimuthalProjection", PoleAt(50, 40),
     "+proj=stere +lat_0=50 +lon_0=40 +R=6370997", NearPole},
    {"Lambert equal-area", "TAuthalicAzimuthalProjection", PoleAt(50, 40),
     "+proj=laea +lat_0=50 +lon_0=40 +R=6370997", NearPole},
    {"Lambert equal-area on a parallel", "TAuthalic1AzimuthalProjection", PoleAt(50, 40),
     "+proj=laea +lat_0=50 +lon_0=40 +R=6132935", NearPole},
    {"gnomonic",
     "TGnomonicAzimuthalProjection",
     PoleAt(50, 40),
     "+proj=gnom +lat_0=50 +lon_0=40 +R=6370997",
     {25, 65, 55, 35}},
    {"stereographic", "TStereographicAzimuthalProjection", PoleAt(50, 40),
     "+proj=stere +lat_0=50 +lon_0=40 +R=6370997", NearPole},
    {"orthographic", "TOrthographicAzimuthalProjection", PoleAt(50, 40),
     "+proj=ortho +lat_0=50 +lon_0=40 +R=6370997", NearPole},
    {"La Hire", "TLairAzimuthalProjection", PoleAt(50, 40),
     "+proj=stere +lat_0=50 +lon_0=40 +R=6370997", NearPole},
    // Pseudoazimuthal.
    {"Wiechel",
     "TVihelPseudoazimuthalProjection",
     Sphere,
     "+proj=wink1 +R=6370997",
     {-50, 60, 50, -40},
     false},
    {"Ginzburg", "TGinzburgPseudoazimuthalProjection", PoleAt(50, 40),
     "+proj=laea +lat_0=50 +lon_0=40 +R=6370997", NearPole},
    {"convex Ginzburg", "TGinzburg1PseudoazimuthalProjection", PoleAt(50, 40),
     "+proj=laea +lat_0=50 +lon_0=40 +R=6370997", NearPole},
};

// The grid correction's default grid of 64 x 32 cells over the world, each node moved by
// (0.01 column, -0.02 row) degrees.
void AnamorphicGrid(TWorldProjection &p)
{
    // Both loops include the count itself, because a grid has one more node than cells each way:
    // 64 x 32 cells have 65 x 33 = 2145 nodes. The far corner (64, 32) is moved by (0.64, -0.64)
    // degrees.
    auto &grid = dynamic_cast<TAnamorphousProjection &>(p);
    for (int row = 0; row <= grid.CountY(); ++row)
        for (int column = 0; column <= grid.CountX(); ++column)
            grid.SetVector(column, row, {0.01 * column, -0.02 * row});
}

// The grid correction has no PROJ counterpart. The nearest operation of its family is PROJ's
// horizontal grid shift: it too interpolates node vectors of a regular grid (bilinearly) and
// undoes the shift by iteration. It reads the same field from an NTv2 file written at start-up
// (GridShiftOperation). Longitudes stop short of ±180 so that the shifted points, which the
// inverse rows start from, stay inside the file's extent as well.
BenchCase AnamorphicGridCase(const char *gridShift)
{
    // The row keeps the pointer it is given, so the caller's string must live until the benchmarks
    // have run. The two flags at the end ask for the inverse benchmark and for the conversion of
    // our projected degrees to radians.
    return {"anamorphic grid", "TAnamorphousProjection", AnamorphicGrid, gridShift,
            {-179, 89, 179, -89}, true, true};
}

// Ends the program with code 1 before any benchmark has run, so no ratio is printed against a grid
// shift that failed its check. As it does not return, callers go on without an else.
[[noreturn]] void FailGridShift(const std::string &why)
{
    std::fprintf(stderr, "bench_projections: the anamorphic row's PROJ peer: %s\n", why.c_str());
    std::exit(1);
}

// PROJ must move a grid node exactly as we do: both blends give a node its own vector.
void CheckGridShift(PJ *operation, const TAnamorphousProjection &grid)
{
    // Takes the node of column 10 and row 5, counted from the left and from the bottom. In an area
    // from -180 to 180 with 64 columns its longitude is -180 + 360 * 10 / 64 = -123.75. Its vector
    // is (0.1, -0.1), so a wrong sign or swapped axes would show.
    const TModelRect &area = grid.Area;
    const TModelPoint node{area.Left + (area.Right - area.Left) * 10 / grid.CountX(),
                           area.Bottom + (area.Top - area.Bottom) * 5 / grid.CountY()};
    TModelPoint ours;
    grid.Project(1, &node, &ours);
    const PJ_COORD theirs = proj_trans(
        operation, PJ_FWD, proj_coord(node.X * DegreesToRadians, node.Y * DegreesToRadians, 0, 0));
    // The NTv2 file stores shifts as 32-bit floats in arc-seconds. This node's 0.1 degree is 360
    // of them, which a float holds exactly, so the tolerance can be as tight as 1e-9 degree.
    if (std::abs(theirs.lp.lam * RadiansToDegrees - ours.X) > 1e-9 ||
        std::abs(theirs.lp.phi * RadiansToDegrees - ours.Y) > 1e-9)
        FailGridShift("it does not shift a node as the grid does");
}

// "+proj=hgridshift +grids=<file>" over the anamorphic row's grid, written into dir.
std::string GridShiftOperation(const QTemporaryDir &dir)
{
    // This instance serves only to write and check the file. The benchmark creates its own and
    // fills it through the same AnamorphicGrid, which keeps the two fields equal.
    const std::unique_ptr<TProjection> created =
        FindProjectionClass(QStringLiteral("TAnamorphousProjection"))->Create();
    auto &grid = dynamic_cast<TAnamorphousProjection &>(*created);
    AnamorphicGrid(grid);
    const QString path = dir.filePath(QStringLiteral("anamorphic.gsb"));
    // A temporary directory that could not be created is reported in the same way as a failed
    // write.
    if (!dir.isValid() || !WriteNtv2Grid(grid, path))
        FailGridShift("cannot write its grid file");
    const std::string operation = "+proj=hgridshift +grids=" + path.toStdString();
    PJ_CONTEXT *context = proj_context_create();
    PJ *shift = proj_create(context, operation.c_str());
    // Both signs of failure are looked at, a null operation and an error number left in the
    // context. The context is new, so the number can only come from this creation.
    const int error = proj_context_errno(context);
    if (!shift || error != 0)
        FailGridShift(std::string("PROJ cannot create it: ") +
                      proj_context_errno_string(context, error));
    CheckGridShift(shift, grid);
    // The operation belongs to the context and goes first. The benchmark later creates its own
    // from the returned text, which is why the file must still be there then.
    proj_destroy(shift);
    proj_context_destroy(context);
    return operation;
}

std::vector<TModelPoint> RandomPoints(const TModelRect &domain)
{
    // The fixed seed gives the same points for the same domain, so the forward and inverse
    // benchmarks of a row start from equal data, and so do separate runs.
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> lon(domain.Left, domain.Right);
    std::uniform_real_distribution<double> lat(domain.Bottom, domain.Top);
    std::vector<TModelPoint> points(PointCount);
    // Inside braces the values are computed from left to right, so longitude is drawn before
    // latitude with any compiler and the sequence can be repeated.
    for (TModelPoint &point : points)
        point = {lon(random), lat(random)};
    return points;
}

// Seconds of one proj_trans_generic over the arrays, in place.
double ProjSeconds(PJ *operation, PJ_DIRECTION direction, std::vector<double> &x,
                   std::vector<double> &y)
{
    QElapsedTimer timer;
    timer.start();
    // The results overwrite x and y, so the caller has to fill the arrays anew before each call.
    // The null pointers with zero counts stand for height and time, which are not used.
    proj_trans_generic(operation, direction, x.data(), sizeof(double), x.size(), y.data(),
                       sizeof(double), y.size(), nullptr, 0, 0, nullptr, 0, 0);
    return timer.nsecsElapsed() / 1e9;
}

// Times both sides in each iteration and keeps the fastest round of each. The time the library
// prints for the benchmark covers both sides and the filling of the arrays, so the comparison is
// to be read from the counters.
void BM_ProjectionAgainstProj(benchmark::State &state, const BenchCase &row, bool forward)
{
    // The class is found by its name and its result is used unchecked, so the name must be one the
    // registry knows.
    const std::unique_ptr<TProjection> created =
        FindProjectionClass(QString::fromLatin1(row.className))->Create();
    auto &projection = dynamic_cast<TWorldProjection &>(*created);
    row.setup(projection);
    PJ_CONTEXT *context = proj_context_create();
    PJ *operation = proj_create(context, row.proj);

    const std::vector<TModelPoint> source = RandomPoints(row.domain);
    std::vector<TModelPoint> projected(source.size());
    // Done once, outside the timing. The projected points are the input of the inverse for both
    // sides, so PROJ too starts from our coordinates and not from its own.
    projection.Project(int(source.size()), source.data(), projected.data());
    std::vector<TModelPoint> ours(source.size());
    // Used only for the inverse. Lengths go to PROJ as they are, while projected degrees are
    // converted first: 90 becomes about 1.5708.
    const double projectedScale = row.projectedInDegrees ? DegreesToRadians : 1;
    double oursSeconds = 1e300, projSeconds = 1e300;
    for (auto _ : state) {
        // The clock covers just the call on our side, with the output array allocated beforehand.
        QElapsedTimer timer;
        timer.start();
        if (forward)
            projection.Project(int(source.size()), source.data(), ours.data());
        else
            projection.Unproject(int(projected.size()), projected.data(), ours.data());
        oursSeconds = std::min(oursSeconds, timer.nsecsElapsed() / 1e9);
        benchmark::DoNotOptimize(ours.data());

        // Filled again in each round because ProjSeconds works in place; a second round on the
        // same arrays would transform its own results. Neither the allocation nor the conversion
        // to radians is timed.
        std::vector<double> x(source.size()), y(source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            x[i] = forward ? source[i].X * DegreesToRadians : projected[i].X * projectedScale;
            y[i] = forward ? source[i].Y * DegreesToRadians : projected[i].Y * projectedScale;
        }
        // ProjSeconds starts its clock inside, right before the PROJ call, so both sides are
        // measured on the bare transformation of the same number of points.
        projSeconds = std::min(projSeconds, ProjSeconds(operation, forward ? PJ_FWD : PJ_INV, x, y));
        benchmark::DoNotOptimize(x.data());
    }
    const double points = PointCount;
    state.counters["ours_pts/s"] = points / oursSeconds;
    state.counters["proj_pts/s"] = points / projSeconds;
    // Above 1 our side is faster. With 0.2 s for ours and 0.3 s for PROJ the rates are 10,000,000
    // and about 6,666,667 points per second and the ratio is 1.5.
    state.counters["ratio"] = projSeconds / oursSeconds;
    // An operation has to be destroyed before the context it was created in.
    proj_destroy(operation);
    proj_context_destroy(context);
}

// The matrix transformations against PROJ's affine operation with the same elements: our
// Unproject applies the matrix (PROJ's forward), our Project its inverse.
void BM_MatrixAgainstProj(benchmark::State &state, const char *className, bool applyMatrix)
{
    const std::unique_ptr<TProjection> created =
        FindProjectionClass(QString::fromLatin1(className))->Create();
    // Both class names that main registers must derive from this type, which holds the elements
    // set below.
    auto &matrix = dynamic_cast<TCustomAffineProjection &>(*created);
    // The same six numbers stand in the PROJ string below and must be kept equal to it. The
    // determinant is 0.9 * 1.1 - 0.1 * -0.2 = 1.01, so the matrix has an inverse. Applied to (100,
    // 200) it gives 500 + 90 + 20 = 610 and -300 - 20 + 220 = -100.
    matrix.P11 = 0.9;
    matrix.P12 = 0.1;
    matrix.P21 = -0.2;
    matrix.P22 = 1.1;
    matrix.OffsetX = 500;
    matrix.OffsetY = -300;
    // Comes after the elements and offsets have been assigned, and before the first point is
    // transformed.
    matrix.UpdateForwardMatrix();
    PJ_CONTEXT *context = proj_context_create();
    PJ *operation = proj_create(
        context, "+proj=affine +s11=0.9 +s12=0.1 +s21=-0.2 +s22=1.1 +xoff=500 +yoff=-300");
    // One set of points serves both directions, since an invertible matrix accepts any point
    // either way. The values are plain lengths, so they are copied for PROJ without a conversion
    // to radians.
    const std::vector<TModelPoint> source = RandomPoints({-1e5, 1e5, 1e5, -1e5});
    std::vector<TModelPoint> ours(source.size());
    double oursSeconds = 1e300, projSeconds = 1e300;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (applyMatrix)
            matrix.Unproject(int(source.size()), source.data(), ours.data());
        else
            matrix.Project(int(source.size()), source.data(), ours.data());
        oursSeconds = std::min(oursSeconds, timer.nsecsElapsed() / 1e9);
        benchmark::DoNotOptimize(ours.data());
        std::vector<double> x(source.size()), y(source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            x[i] = source[i].X;
            y[i] = source[i].Y;
        }
        // The direction has to follow the choice made above: Unproject goes with PJ_FWD and
        // Project with PJ_INV. Otherwise the two sides would be timed on opposite operations.
        projSeconds = std::min(projSeconds, ProjSeconds(operation, applyMatrix ? PJ_FWD : PJ_INV, x, y));
        benchmark::DoNotOptimize(x.data());
    }
    const double points = PointCount;
    state.counters["ours_pts/s"] = points / oursSeconds;
    state.counters["proj_pts/s"] = points / projSeconds;
    state.counters["ratio"] = projSeconds / oursSeconds;
    proj_destroy(operation);
    proj_context_destroy(context);
}

// The library stores its own copy of the row, so a temporary may be passed. The copy still points
// to the original texts.
void RegisterBothWays(const BenchCase &row)
{
    // The three iterations are the rounds from which the best time is taken.
    benchmark::RegisterBenchmark((std::string("forward/") + row.label).c_str(),
                                 BM_ProjectionAgainstProj, row, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    if (row.projInverse)
        benchmark::RegisterBenchmark((std::string("inverse/") + row.label).c_str(),
                                     BM_ProjectionAgainstProj, row, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
}

} // namespace

// Registers the benchmarks, runs them and tears down in a fixed order: the projection unit comes
// before any class is looked up, and the grid file before the row that names it.
int main(int argc, char **argv)
{
    InitializeProjectionUnit();
    // Gives four benchmarks, two classes both ways. Applying the matrix is labelled inverse
    // because it is our Unproject that does so.
    for (const char *className : {"TAffineProjection", "TRotateProjection"})
        for (const bool applyMatrix : {false, true})
            benchmark::RegisterBenchmark(
                (std::string(applyMatrix ? "inverse/" : "forward/") + className).c_str(),
                BM_MatrixAgainstProj, className, applyMatrix)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    for (const BenchCase &row : Cases)
        RegisterBothWays(row);
    // Deletes its directory when it is destroyed, so it has to live in main until the benchmarks
    // have read the grid file.
    const QTemporaryDir gridDir;
    // Runs on each start, before the command line is read, so the grid check is made even if a
    // filter leaves the anamorphic row out. The string is kept in a variable because the
    // registered row only points to its characters.
    const std::string gridShift = GridShiftOperation(gridDir);
    RegisterBothWays(AnamorphicGridCase(gridShift.c_str()));
    // Takes the library's own options, such as --benchmark_filter, out of the arguments. The
    // filter is applied when the benchmarks are run, so they can be registered earlier.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes last, when the projections created by the benchmarks have been released by their
    // unique_ptr.
    FinalizeProjectionUnit();
    return 0;
}
