/*
 * Supplies the fixed contents of an angle dial for a given range: four preset angles, a span of
 * tick marks and two sets of placed degree labels. Ticks and labels also depend on where zero lies
 * and which way angles grow. The functions keep no state and can be called in any order, but their
 * tables describe the same circle, so a change to a range has to be carried through each of them.
 */
#include "library/controls/panes/AngleDialTables.h"

namespace {

// The degree sign is appended by its code point, so the literals in the tables stay plain ASCII.
DialLabel L(const char *degrees, int x, int y)
{
    return {QString::fromLatin1(degrees) + QChar(0x00B0), QPoint(x, y)};
}

} // namespace

std::array<int, 4> AnglePresets(TAngleRange range)
{
    switch (range) {
    case arUnlimited:
    case ar0_360:
        return {0, 90, 180, 270};
    case ar0_90:
        return {0, 30, 45, 90};
    case ar0_180:
        return {0, 45, 90, 180};
    case ar30_30:
        return {-30, 0, 15, 30};
    case ar45_45:
        return {-45, 0, 30, 45};
    case ar60_60:
        return {-60, 0, 30, 60};
    case ar90_90:
        return {-90, 0, 45, 90};
    case ar45_90:
        return {-45, 0, 45, 90};
    case ar180_180:
        return {-90, 0, 90, 180};
    case ar89_89:
        return {-15, 0, 15, 30};
    case ar1_270:
        return {30, 45, 90, 180};
    case ar1_179:
        // Shares the return below, which also answers for a value outside the enumeration.
        break;
    }
    return {30, 45, 90, 120};
}

// Ticks are 15 degrees apart, so 90 degrees is tick 6 and 270 is tick 18. They count clockwise
// from the top and may be negative or pass 23, which keeps first below last even when the span
// crosses the top.
TickRange AngleTickRange(TAngleRange range, TAngleOrigin origin)
{
    TickRange ticks;
    switch (range) {
    case ar0_90:
        ticks = {0, 6};
        break;
    case ar0_180:
    case ar1_179:
        ticks = {0, 12};
        break;
    case ar30_30:
        ticks = {-2, 2};
        break;
    case ar45_45:
        ticks = {-3, 3};
        break;
    case ar60_60:
        ticks = {-4, 4};
        break;
    case ar90_90:
    // Limits of 89 degrees use the ticks of 90, as 89 is not a multiple of 15.
    case ar89_89:
        ticks = {-6, 6};
        break;
    case ar45_90:
        ticks = {-3, 6};
        break;
    case ar1_270:
        ticks = {0, 18};
        break;
    case arUnlimited:
    case ar0_360:
    case ar180_180:
        // Ends at 23 because tick 24 would coincide with tick 0.
        ticks = {0, 23};
        break;
    }
    // With zero at the right and angles growing counterclockwise, angle tick t lies at 6 - t;
    // adding a full turn of 24 gives 30 - t. The ends swap to stay in ascending order: 0 to 6
    // becomes 24 to 30, the same quarter from top to right, and -2 to 2 becomes 28 to 32.
    if (origin == aoRightCCW)
        ticks = {30 - ticks.last, 30 - ticks.first};
    return ticks;
}

