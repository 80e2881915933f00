// The classes that have a counterpart in PROJ give its results on a grid of their domain.
// Series that knowingly differ from PROJ's exact forms have wider tolerances.
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/conic/ConicProjection.h"
#include "library/geometry/projections/cylindrical/ComboPerspectiveCylinderProjection.h"
#include "library/geometry/projections/matrix/AffineProjection.h"
#include "library/geometry/projections/matrix/RotateProjection.h"

#include <geodesic.h>
#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>

namespace {

// Given: the operation names its own figure.
enum class Figure { Sphere, Ellipsoid, Given };

// How our point is compared with PROJ's.
enum class Comparison {
    Both,            // |dX| and |dY| within the tolerance, metres
    YAndRelativeX,   // |dY| within the tolerance, |dX| within 5e-4 of |X|
    KavraiskyScaled, // PROJ's kav7 scaled to our standard parallel first
    // Both after removing the image of the reference point (33, 45): the conics put their apex
    // at Y = PolarRadius, PROJ at its own origin.
    TranslationInvariant,
    // Our (X, Y) against PROJ's (y, x): the azimuthal family has X north and Y east.
    Swapped,
    // PROJ's result scaled about the offsets by the row's factors along X and Y.
    Scaled,
};

// One row of the table. The test creates the class, runs setup on it, and only then calls
// operation and scale, so both read the parameters that setup left. Rows are aggregates: values
// follow the member order, and a row that stops early gets the defaults below.
struct ConformanceCase
{
    // Names the row in failure messages and is the key of its recorded property. Labels must
    // differ, since a repeated key replaces the value recorded before it.
    const char *label;
    // The name handed to CreateWorldProjection. An unknown name that gives null ends the whole
    // test at that row, not just the row.
    const char *className;
    std::function<void(TWorldProjection &)> setup;
    // The PROJ operation without the figure, the central meridian and the offsets.
    std::function<std::string(const TWorldProjection &)> operation;
    // Decides what ProjString appends: Sphere adds +R, Ellipsoid adds +a and +b, and Given adds
    // nothing, so the operation must then carry its own +R.
    Figure figure;
    // Degrees, longitude before latitude: west, south, east, north.
    TModelRect domain;
    // In metres, applied after the adjustment that the comparison asks for. With YAndRelativeX it
    // bounds only Y.
    double tolerance;
    Comparison comparison = Comparison::Both;
    // The factors of Comparison::Scaled.
    std::function<TModelPoint(const TWorldProjection &)> scale = nullptr;
    // PROJ's image of each point (compared as above) unprojects to the point within 1e-9
    // degrees.
    bool roundTrip = false;
};

// Prints a number so that PROJ reads back the same double: 17 significant digits are enough for
// that. The stream's default of 6 would turn 1234567 into 1.23457e+06 and shift the comparison by
// metres.
std::string Number(double value)
{
    std::ostringstream text;
    // A new stream takes the global locale, which may write a decimal comma or group thousands.
    // PROJ's definitions need the plain dot.
    text.imbue(std::locale::classic());
    text.precision(17);
    text << value;
    return text.str();
}

// For operations that need no parameter of the projection. The figure, the central meridian and
// the offsets are still appended by ProjString.
std::string Fixed(const char *operation)
{
    return operation;
}

// Completes the row's operation with the parameters of the configured projection, so it must run
// after setup. With Sphere as setup, a class that has a central meridian and "+proj=cass" as
// operation, the result is "+proj=cass +R=... +lon_0=33 +x_0=1500 +y_0=-2500".
std::string ProjString(const ConformanceCase &row, const TWorldProjection &projection)
{
    std::string text = row.operation(projection);
    if (row.figure == Figure::Sphere)
        text += " +R=" + Number(projection.SphereRadius);
    else if (row.figure == Figure::Ellipsoid)
        text += " +a=" + Number(projection.EllipsoidA) + " +b=" + Number(projection.EllipsoidB);
    // Operations built with Pole or LagrangeOperation name their own +lon_0, which must stay the
    // only one. Classes without a central meridian are compared about longitude 0.
    if (text.find("+lon_0=") == std::string::npos)
        text += " +lon_0=" + Number(projection.HasCentralMeridian ? projection.CentralMeridian : 0);
    // PROJ's x is our Y in the swapped rows, so its false easting has to be our OffsetY. With
    // offsets (1500, -2500) PROJ gets +x_0=-2500 and +y_0=1500, and exchanging the coordinates in
    // the test then puts each offset back on its own axis.
    const bool swapped = row.comparison == Comparison::Swapped;
    text += " +x_0=" + Number(swapped ? projection.OffsetY : projection.OffsetX);
    text += " +y_0=" + Number(swapped ? projection.OffsetX : projection.OffsetY);
    return text;
}

// The offsets differ in size and sign, so exchanged axes or a lost offset show up as a large
// difference. Meridian 33 is also the centre of Zone and of the conic rows' domains, -27 to 93.
void Krassovsky(TWorldProjection &p)
{
    p.EllipsoidA = Krassovsky_A;
    p.EllipsoidB = Krassovsky_B;
    p.CentralMeridian = 33;
    p.OffsetX = 500000;
    p.OffsetY = -200000;
}

// Sets neither the radius nor the ellipsoid's axes: ProjString reads whatever values the created
// object holds.
void Sphere(TWorldProjection &p)
{
    p.CentralMeridian = 33;
    p.OffsetX = 1500;
    p.OffsetY = -2500;
}

// Returns a setup for the table. The parallel is captured by value because the function is called
// long after this one has returned.
std::function<void(TWorldProjection &)> SphereWith(double standardParallel)
{
    return [standardParallel](TWorldProjection &p) {
        Sphere(p);
        p.StandardParallel = standardParallel;
    };
}

std::function<void(TWorldProjection &)> SphereWithK(double k1, double k2)
{
    return [k1, k2](TWorldProjection &p) {
        Sphere(p);
        p.K1 = k1;
        p.K2 = k2;
    };
}

// Longitudes within the given distance of the central meridian 33.
TModelRect Zone(double halfWidth, double lat = 80)
{
    // Zone(3) spans longitudes 30 to 36 and latitudes -80 to 80. Zone(45, 90) spans -12 to 78 and
    // includes both poles.
    return DoubleRect(33 - halfWidth, -lat, 33 + halfWidth, lat);
}

std::function<void(TWorldProjection &)> KrassovskyAt(double standardParallel)
{
    return [standardParallel](TWorldProjection &p) {
        Krassovsky(p);
        p.StandardParallel = standardParallel;
    };
}

// Leaves StandardParallel as the object has it. A row that needs that parallel too sets it after
// calling this setup.
std::function<void(TWorldProjection &)> KrassovskyBetween(double south, double north)
{
    return [south, north](TWorldProjection &p) {
        Krassovsky(p);
        p.SouthParallel = south;
        p.NorthParallel = north;
    };
}

void ConformalConicSetup(TWorldProjection &p)
{
    Krassovsky(p);
    p.StandardParallel = 50;
    // A factor other than 1 makes the row sensitive to ScaleFactor, which its operation multiplies
    // into +k_0.
    p.ScaleFactor = 0.9;
}

// Takes the latitude first, unlike the points and rectangles, which start with the longitude.
// CentralMeridian is left alone, because these rows take +lon_0 from the pole.
std::function<void(TWorldProjection &)> SphereWithPole(double lat, double lon)
{
    return [lat, lon](TWorldProjection &p) {
        p.OffsetX = 1500;
        p.OffsetY = -2500;
        p.PoleLatitude = lat;
        p.PoleLongitude = lon;
        // The PROJ strings of these rows carry no rotation, so ours has to be zero for the axes to
        // coincide.
        p.Rotation = 0;
    };
}

// Its +lon_0 also keeps ProjString from appending the central meridian.
std::string Pole(const TWorldProjection &p)
{
    return " +lat_0=" + Number(p.PoleLatitude) + " +lon_0=" + Number(p.PoleLongitude);
}

// The two parallels about the mean of the south and north parallel.
std::string ParallelPairOperation(const char *name, const TWorldProjection &p, bool adjusted)
{
    // The parallels come from the library's own function, so a row built on it checks the cone
    // through this pair, not the choice of the pair.
    const TParallelPair pair = ConeParallelPair(p.SouthParallel, p.NorthParallel, adjusted);
    return std::string("+proj=") + name + " +lat_1=" + Number(pair.Lat1) +
           " +lat_2=" + Number(pair.Lat2);
}

// The two-main-parallel cone and its variants: PROJ's cone through both main parallels.
ConformanceCase TwoMainParallels(const char *label, const char *className, double k)
{
    // The classes differ only in k, which moves both main parallels inwards by span / k. From 30
    // to 65 the span is 35: k = 7 gives parallels 35 and 60, k = 5 gives 37 and 58, k = 4 gives
    // 38.75 and 56.25.
    return {label,
            className,
            KrassovskyBetween(30, 65),
            [k](const TWorldProjection &p) {
                const double span = p.NorthParallel - p.SouthParallel;
                return "+proj=lcc +lat_0=90 +lat_1=" + Number(p.SouthParallel + span / k) +
                       " +lat_2=" + Number(p.SouthParallel - span / k);
            },
            Figure::Ellipsoid,
            DoubleRect(-27, -60, 93, 89),
            1e-6,
            Comparison::TranslationInvariant};
}

// PROJ's lagrng: its W is 1 / K2, its lat_1 the parallel that b U^w = 1 makes straight and its
// R half our diameter C. Where b is negative (K2 below the sine of the standard parallel) ours is
// PROJ's for |b| turned by a half turn of the auxiliary sphere, which PROJ takes without
// wrapping the longitude (+over), and scaled by the sign of C (Lagrange's scale factors).
std::string LagrangeOperation(const TWorldProjection &p)
{
    // K2 must be neither zero nor equal to the sine of the standard parallel in absolute value:
    // the first divides by zero, the second makes c 90 degrees, where 1 / cos c has no finite
    // value. For phi0 = 0 and K2 = 0.6, c = 0, b = 1, lat_1 = 0 and the diameter is 0.8 * 2 / 0.6
    // = 2.667 sphere radii.
    const double w = p.K2, phi0 = p.StandardParallel * DegreesToRadians;
    const double c = 2 * std::atan(std::sin(phi0) / w);
    // Turns negative once c passes 90 degrees. For phi0 = 45 and K2 = 0.5, c is 109.47 degrees and
    // b about -3.75; for phi0 = 30 and K2 = 2, b is (5 / 3) / 3 = 0.556.
    const double b = std::tan(c / 2 + QuarterPi) * std::pow(std::tan(QuarterPi + phi0 / 2), -w);
    // Solves |b| U^w = 1 for the latitude: log U = -log|b| / w, and atan(sinh(...)) turns that
    // logarithm back into a latitude on the sphere. With b = 0.556 and w = 2 it gives 16.6
    // degrees.
    const double lat1 = std::atan(std::sinh(-std::log(std::abs(b)) / w)) * RadiansToDegrees;
    const double diameter = p.SphereRadius * std::cos(phi0) * (1 / std::cos(c) + 1) / w * p.K1;
    // Longitudes are multiplied by w on the auxiliary sphere, so its half turn is 180 / w degrees
    // of real longitude. With w = 0.5 the centre moves from 33 to -327, a value that must reach
    // PROJ unreduced.
    const double centre = p.CentralMeridian - (b < 0 ? 180 / w : 0);
    // PROJ gets a positive radius, so the sign of the diameter is dropped here and restored by
    // LagrangeScale.
    return "+proj=lagrng +over +W=" + Number(1 / w) + " +lat_1=" + Number(lat1) +
           " +R=" + Number(std::abs(diameter) / 2) + " +lon_0=" + Number(centre);
}

// Repeats the c of LagrangeOperation, and the two must stay in step. K1, K2 and cos phi0 are
// positive in the rows, so the bracket alone gives the sign of the diameter. For phi0 = 45 and K2
// = 0.5, cos c is -1/3 and the bracket is -3 + 1 = -2, so both axes are reversed.
TModelPoint LagrangeScale(const TWorldProjection &p)
{
    const double c = 2 * std::atan(std::sin(p.StandardParallel * DegreesToRadians) / p.K2);
    const double sign = 1 / std::cos(c) + 1 < 0 ? -1 : 1;
    return {sign, sign};
}

std::function<void(TWorldProjection &)> LagrangeOnSphere(double standardParallel, double k2)
{
    return [standardParallel, k2](TWorldProjection &p) {
        Sphere(p);
        p.StandardParallel = standardParallel;
        // Not 1, so that the row also shows whether K1 scales the diameter as the operation
        // assumes.
        p.K1 = 0.8;
        p.K2 = k2;
    };
}

// With K2 = 0 and both projection points on the cylinder the combined cylinder is Braun's
// stereographic one on the parallel of radius b = R cos phi0: X = b lon, Y = 2 b tan(phi / 2).
// PROJ's Gall on the sphere of radius sqrt 2 b has that X and (1 + sqrt 2) b tan(phi / 2).
void FlatPositiveImage(TWorldProjection &p)
{
    Sphere(p);
    p.StandardParallel = 30;
    // Setups receive the base type, while C and D belong to the derived class. The cast to a
    // reference throws std::bad_cast if the factory returns another class.
    auto &combo = dynamic_cast<TComboPerspectiveCylinderProjection &>(p);
    combo.K1 = 1;
    combo.K2 = 0;
    // Reads StandardParallel, so it has to follow its assignment. The value is the same b that
    // GallOfTheParallel computes, here R cos 30 = 0.866 R.
    combo.C = combo.D = p.SphereRadius * std::cos(p.StandardParallel * DegreesToRadians);
}

// The radius sqrt 2 b cancels the 1 / sqrt 2 in Gall's X, so X needs no scaling. In Y the row
// multiplies by 2 / (1 + sqrt 2) = 2 (sqrt 2 - 1), about 0.828, to get from PROJ's factor to
// Braun's.
std::string GallOfTheParallel(const TWorldProjection &p)
{
    const double b = p.SphereRadius * std::cos(p.StandardParallel * DegreesToRadians);
    return "+proj=gall +R=" + Number(std::sqrt(2.0) * b);
}

// Points within 90 degrees of the pole (50, 40).
const TModelRect NearPole = DoubleRect(10, 5, 70, 89);

// Cases reads these rectangles during its own initialisation. Objects at namespace scope in one
// source file are initialised in the order of their definitions, so the rectangles must stay above
// the table.
const TModelRect World = DoubleRect(-180, -90, 180, 90);
const TModelRect NoPoles = DoubleRect(-180, -89, 180, 89);

const ConformanceCase Cases[] = {
    {"Cassini", "TCassiniCylinderProjection", Sphere, [](auto &) { return Fixed("+proj=cass"); },
     Figure::Sphere, Zone(45, 90), 1e-6},
    {"Mercator", "TConformalCylinderProjection",
     [](TWorldProjection &p) {
         Krassovsky(p);
         // PROJ gets the same parallel as +lat_ts. The domain stops at 89.98 because the Mercator
         // ordinate grows without bound towards the poles.
         p.StandardParallel = 35;
     },
     [](const TWorldProjection &p) { return "+proj=merc +lat_ts=" + Number(p.StandardParallel); },
     Figure::Ellipsoid, DoubleRect(-180, -89.98, 180, 89.98), 1e-6},
    {"Mercator on the equator", "TConformalCylinderProjection",
     [](TWorldProjection &p) {
         Krassovsky(p);
         p.StandardParallel = 0;
     },
     [](auto &) { return Fixed("+proj=merc +lat_ts=0"); }, Figure::Ellipsoid,
     DoubleRect(-180, -85, 180, 85), 1e-6},
    {"isocylindrical", "TIsoCylinderProjection", Sphere, [](auto &) { return Fixed("+proj=cea"); },
     Figure::Sphere, World, 1e-6},
    {"square", "TSquareEquidistantCylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=eqc"); }, Figure::Sphere, World, 1e-6},
    {"equidistant with A = B", "TEquidistantCylinderProjection",
     [](TWorldProjection &p) {
         // Sphere leaves the axes alone, so +a and +b are those the object was created with.
         // PROJ's string has no +lat_ts, so the row passes only if the parallel of 50 does not
         // alter the result.
         Sphere(p);
         p.StandardParallel = 50;
     },
     [](auto &) { return Fixed("+proj=eqc"); }, Figure::Ellipsoid, World, 1e-6},
    {"Wetch", "TWetchCylinderProjection", Sphere, [](auto &) { return Fixed("+proj=cc"); },
     Figure::Sphere, DoubleRect(-180, -87.1, 180, 87.1), 1e-6},
    {"Gall", "THollCylinderProjection", SphereWith(45), [](auto &) { return Fixed("+proj=gall"); },
     Figure::Sphere, World, 1e-6},
    // The grid holds the equator, where both images of the combination vanish, and the pole.
    {"combined perspective with a flat positive image", "TComboPerspectiveCylinderProjection",
     FlatPositiveImage, GallOfTheParallel, Figure::Given, DoubleRect(-180, -72, 180, 90), 1e-6,
     Comparison::Scaled, [](auto &) { return TModelPoint{1, 2 * (std::sqrt(2.0) - 1)}; }, true},
    {"Sanson", "TPointSinusoidalIsometricPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=sinu"); }, Figure::Sphere, World, 1e-6},
    // PROJ's moll ends its Newton steps at 1e-7 and misses its own poles by up to 112 m; ours
    // are exact there (see the pseudocylinders' edge cases).
    {"Mollweide", "TPointEllipticIsometricPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=moll"); }, Figure::Sphere, NoPoles, 1e-6},
    {"Eckert IV", "TEkkertEllipticIsometricPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=eck4"); }, Figure::Sphere, World, 1e-6},
    {"sinusoidal with a pole line", "TLineSinusoidalIsometricPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=eck6"); }, Figure::Sphere, World, 1e-6},
    {"combined with K (0, 1)", "TComboIsometricPseudocylinderProjection", SphereWithK(0, 1),
     [](auto &) { return Fixed("+proj=sinu"); }, Figure::Sphere, World, 1e-6},
    {"combined with K (0, 0)", "TComboIsometricPseudocylinderProjection", SphereWithK(0, 0),
     [](auto &) { return Fixed("+proj=cea"); }, Figure::Sphere, NoPoles, 1e-6},
    {"equal-area cylinder", "TAuthalicCylinderProjection",
     [](TWorldProjection &p) {
         Krassovsky(p);
         p.StandardParallel = 40;
     },
     [](const TWorldProjection &p) {
         const double r0 = ParallelRadius(p.StandardParallel, p.EllipsoidA, p.EllipsoidB);
         return "+proj=cea +R=" + Number(r0) + " +lat_ts=" + Number(p.StandardParallel);
     },
     Figure::Sphere, World, 1e-6},
    {"Gauss-Krüger within 3 degrees", "TGaussKrugerProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=1"); }, Figure::Ellipsoid, Zone(3), 5e-3},
    // The series ends with the fourth power of the longitude difference in Y: its missing
    // sixth-power term reaches 0.16 m at 6 degrees.
    {"Gauss-Krüger within 6 degrees", "TGaussKrugerProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=1"); }, Figure::Ellipsoid, Zone(6), 0.17},
    {"UTM within 3 degrees", "TUTMProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=0.9996"); }, Figure::Ellipsoid, Zone(3), 5e-3},
    {"UTM within 6 degrees", "TUTMProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=0.9996"); }, Figure::Ellipsoid, Zone(6), 0.17},
    {"wide zone within 30 degrees", "TWideGaussKrugerProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=1"); }, Figure::Ellipsoid, Zone(30, 90), 1e-3},
    {"wide zone within 59 degrees", "TWideGaussKrugerProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=tmerc +k_0=1"); }, Figure::Ellipsoid, Zone(59, 90), 0.25},
    {"Gauss-Lambert", "TTransverseCylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=tmerc +k_0=1"); }, Figure::Sphere, Zone(45, 89), 1e-6},
    {"Kavraisky sinusoidal", "TKavraiSinusoidalIsometricPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=wag1"); }, Figure::Sphere, World, 1e-4},
    {"Kavraisky elliptical", "TKavraiEllipticPseudocylinderProjection", SphereWith(30),
     [](auto &) { return Fixed("+proj=kav7"); }, Figure::Sphere, World, 1e-5,
     Comparison::KavraiskyScaled},
    {"TsNIIGAiK", "TGinzburgPseudocylinderProjection", Sphere,
     [](auto &) { return Fixed("+proj=gins8"); }, Figure::Sphere, World, 1e-6,
     Comparison::YAndRelativeX},
    // Conic, polyconic and azimuthal classes.
    {"conformal cone", "TConformalConicProjection", ConformalConicSetup,
     [](const TWorldProjection &p) {
         // PROJ's spherical cone has the radius R k_0 cos phi0 tan^n(45 + phi0 / 2) / n at U = 1.
         // This k_0 cancels tan^n and n and leaves ScaleFactor R cos phi0. At 50 degrees n is
         // 0.766, and k_0 comes to 0.9 * 0.766 * 0.461 = 0.318.
         const double phi0 = p.StandardParallel * DegreesToRadians, n = std::sin(phi0);
         const double k0 = p.ScaleFactor * n * std::pow(std::tan(QuarterPi + phi0 / 2), -n);
         return "+proj=lcc +lat_0=90 +lat_1=" + Number(p.StandardParallel) +
                " +k_0=" + Number(k0) + " +R=" +
                Number(PrimeVerticalRadius(p.StandardParallel, p.EllipsoidA, p.EllipsoidB));
     },
     Figure::Given, DoubleRect(-27, -50, 93, 85), 1e-6, Comparison::TranslationInvariant},
    // The Lambert class keeps its radius without U(phi0)^alpha: PROJ's k_0 scales it likewise.
    {"Lambert", "TLambertConformalConicProjection", KrassovskyAt(50),
     [](const TWorldProjection &p) {
         const double n = std::sin(p.StandardParallel * DegreesToRadians);
         const double u0 = IsometricLatitudeFunction(p.StandardParallel, p.EllipsoidA, p.EllipsoidB);
         // The row uses the default comparison, so the position of the origin is checked as well:
         // with +lat_0=0 PROJ counts its ordinate from the equator.
         return "+proj=lcc +lat_0=0 +lat_1=" + Number(p.StandardParallel) +
                " +k_0=" + Number(std::pow(u0, -n));
     },
     Figure::Ellipsoid, DoubleRect(-27, -60, 93, 85), 1e-6},
    {"tangent cone", "TConeConformalConicProjection", KrassovskyAt(50),
     [](const TWorldProjection &p) {
         return "+proj=lcc +lat_0=90 +lat_1=" + Number(p.StandardParallel);
     },
     Figure::Ellipsoid, DoubleRect(-27, -79, 93, 89), 1e-6, Comparison::TranslationInvariant},
    {"equal distortion", "TEquidistortionConformalConicProjection", KrassovskyBetween(40, 70),
     [](const TWorldProjection &p) {
         // A cone with a single standard parallel has the sine of that parallel as its constant.
         // The arcsine therefore gives the lat_1 for which PROJ's cone has the constant alpha.
         const double alpha = ConformalConeConstant(p, p.SouthParallel, p.NorthParallel, 0);
         return "+proj=lcc +lat_0=90 +lat_1=" + Number(std::asin(alpha) * RadiansToDegrees);
     },
     Figure::Ellipsoid, DoubleRect(-27, -60, 93, 89), 1e-6, Comparison::TranslationInvariant},
    {"equal distortion true on the main parallel", "TEquidistortion1ConformalConicProjection",
     [](TWorldProjection &p) {
         KrassovskyBetween(40, 70)(p);
         p.StandardParallel = 50;
     },
     [](const TWorldProjection &p) {
         const double a = p.EllipsoidA, b = p.EllipsoidB;
         const double n = ConformalConeConstant(p, p.SouthParallel, p.NorthParallel, 1);
         // PROJ's cone is true on the south and north parallels, and its scale on a parallel goes
         // as 1 / (r U^n). The ratio of r U^n on the standard parallel to that on the south one is
         // thus the inverse of the scale there, and as +k_0 it makes the standard parallel true.
         // Since 50 lies between 40 and 70, where the scale is below 1, k_0 exceeds 1.
         const double k0 = ParallelRadius(p.StandardParallel, a, b) *
                           std::pow(IsometricLatitudeFunction(p.StandardParallel, a, b), n) /
                           (ParallelRadius(p.SouthParallel, a, b) *
                            std::pow(IsometricLatitudeFunction(p.SouthParallel, a, b), n));
         return "+proj=lcc +lat_0=90 +lat_1=" + Number(p.SouthParallel) +
                " +lat_2=" + Number(p.NorthParallel) + " +k_0=" + Number(k0);
     },
     Figure::Ellipsoid, DoubleRect(-27, -60, 93, 89), 1e-6, Comparison::TranslationInvariant},
    TwoMainParallels("two main parallels", "TEquidistortion2ConformalConicProjection", 7),
    TwoMainParallels("rectangular territory", "TEquidistortion2RectConformalConicProjection", 5),
    TwoMainParallels("oval territory", "TEquidistortion2OvalConformalConicProjection", 4),
    TwoMainParallels("rhomb-shaped territory", "TEquidistortion2RhombConformalConicProjection", 3),
    TwoMainParallels("least distortion", "TEquidistortion2MinConformalConicProjection", 7),
    {"Stab-Werner", "THeartPseudoconicProjection", Sphere,
     [](auto &) { return Fixed("+proj=bonne +lat_1=90"); }, Figure::Sphere,
     DoubleRect(-117, -85, 183, 89), 1e-6},
    {"Lagrange", "TLagrangePolyconicProjection", LagrangeOnSphere(0, 0.6), LagrangeOperation,
     Figure::Given, DoubleRect(-117, -80, 180, 80), 1e-6, Comparison::Scaled, LagrangeScale, true},
    // The double cover: the branch within 90 degrees of the central meridian, the singular
    // points on the meridians 90 degrees away left out.
    {"Lagrange with K2 = 2", "TLagrangePolyconicProjection", LagrangeOnSphere(30, 2),
     LagrangeOperation, Figure::Given, DoubleRect(-47, -80, 113, 80), 1e-6, Comparison::Scaled,
     LagrangeScale, true},
    {"Lagrange with K2 below the sine of the standard parallel", "TLagrangePolyconicProjection",
     LagrangeOnSphere(45, 0.5), LagrangeOperation, Figure::Given, DoubleRect(-147, -70, 180, 80),
     1e-6, Comparison::Scaled, LagrangeScale, true},
    {"orthogonal polyconic", "TOrthogonalPolyconicProjection", Sphere,
     [](auto &) { return Fixed("+proj=rpoly"); }, Figure::Sphere, DoubleRect(-117, -80, 183, 80),
     1e-6},
    {"Postel", "TAzimuthalProjection", SphereWithPole(50, 40),
     [](const TWorldProjection &p) { return "+proj=aeqd" + Pole(p); }, Figure::Sphere,
     NearPole, 1e-6, Comparison::Swapped},
    {"Postel true on a parallel", "TAzimuthal1Projection",
     [](TWorldProjection &p) {
         SphereWithPole(50, 40)(p);
         p.StandardParallel = 60;
     },
     [](const TWorldProjection &p) {
         // The equidistant image of a circle at distance x from the pole has radius R x, the
         // circle itself R sin x. Reducing R by sin x / x makes that circle true: for parallel 60,
         // x is 30 degrees and the factor 0.955. A parallel of 90 would give 0 / 0.
         const double x = (90 - p.StandardParallel) * DegreesToRadians;
         return "+proj=aeqd +R=" + Number(p.SphereRadius * std::sin(x) / x) + Pole(p);
     },
     Figure::Given, NearPole, 1e-6, Comparison::Swapped},
    {"polar conformal", "TPoleConformalAzimuthalProjection",
     [](TWorldProjection &p) {
         // PROJ's +stere honours +lat_ts only when the centre is a pole, hence latitude 90 here.
         // The oblique row that follows has to express its parallel through +k_0.
         SphereWithPole(90, 40)(p);
         p.StandardParallel = 70;
     },
     [](const TWorldProjection &p) {
         return "+proj=stere +lat_ts=" + Number(p.StandardParallel) + Pole(p);
     },
     Figure::Sphere, DoubleRect(-180, 5, 180, 90), 1e-6, Comparison::Swapped},
    {"ellipsoid conformal", "TEllipsoidConformalAzimuthalProjection",
     [](TWorldProjection &p) {
         SphereWithPole(50, 40)(p);
         p.StandardParallel = 70;
     },
     [](const TWorldProjection &p) {
         // The stereographic scale at distance z from the centre is 1 / cos^2(z / 2), so this k_0
         // makes it 1 on the chosen circle. For parallel 70, z is 20 degrees and k_0 = cos^2 10 =
         // 0.970.
         const double half = (90 - p.StandardParallel) / 2 * DegreesToRadians;
         return "+proj=stere +k_0=" + Number(std::cos(half) * std::cos(half)) + Pole(p);
     },
     Figure::Sphere, NearPole, 1e-6, Comparison::Swapped},
    {"sphere conformal", "TSphereConformalAzimuthalProjection", SphereWithPole(50, 40),
     [](const TWorldProjection &p) { return "+proj=stere" + Pole(p); }, Figure::Sphere, NearPole,
     1e-6, Comparison::Swapped},
    {"stereographic", "TStereographicAzimuthalProjection", SphereWithPole(-30, -60),
     [](const TWorldProjection &p) { return "+proj=stere" + Pole(p); }, Figure::Sphere,
     DoubleRect(-100, -70, -20, 10), 1e-6, Comparison::Swapped},
    {"Lambert equal-area", "TAuthalicAzimuthalProjection", SphereWithPole(50, 40),
     [](const TWorldProjection &p) { return "+proj=laea" + Pole(p); }, Figure::Sphere, NearPole,
     1e-6, Comparison::Swapped},
    {"Lambert equal-area true on a parallel", "TAuthalic1AzimuthalProjection",
     [](TWorldProjection &p) {
         SphereWithPole(50, 40)(p);
         p.StandardParallel = 60;
     },
     [](const TWorldProjection &p) {
         // Along a circle at distance z the equal-area image is stretched by 1 / cos(z / 2).
         // Shrinking the radius by that cosine makes the circle true: for parallel 60, cos 15 =
         // 0.966.
         const double k = std::cos((90 - p.StandardParallel) / 2 * DegreesToRadians);
         return "+proj=laea +R=" + Number(p.SphereRadius * k) + Pole(p);
     },
     Figure::Given, NearPole, 1e-6, Comparison::Swapped},
    {"gnomonic within 45 degrees", "TGnomonicAzimuthalProjection", SphereWithPole(50, 40),
     [](const TWorldProjection &p) { return "+proj=gnom" + Pole(p); }, Figure::Sphere,
     DoubleRect(25, 35, 55, 65), 1e-6, Comparison::Swapped},
    {"orthographic", "TOrthographicAzimuthalProjection", SphereWithPole(50, 40),
     [](const TWorldProjection &p) { return "+proj=ortho" + Pole(p); }, Figure::Sphere,
     NearPole, 1e-6, Comparison::Swapped},
    {"convex Ginzburg", "TGinzburg1PseudoazimuthalProjection", SphereWithPole(50, 40),
     [](const TWorldProjection &p) { return "+proj=laea" + Pole(p); }, Figure::Sphere, NearPole,
     1e-6, Comparison::Swapped},
    // Series that knowingly differ from PROJ's closed forms: the authalic function ends with
    // the seventh power of e sin phi, the meridian arc with Helmert's fourth power of n.
    {"equal-area cone true on the standard parallel", "TAuthalic1ConicProjection",
     KrassovskyAt(50),
     [](const TWorldProjection &p) {
         // The parallel is given twice because +proj=aea takes a missing +lat_2 as 0, which would
         // make a different cone. The +proj=lcc rows can omit it, as there it falls back to
         // +lat_1.
         return "+proj=aea +lat_1=" + Number(p.StandardParallel) +
                " +lat_2=" + Number(p.StandardParallel);
     },
     Figure::Ellipsoid, DoubleRect(-27, -60, 93, 89), 0.03, Comparison::TranslationInvariant},
    {"equal-area cone true on two parallels", "TAuthalic2ConicProjection",
     KrassovskyBetween(40, 70),
     [](const TWorldProjection &p) { return ParallelPairOperation("aea", p, false); },
     Figure::Ellipsoid, DoubleRect(-27, -60, 93, 89), 0.03, Comparison::TranslationInvariant},
    {"equidistant cone true on the standard parallel", "TEquidistant1ConicProjection",
     KrassovskyAt(50),
     [](const TWorldProjection &p) {
         // As for the equal-area cone, a missing +lat_2 would count as 0.
         return "+proj=eqdc +lat_1=" + Number(p.StandardParallel) +
                " +lat_2=" + Number(p.StandardParallel);
     },
     Figure::Ellipsoid, DoubleRect(-27, -60, 93, 89), 2e-4, Comparison::TranslationInvariant},
    {"equidistant cone true on two parallels", "TEquidistant3ConicProjection",
     KrassovskyBetween(40, 70),
     [](const TWorldProjection &p) { return ParallelPairOperation("eqdc", p, true); },
     Figure::Ellipsoid, DoubleRect(-27, -60, 93, 89), 2e-4, Comparison::TranslationInvariant},
    {"Bonne", "TBonnPseudoconicProjection", KrassovskyAt(50),
     [](const TWorldProjection &p) { return "+proj=bonne +lat_1=" + Number(p.StandardParallel); },
     Figure::Ellipsoid, DoubleRect(-117, -80, 183, 89), 1e-4, Comparison::TranslationInvariant},
    {"simple polyconic", "TSimplePolyconicProjection", Krassovsky,
     [](auto &) { return Fixed("+proj=poly"); }, Figure::Ellipsoid,
     DoubleRect(-117, -80, 183, 80), 1e-4},
};

