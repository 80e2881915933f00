/*
 * Checks the ellipsoid functions in three ways: against closed forms, against the Mercator
 * ordinate of PROJ, and by feeding results to the inverse functions and expecting the latitude
 * back. Latitudes are in degrees, except for IsometricLatitudeRadians, which takes radians and the
 * eccentricity instead of the axes. The PROJ objects are created and destroyed by the tests that
 * use them.
 */
#include "library/geometry/projections/EllipsoidFunctions.h"

#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>

TEST(EllipsoidFunctions, RadiiAndEccentricityOfKrassovsky)
{
    const double a = Krassovsky_A, b = Krassovsky_B;
    EXPECT_NEAR(EccentricitySquared(a, b), 0.0066934216, 1e-10);
    EXPECT_NEAR(Eccentricity(a, b), std::sqrt(EccentricitySquared(a, b)), 1e-15);
    EXPECT_DOUBLE_EQ(PrimeVerticalRadius(0, a, b), a);
    // The radius at the pole, a * a / b, is larger than a, because a flattened figure curves less
    // there.
    EXPECT_NEAR(PrimeVerticalRadius(90, a, b), a * a / b, 1e-6);
    EXPECT_NEAR(ParallelRadius(60, a, b), PrimeVerticalRadius(60, a, b) / 2, 1e-6);
    EXPECT_EQ(MeridianArcLength(0, a, b), 0);
    EXPECT_NEAR(MeridianArcLength(-30, a, b), -MeridianArcLength(30, a, b), 1e-6);
}

TEST(EllipsoidFunctions, IsometricLatitudeIsTheMercatorOrdinate)
{
    // The string repeats the axes as literals, so they must stay equal to Krassovsky_A and
    // Krassovsky_B or the ordinates drift apart.
    PJ *mercator = proj_create(nullptr, "+proj=merc +a=6378245 +b=6356863.0188");
    ASSERT_NE(mercator, nullptr);
    for (double lat = -85; lat <= 85; lat += 8.5) {
        const PJ_COORD c =
            proj_trans(mercator, PJ_FWD, proj_coord(0, lat * DegreesToRadians, 0, 0));
        EXPECT_NEAR(std::log(IsometricLatitudeFunction(lat, Krassovsky_A, Krassovsky_B)),
                    c.xy.y / Krassovsky_A, 1e-13)
            << lat;
    }
    proj_destroy(mercator);
}

TEST(EllipsoidFunctions, AuthalicFunctionIsTheSeriesOfTheAuthalicQuantity)
{
    // A^2 q / 2 with q = (1 - e^2) (sin / (1 - e^2 sin^2) + atanh(e sin) / e).
    const double a = Krassovsky_A, b = Krassovsky_B;
    const double e = Eccentricity(a, b), e2 = e * e;
    for (double lat = -90; lat <= 90; lat += 15) {
        const double s = std::sin(lat * DegreesToRadians);
        const double q = (1 - e2) * (s / (1 - e2 * s * s) + std::atanh(e * s) / e);
        // As e tends to 0, q tends to 2 sin, so on a sphere the function is A^2 sin. It is an
        // area, so the tolerance scales with a * a.
        EXPECT_NEAR(AuthalicFunction(lat, a, b), a * a * q / 2, 1e-8 * a * a) << lat;
    }
}

TEST(EllipsoidFunctions, LatitudesAreReadBackFromTheirFunctions)
{
    // Multiples of 0.5 are exact in binary, so the loop reaches 89.5 without drift. The poles,
    // where the isometric latitude is infinite, stay out.
    for (double lat = -89.5; lat <= 89.5; lat += 0.5) {
        const double a = Krassovsky_A, b = Krassovsky_B;
        EXPECT_NEAR(MeridianArcLatitude(MeridianArcLength(lat, a, b), a, b), lat, 1e-11) << lat;
        EXPECT_NEAR(AuthalicLatitude(AuthalicFunction(lat, a, b), a, b), lat, 1e-9) << lat;
        EXPECT_NEAR(InverseIsometricLatitudeFunction(IsometricLatitudeFunction(lat, a, b), a, b),
                    lat, 2e-10)
            << lat;
    }
}

TEST(EllipsoidFunctions, AuthalicLatitudeOfFlatFiguresAndBeyondThePoles)
{
    // A flattening far beyond the Earth's, where the start from the reverse series is poor.
    for (const double b : {Krassovsky_B, 0.9 * Krassovsky_A, 0.5 * Krassovsky_A}) {
        const double a = Krassovsky_A;
        for (double lat = -89.5; lat <= 89.5; lat += 0.5)
            EXPECT_NEAR(AuthalicLatitude(AuthalicFunction(lat, a, b), a, b), lat, 1e-9)
                << b << ' ' << lat;
        const double pole = AuthalicFunction(90, a, b);
        // A value past the pole's gives exactly 90, and the negated pole value exactly -90. NaN
        // has to come back as NaN instead of being taken for a pole.
        EXPECT_EQ(AuthalicLatitude(1.5 * pole, a, b), 90);
        EXPECT_EQ(AuthalicLatitude(-pole, a, b), -90);
        EXPECT_TRUE(std::isnan(AuthalicLatitude(NAN, a, b)));
    }
}

TEST(EllipsoidFunctions, IsometricLatitudeKeepsItsDigitsNextToThePoles)
{
    PJ *mercator = proj_create(nullptr, "+proj=merc +a=6378245 +b=6356863.0188");
    ASSERT_NE(mercator, nullptr);
    const double e = Eccentricity(Krassovsky_A, Krassovsky_B);
    // At 89.999 degrees the ordinate is about 11.64 radii, so the absolute 1e-13 asks for some 14
    // correct digits there.
    for (const double lat : {-89.999, -60.0, -0.5, 0.0, 0.5, 45.0, 89.999}) {
        const PJ_COORD c =
            proj_trans(mercator, PJ_FWD, proj_coord(0, lat * DegreesToRadians, 0, 0));
        EXPECT_NEAR(IsometricLatitudeRadians(lat * DegreesToRadians, e), c.xy.y / Krassovsky_A,
                    1e-13)
            << lat;
    }
    proj_destroy(mercator);
    EXPECT_TRUE(std::isnan(IsometricLatitudeRadians(100 * DegreesToRadians, e)));
}