// Labels for the main directions and the range's limits. The positions allow for the text's width:
// at the top "0" starts at x 64 but "90" at 61, so a different text may need a different x.
std::vector<DialLabel> AngleDialRedLabels(TAngleRange range, TAngleOrigin origin)
{
    const bool cw = origin == aoTopCW;
    switch (range) {
    case ar0_90:
        return cw ? std::vector{L("0", 64, 0), L("90", 95, 33)} : std::vector{L("90", 61, 0), L("0", 95, 33)};
    case ar0_180:
        return cw ? std::vector{L("0", 64, 0), L("90", 95, 33), L("180", 58, 66)}
                  : std::vector{L("90", 61, 0), L("0", 95, 33), L("180", 17, 33)};
    case ar30_30:
        return cw ? std::vector{L("0", 64, 0), L("30", 80, 5), L("-30", 39, 5)}
                  : std::vector{L("30", 92, 17), L("0", 95, 33), L("-30", 89, 51)};
    case ar45_45:
        return cw ? std::vector{L("0", 64, 0), L("45", 87, 12), L("-45", 29, 12)}
                  : std::vector{L("45", 86, 10), L("0", 95, 33), L("-45", 83, 58)};
    case ar60_60:
        return cw ? std::vector{L("0", 64, 0), L("60", 93, 21), L("-60", 23, 21)}
                  : std::vector{L("60", 75, 4), L("0", 95, 33), L("-60", 71, 65)};
    case ar90_90:
        return cw ? std::vector{L("0", 64, 0), L("90", 95, 33), L("-90", 18, 33)}
                  : std::vector{L("90", 61, 0), L("0", 95, 33), L("-90", 58, 66)};
    case ar45_90:
        return cw ? std::vector{L("0", 64, 0), L("90", 95, 33), L("-45", 29, 12)}
                  : std::vector{L("90", 61, 0), L("0", 95, 33), L("-45", 83, 58)};
    case ar180_180:
        return cw ? std::vector{L("0", 64, 0), L("90", 95, 33), L("180", 58, 66), L("-90", 18, 33)}
                  : std::vector{L("90", 61, 0), L("0", 95, 33), L("-90", 58, 66), L("180", 17, 33)};
    case ar89_89:
        // The limit takes the place of the round angle: "89" stands where ar90_90 has "90".
        return cw ? std::vector{L("0", 64, 0), L("89", 95, 33), L("-89", 18, 33)}
                  : std::vector{L("89", 61, 0), L("0", 95, 33), L("-89", 58, 66)};
    case ar1_270:
        return cw ? std::vector{L("1", 64, 0), L("90", 95, 33), L("180", 58, 66), L("270", 18, 33)}
                  : std::vector{L("90", 61, 0), L("1", 95, 33), L("270", 58, 66), L("180", 17, 33)};
    case ar1_179:
        return cw ? std::vector{L("1", 64, 0), L("90", 95, 33), L("179", 58, 66)}
                  : std::vector{L("90", 61, 0), L("1", 95, 33), L("179", 17, 33)};
    case arUnlimited:
    case ar0_360:
        break;
    }
    // The full circle differs from ar180_180 only in calling the same direction 270 instead of
    // -90.
    return cw ? std::vector{L("0", 64, 0), L("90", 95, 33), L("180", 58, 66), L("270", 18, 33)}
              : std::vector{L("90", 61, 0), L("0", 95, 33), L("270", 58, 66), L("180", 17, 33)};
}

// Labels for the diagonals. 45 and 225 keep their places in both directions, since swapping top
// and right leaves that diagonal alone, while 135 moves from lower right to upper left.
std::vector<DialLabel> AngleDialBlueLabels(TAngleRange range, TAngleOrigin origin)
{
    const bool cw = origin == aoTopCW;
    switch (range) {
    case ar0_90:
        return {L("45", 86, 13)};
    case ar0_180:
    case ar1_179:
        return cw ? std::vector{L("45", 86, 13), L("135", 84, 59)} : std::vector{L("45", 86, 13), L("135", 32, 13)};
    case ar30_30:
    case ar45_45:
    case ar45_90:
        // An empty list is a normal result, so callers have to accept a dial without these labels.
        return {};
    case ar60_60:
    case ar90_90:
    case ar89_89:
        return cw ? std::vector{L("45", 86, 13), L("-45", 32, 13)} : std::vector{L("45", 86, 13), L("-45", 84, 59)};
    case ar180_180:
        return cw ? std::vector{L("45", 86, 13), L("135", 84, 59), L("-135", 31, 59), L("-45", 32, 13)}
                  : std::vector{L("45", 86, 13), L("-45", 84, 59), L("-135", 31, 59), L("135", 32, 13)};
    case ar1_270:
        return cw ? std::vector{L("45", 86, 13), L("225", 31, 59), L("135", 84, 59)}
                  : std::vector{L("45", 86, 13), L("225", 31, 59), L("135", 32, 13)};
    case arUnlimited:
    case ar0_360:
        break;
    }
    return cw ? std::vector{L("45", 86, 13), L("135", 84, 59), L("225", 31, 59), L("315", 32, 13)}
              : std::vector{L("45", 86, 13), L("315", 84, 59), L("225", 31, 59), L("135", 32, 13)};
}