// Owns one PROJ context and one operation for a row and frees them at the end of the loop pass,
// also when an ASSERT leaves the test early. The raw handles belong to a single object, so it must
// be used in place and not copied.
class ProjOperation
{
public:
    explicit ProjOperation(const std::string &definition)
        : context(proj_context_create()), operation(proj_create(context, definition.c_str()))
    {
    }
    ~ProjOperation()
    {
        // The operation lives in the context, so it goes first.
        proj_destroy(operation);
        proj_context_destroy(context);
    }
    // proj_create reports a definition it cannot use by returning null, not by throwing. Check
    // this before calling Forward.
    bool Valid() const { return operation != nullptr; }
    TModelPoint Forward(const TModelPoint &degrees) const
    {
        // A bare +proj operation takes radians, longitude first, and gives metres. For a point it
        // cannot project PROJ returns HUGE_VAL, which then fails the tolerance check instead of
        // passing unnoticed.
        PJ_COORD c = proj_coord(degrees.X * DegreesToRadians, degrees.Y * DegreesToRadians, 0, 0);
        c = proj_trans(operation, PJ_FWD, c);
        return {c.xy.x, c.xy.y};
    }

private:
    // Must be declared before operation: members are initialised in this order, and proj_create
    // needs the finished context.
    PJ_CONTEXT *context;
    PJ *operation;
};

