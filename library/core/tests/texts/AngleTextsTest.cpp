/*
 * Checks how radian angles are written as degree, minute and second texts, and how they are
 * rounded, split and brought into range. Literal cases pin single texts, then two sweeps compare
 * AngleToText with texts assembled from whole-number counts. For the sweeps, the Units table gives
 * the scale of a code, StepCounts yields counts, PartsOfCount splits them, and the parts go both
 * to AngleOf for the input and to ExpectedText for the answer. The separator is shared state, so
 * the text tests install their own through a scope object.
 */
#include "library/core/texts/AngleTexts.h"

#include "platform/base/FormatSettings.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

// The sign is taken from the degrees alone and applied to the whole sum, so Dms(-45, 7, 5) is -(45
// + 7/60 + 5/3600) degrees in radians. A negative angle of less than one degree cannot be built
// from degrees of 0 and positive minutes.
double Dms(double degrees, double minutes = 0, double seconds = 0)
{
    const double sign = degrees < 0 ? -1 : 1;
    return sign * (std::fabs(degrees) + minutes / 60 + seconds / 3600) * Pi / 180;
}

} // namespace

TEST(AngleToText, WritesEachPrecisionCode)
{
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    // AngleToText takes no separator argument, so this object has to live until the loop below has
    // finished.
    FormatSettingsScope comma(settings);
    struct Case { int code; int pad; double angle; const char *text; };
    // Code 0 rounds to tens of degrees (44 gives 40) and code 1 to fives (48 gives 50). With pad 0
    // the minutes and seconds lose their leading zeros. An angle that rounds up to 360° is written
    // as 0°, while NaN and 1.7e308 give an empty text.
    const Case cases[] = {
        {6, 1, Dms(45, 7, 5), "45°07'05\""},
        {255, 1, Dms(45, 7, 5), "45°07'05\""},
        {6, 0, Dms(5, 3, 2), "5°3'2\""},
        {8, 1, Dms(0, 0, 3.5), "0°00'03,5\""},
        {9, 1, Dms(1, 2, 3.25), "1°02'03,25\""},
        {7, 1, Dms(1, 2, 3), "1°02'03\""},          // trailing zeros and separator go
        {2, 1, Dms(-12.4), "-12°"},
        {0, 1, Dms(44), "40°"},
        {1, 1, Dms(48), "50°"},
        {4, 1, Dms(45, 7, 20), "45°07'"},
        {3, 1, Dms(45, 14), "45°10'"},
        {3, 1, Dms(45, 56), "46°00'"},
        {20, 1, Dms(5, 3, 2.4), "5°03'02\""},        // no step: whole seconds
        // Seconds that round up to 60 move into the minutes and degrees.
        {9, 1, Dms(0, 0, 59.9996), "0°01'00\""},
        {6, 1, Dms(10, 59, 59.7), "11°00'00\""},
        {20, 1, Dms(0, 0, 59.7), "0°01'00\""},
        {6, 1, Dms(359, 59, 59.9), "0°00'00\""},
        {6, 1, std::nan(""), ""},
        {6, 1, 1.7e308, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AngleToText(c.code, c.pad, c.angle), QString::fromUtf8(c.text)) << c.text;
}

namespace {

// An angle of whole shown units, and the text that its units give, built from the parts.
struct ShownParts
{
    std::int64_t degrees, minutes, secondUnits; // secondUnits: seconds times 10^decimals
};

QString ExpectedText(int code, const ShownParts &p, int decimals)
{
    // The sweeps run up to and including 360°, which is shown as 0°.
    const QString degrees = QString::number(p.degrees == 360 ? 0 : p.degrees) + QStringLiteral("°");
    if (code <= 2)
        return degrees;
    // Two digits with a leading zero match the pad argument 1 that the sweeps pass.
    const QString minutes = QStringLiteral("%1'").arg(p.minutes, 2, 10, QLatin1Char('0'));
    if (code <= 4)
        return degrees + minutes;
    // With 3 decimals the scale is 1000, so 3250 second units split into 3 whole seconds and the
    // fraction 250, written as 03.25.
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    QString seconds = QStringLiteral("%1").arg(p.secondUnits / scale, 2, 10, QLatin1Char('0'));
    if (decimals > 0) {
        // The padding keeps the place value: 50 units of 1000 must read 050, not 50, before
        // trailing zeros are cut.
        QString fraction =
            QStringLiteral("%1").arg(p.secondUnits % scale, decimals, 10, QLatin1Char('0'));
        // When the fraction is all zeros nothing remains of it, and then the separator is left out
        // too.
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        if (!fraction.isEmpty())
            seconds += QLatin1Char('.') + fraction;
    }
    return degrees + minutes + seconds + QLatin1Char('"');
}

// Turns the parts back into radians; decimals must be the value used for splitting, since it
// scales secondUnits.
double AngleOf(const ShownParts &p, int decimals)
{
    return Dms(double(p.degrees), double(p.minutes), double(p.secondUnits) / std::pow(10, decimals));
}

// Units of each code: per degree, per step, decimals of the seconds.
struct CodeUnits { int code; std::int64_t perDegree, perStep; int decimals; };
// A count is a whole number of 1/perDegree degrees, and perStep of them make one rounding step.
// Code 5 counts seconds in steps of 10, and code 7 counts tenths of a second, hence 36000 per
// degree.
constexpr CodeUnits Units[] = {
    {0, 1, 10, 0},      {1, 1, 5, 0},       {2, 1, 1, 0},          {3, 60, 10, 0},
    {4, 60, 1, 0},      {5, 3600, 10, 0},   {6, 3600, 1, 0},       {7, 36000, 1, 1},
    {8, 360000, 1, 2},  {9, 3600000, 1, 3},
};

// For code 6, count 3723 gives 3723 / 3600 = 1 degree and a rest of 123, which is 2 minutes and 3
// seconds.
ShownParts PartsOfCount(std::int64_t count, const CodeUnits &u)
{
    const std::int64_t perMinute = u.perDegree / 60;
    // Codes 0 to 2 have perMinute 0, so they must return before the divisions by it.
    if (u.perDegree < 60)
        return {count / u.perDegree, 0, 0};
    return {count / u.perDegree, count % u.perDegree / perMinute, count % u.perDegree % perMinute};
}

// Every step from 0° to 360° for the codes of up to `limit` steps; for the finer codes every
// whole minute, each with a different count of steps within the minute.
std::vector<std::int64_t> StepCounts(const CodeUnits &u, std::int64_t limit)
{
    std::vector<std::int64_t> counts;
    // With a limit of 200000, code 5 is swept in full (129600 steps) and code 6 is sampled
    // (1296000 steps). Codes 0 to 2 have at most 360 steps and must stay in this branch, because
    // the sampling below divides by steps per minute.
    if (360 * u.perDegree / u.perStep <= limit) {
        for (std::int64_t c = 0; c <= 360 * u.perDegree; c += u.perStep)
            counts.push_back(c);
        return counts;
    }
    const std::int64_t perMinute = u.perDegree / 60;
    const std::int64_t stepsPerMinute = perMinute / u.perStep;
    // 7919 shares no factor with the steps per minute of the sampled codes, so neighbouring
    // minutes get different remainders. For code 6, minute 1 gets second 59 and minute 2 second
    // 58.
    for (std::int64_t minute = 0; minute < 360 * 60; ++minute)
        counts.push_back(minute * perMinute + (minute * 7919 % stepsPerMinute) * u.perStep);
    return counts;
}

} // namespace

TEST(AngleToText, EveryStepIsWrittenAsItsOwnParts)
{
    FormatSettingsScope point(FormatSettings{});
    for (const CodeUnits &u : Units) {
        int wrong = 0;
        for (const std::int64_t count : StepCounts(u, 200000)) {
            const ShownParts parts = PartsOfCount(count, u);
            const QString text = AngleToText(u.code, 1, AngleOf(parts, u.decimals));
            // The counter grows only on a mismatch, and just the first three are printed, so a
            // systematic error does not flood the log. The check after the loop still reports the
            // total.
            if (text != ExpectedText(u.code, parts, u.decimals) && ++wrong <= 3)
                ADD_FAILURE() << "code " << u.code << ": " << text.toStdString() << " for "
                              << ExpectedText(u.code, parts, u.decimals).toStdString();
        }
        EXPECT_EQ(wrong, 0) << "code " << u.code;
    }
}

TEST(AngleToText, NeighboursOfHalfStepsRoundToTheNearerStep)
{
    FormatSettingsScope point(FormatSettings{});
    for (const CodeUnits &u : Units) {
        const double stepDegrees = double(u.perStep) / double(u.perDegree);
        for (const std::int64_t count : StepCounts(u, 25000)) {
            // The step above the last count would lie beyond 360°, where the expected text has no
            // rule.
            if (count + u.perStep > 360 * u.perDegree)
                continue;
            // The exact half is avoided because the conversion to radians may push it to either
            // side. The probes lie a ten-thousandth of a step away: for code 2 and count 12,
            // 12.4999 must give 12° and 12.5001 must give 13°.
            const double half = (double(count) / double(u.perDegree) + stepDegrees / 2);
            const double below = (half - stepDegrees * 1e-4) * Pi / 180;
            const double above = (half + stepDegrees * 1e-4) * Pi / 180;
            const ShownParts low = PartsOfCount(count, u);
            const ShownParts high = PartsOfCount(count + u.perStep, u);
            ASSERT_EQ(AngleToText(u.code, 1, below), ExpectedText(u.code, low, u.decimals))
                << "code " << u.code << " count " << count;
            ASSERT_EQ(AngleToText(u.code, 1, above), ExpectedText(u.code, high, u.decimals))
                << "code " << u.code << " count " << count;
            // A negative angle mirrors the positive one and keeps its minus even when it rounds to
            // a full turn, which is expected as -0°.
            ASSERT_EQ(AngleToText(u.code, 1, -above),
                      QLatin1Char('-') + ExpectedText(u.code, high, u.decimals))
                << "code " << u.code << " count " << count;
        }
    }
}

TEST(RoundAngle, RoundsToTheStepHalvesToEven)
{
    // The pair tells rounding to even from rounding halves up: 12.5 goes down to 12, 13.5 goes up
    // to 14.
    EXPECT_DOUBLE_EQ(RoundAngle(2, Dms(12.5)), Dms(12));
    EXPECT_DOUBLE_EQ(RoundAngle(2, Dms(13.5)), Dms(14));
    EXPECT_DOUBLE_EQ(RoundAngle(255, Dms(1, 1, 1.4)), Dms(1, 1, 1));
    // Code 10 has no step and 1.7e308 stands for no value, so both must come back bit for bit.
    EXPECT_EQ(RoundAngle(10, 0.123), 0.123);
    EXPECT_EQ(RoundAngle(2, 1.7e308), 1.7e308);
}

TEST(SplitAngle, SplitsIntoDegreesMinutesAndSeconds)
{
    // The parts are magnitudes; the sign is held only in Negative.
    const TAngleParts parts = SplitAngle(Dms(-45, 7, 5));
    EXPECT_TRUE(parts.Negative);
    EXPECT_EQ(parts.Degrees, 45);
    EXPECT_EQ(parts.Minutes, 7);
    EXPECT_NEAR(parts.Seconds, 5, 1e-9);

    // Exactly one turn is folded to zero, but two turns keep their 720 degrees.
    const TAngleParts fullTurn = SplitAngle(2 * Pi);
    EXPECT_EQ(fullTurn.Degrees, 0);
    EXPECT_EQ(fullTurn.Minutes, 0);
    EXPECT_NEAR(fullTurn.Seconds, 0, 1e-9);
    EXPECT_EQ(SplitAngle(4 * Pi).Degrees, 720);

    // Negative is also set for NaN, so it does not prove that the angle was below zero.
    const TAngleParts notANumber = SplitAngle(std::nan(""));
    EXPECT_TRUE(notANumber.Negative);
    EXPECT_EQ(notANumber.Degrees, 0);
    EXPECT_EQ(SplitAngle(1.7e308).Degrees, 0);
}

TEST(NormalizeAngle, BringsAnglesIntoTheirRanges)
{
    struct Case { double angle; double to2Pi; double toPi; };
    // The borders matter here: 2 Pi becomes 0, and -Pi becomes Pi in both ranges.
    const Case cases[] = {
        {-Pi / 2, 3 * Pi / 2, -Pi / 2},
        {5 * Pi, Pi, Pi},
        {-5 * Pi, Pi, Pi},
        {2 * Pi, 0, 0},
        {3 * Pi / 2, 3 * Pi / 2, -Pi / 2},
        {-Pi, Pi, Pi},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(NormalizeAngle0To2Pi(c.angle), c.to2Pi, 1e-12) << c.angle;
        EXPECT_NEAR(NormalizeAnglePi(c.angle), c.toPi, 1e-12) << c.angle;
    }
    // The empty value 1.7e308 passes through unchanged, although the smaller 1e300 below is
    // reduced.
    EXPECT_EQ(NormalizeAngle0To2Pi(1.7e308), 1.7e308);
    EXPECT_TRUE(std::isnan(NormalizeAnglePi(std::nan(""))));
    // A huge angle ends in range instead of looping on additions that change nothing.
    const double huge = NormalizeAngle0To2Pi(1e300);
    EXPECT_GE(huge, 0);
    EXPECT_LT(huge, 2 * Pi);
}

TEST(ReduceAngle, RemovesWholeTurnsKeepingTheSign)
{
    // The angle is changed in place. Two turns are removed and the sign stays, giving -Pi where
    // NormalizeAnglePi gives Pi.
    double angle = -5 * Pi;
    ReduceAngle(angle);
    EXPECT_NEAR(angle, -Pi, 1e-12);
    angle = 1.5;
    ReduceAngle(angle);
    EXPECT_EQ(angle, 1.5);
}

TEST(AngleUnitCaption, NamesTheFourUnits)
{
    EXPECT_EQ(AngleUnitCaption(TAngleUnit::Radian), QStringLiteral("рад."));
    EXPECT_EQ(AngleUnitCaption(TAngleUnit::Degree), QStringLiteral("°"));
    EXPECT_EQ(AngleUnitCaption(TAngleUnit::Percent), QStringLiteral("%"));
    EXPECT_EQ(AngleUnitCaption(TAngleUnit::PerMille), QStringLiteral("‰"));
}