// PROJ's kav7 is true on the equator; ours is true on its standard parallel phi0.
TModelPoint ScaledKavraisky(const TWorldProjection &p, TModelPoint proj)
{
    const double phi0 = p.StandardParallel * DegreesToRadians;
    const double c0 = std::cos(phi0);
    const double pi2 = std::numbers::pi * std::numbers::pi;
    // The denominator is kav7's own X factor on phi0, so X there becomes R cos^2 phi0 times the
    // longitude. For phi0 = 30 that is 0.75 / 0.829 = 0.905, while Y is multiplied by 0.866. The
    // root stays real for all latitudes: at 90 degrees it is sqrt(1/4).
    const double xScale = c0 * c0 / (std::sqrt(3.0) / 2 * std::sqrt(1 - 3 * phi0 * phi0 / pi2));
    // PROJ adds its false origin after scaling, so the offsets are taken off first and put back
    // unscaled.
    return {p.OffsetX + (proj.X - p.OffsetX) * xScale, p.OffsetY + (proj.Y - p.OffsetY) * c0};
}

} // namespace

TEST(ProjConformance, EveryCounterpartAgreesOnItsGrid)
{
    for (const ConformanceCase &row : Cases) {
        SCOPED_TRACE(row.label);
        // A new object for each row, so no parameter set by one row reaches the next.
        const auto projection = CreateWorldProjection(QString::fromLatin1(row.className));
        ASSERT_NE(projection, nullptr);
        // Has to come before ProjString, which copies the parameters into the definition.
        row.setup(*projection);
        const std::string definition = ProjString(row, *projection);
        const ProjOperation proj(definition);
        ASSERT_TRUE(proj.Valid()) << definition;
        double worst = 0;
        const TModelPoint reference{33, 45};
        const TModelPoint ourReference = Projected(*projection, reference);
        const TModelPoint theirReference = proj.Forward(reference);
        for (const TModelPoint point : PointGrid(row.domain)) {
            TModelPoint ours = Projected(*projection, point);
            TModelPoint theirs = proj.Forward(point);
            if (row.comparison == Comparison::KavraiskyScaled)
                theirs = ScaledKavraisky(*projection, theirs);
            // Differences from the reference point hide a constant shift between the origins,
            // while an error in scale, cone constant or orientation still shows.
            if (row.comparison == Comparison::TranslationInvariant) {
                ours = {ours.X - ourReference.X, ours.Y - ourReference.Y};
                theirs = {theirs.X - theirReference.X, theirs.Y - theirReference.Y};
            }
            if (row.comparison == Comparison::Swapped)
                theirs = {theirs.Y, theirs.X};
            if (row.comparison == Comparison::Scaled) {
                // Rows with this comparison must supply scale: calling an empty std::function
                // throws. As with Kavraisky's scaling, the factors act about the offsets.
                const TModelPoint k = row.scale(*projection);
                theirs = {projection->OffsetX + (theirs.X - projection->OffsetX) * k.X,
                          projection->OffsetY + (theirs.Y - projection->OffsetY) * k.Y};
            }
            // Comes after the adjustments, since Unproject needs the point in our coordinates.
            // Starting from PROJ's image tests the inverse apart from our own forward formulas. It
            // cannot be combined with TranslationInvariant, where theirs no longer holds a
            // position.
            if (row.roundTrip) {
                const TModelPoint back = Unprojected(*projection, theirs);
                EXPECT_NEAR(back.X, point.X, 1e-9) << "unprojected " << PointText(point);
                EXPECT_NEAR(back.Y, point.Y, 1e-9) << "unprojected " << PointText(point);
            }
            const double dx = std::abs(ours.X - theirs.X), dy = std::abs(ours.Y - theirs.Y);
            // The allowance grows with the distance from the central meridian: 5000 m at 10 000
            // km. The added 1e-6 keeps the meridian itself, where X is zero, from demanding exact
            // equality.
            if (row.comparison == Comparison::YAndRelativeX)
                EXPECT_LE(dx, 5e-4 * std::abs(theirs.X - projection->OffsetX) + 1e-6)
                    << PointText(point);
            else
                EXPECT_LE(dx, row.tolerance) << PointText(point) << " " << definition;
            EXPECT_LE(dy, row.tolerance) << PointText(point) << " " << definition;
            // The relative rows leave dx out, as it may be kilometres there without failing.
            worst = std::max({worst, dy, row.comparison == Comparison::YAndRelativeX ? 0 : dx});
        }
        // Stores the row's largest difference in the test report, so a drift within the tolerance
        // can still be seen.
        RecordProperty(row.label, Number(worst));
    }
}

TEST(ProjConformance, EllipsoidalEquidistantOrdinateIsTheGeodesicMeridianArc)
{
    const auto equidistant =
        CreateWorldProjection(QStringLiteral("TEquidistantCylinderProjection"));
    // Only the axes are set. The comparison takes Y as counted from the equator, so it relies on
    // the object's initial OffsetY being zero.
    equidistant->EllipsoidA = Krassovsky_A;
    equidistant->EllipsoidB = Krassovsky_B;
    geod_geodesic geodesic;
    // The second argument is the flattening, (a - b) / a.
    geod_init(&geodesic, Krassovsky_A, 1 - Krassovsky_B / Krassovsky_A);
    for (const TModelPoint point : PointGrid(World)) {
        double arc = 0;
        // GeographicLib takes degrees with the latitude first. Both ends share the longitude, so
        // the geodesic from the equator follows the meridian. Its length is never negative, hence
        // the copysign that gives southern points a negative ordinate.
        geod_inverse(&geodesic, 0, point.X, point.Y, point.X, &arc, nullptr, nullptr);
        EXPECT_NEAR(Projected(*equidistant, point).Y, std::copysign(arc, point.Y), 1e-3)
            << PointText(point);
    }
}

// The matrix transformations against PROJ's affine operation: Unproject applies the matrix
// (PROJ's forward) and Project its inverse.
TEST(ProjConformance, MatrixTransformationsAgreeWithTheAffineOperation)
{
    TAffineProjection affine;
    affine.P11 = 0.9;
    affine.P12 = 0.15;
    affine.P21 = -0.2;
    affine.P22 = 1.1;
    affine.OffsetX = 5000;
    affine.OffsetY = -3000;
    // The determinant is 0.9 * 1.1 + 0.15 * 0.2 = 1.02, so the matrix has the inverse that the
    // Project half of the test needs.
    affine.UpdateForwardMatrix();
    TRotateProjection rotate;
    rotate.OffsetX = -700;
    rotate.OffsetY = 1200;
    // The definition below is built from the coefficients that the object holds after this call.
    // The test thus checks how the matrix is applied and inverted, not how the angle gives the
    // coefficients.
    rotate.SetAngle(0.6);
    ResetProjectionParamDefaults();
    for (const TCustomAffineProjection *matrix :
         {static_cast<const TCustomAffineProjection *>(&affine),
          static_cast<const TCustomAffineProjection *>(&rotate)}) {
        // PROJ computes x' = xoff + s11 x + s12 y and y' = yoff + s21 x + s22 y. With the affine
        // values (1000, 0) goes to (5900, -3200).
        const std::string definition =
            "+proj=affine +s11=" + Number(matrix->P11) + " +s12=" + Number(matrix->P12) +
            " +s21=" + Number(matrix->P21) + " +s22=" + Number(matrix->P22) +
            " +xoff=" + Number(matrix->OffsetX) + " +yoff=" + Number(matrix->OffsetY);
        PJ_CONTEXT *context = proj_context_create();
        PJ *operation = proj_create(context, definition.c_str());
        ASSERT_NE(operation, nullptr) << definition;
        // Plane coordinates up to 100 km either way, not degrees, so they go to PROJ without the
        // conversion in ProjOperation::Forward.
        for (const TModelPoint point : PointGrid(DoubleRect(-1e5, -1e5, 1e5, 1e5), 7, 7)) {
            const PJ_COORD source = proj_coord(point.X, point.Y, 0, 0);
            const PJ_COORD forward = proj_trans(operation, PJ_FWD, source);
            // Both directions start from the same source point, so the inverse is checked against
            // PROJ's own and not merely as undoing our forward step.
            const PJ_COORD inverse = proj_trans(operation, PJ_INV, source);
            const TModelPoint applied = Unprojected(*matrix, point);
            const TModelPoint inverted = Projected(*matrix, point);
            EXPECT_NEAR(applied.X, forward.xy.x, 1e-6) << PointText(point);
            EXPECT_NEAR(applied.Y, forward.xy.y, 1e-6) << PointText(point);
            EXPECT_NEAR(inverted.X, inverse.xy.x, 1e-6) << PointText(point);
            EXPECT_NEAR(inverted.Y, inverse.xy.y, 1e-6) << PointText(point);
        }
        proj_destroy(operation);
        proj_context_destroy(context);
    }
}
