/*
 * Checks the clipping of rings and polylines by half planes parallel to the axes, where true in
 * the third field keeps the side below the bound and false the side above it.
 */
#include "library/geometry/worldmap/HalfPlaneClipping.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Compares exactly and in order, so a ring of the same shape that starts at another vertex does
// not match.
bool Same(const TModelPointDynArray &a, const TModelPointDynArray &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y)
            return false;
    return true;
}

const TModelPointDynArray Square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};

} // namespace

TEST(HalfPlaneClipping, RingsKeepTheirSideAndCloseAlongTheLine)
{
    struct Case
    {
        THalfPlane plane;
        TModelPointDynArray expected;
    };
    const Case cases[] = {
        {{THalfPlane::X, 1, true}, {{0, 0}, {1, 0}, {1, 4}, {0, 4}}},
        {{THalfPlane::X, 1, false}, {{1, 0}, {4, 0}, {4, 4}, {1, 4}}},
        {{THalfPlane::Y, 3, false}, {{0, 3}, {4, 3}, {4, 4}, {0, 4}}},
        {{THalfPlane::X, 9, true}, Square},
        {{THalfPlane::X, -1, true}, {}},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(Same(ClipRing(Square, c.plane), c.expected)) << c.plane.Bound;
}

TEST(HalfPlaneClipping, PolylinesFallIntoThePiecesOnTheKeptSide)
{
    // A zigzag crossing x = 2 three times.
    const TModelPointDynArray zigzag{{0, 0}, {4, 1}, {0, 2}, {4, 3}};
    // The three crossings lie at y = 0.5, 1.5 and 2.5; the tip at (4, 1) is cut away, which parts
    // the line in two.
    const auto pieces = ClipPolyline(zigzag, {THalfPlane::X, 2, true});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(Same(pieces[0], {{0, 0}, {2, 0.5}}));
    EXPECT_TRUE(Same(pieces[1], {{2, 1.5}, {0, 2}, {2, 2.5}}));
    // The zigzag has y from 0 to 3, so the side below −1 keeps nothing and the side above it one
    // whole piece.
    EXPECT_TRUE(ClipPolyline(zigzag, {THalfPlane::Y, -1, true}).empty());
    ASSERT_EQ(ClipPolyline(zigzag, {THalfPlane::Y, -1, false}).size(), 1u);
}

TEST(HalfPlaneClipping, ARectangleIsFourHalfPlanes)
{
    TModelPointDynArray ring{{-5, 2}, {9, 2}, {9, 3}, {-5, 3}};
    // Each side clips the result of the one before it.
    for (const THalfPlane &side : RectHalfPlanes({0, 10, 4, 0}))
        ring = ClipRing(ring, side);
    EXPECT_TRUE(Same(ring, {{0, 2}, {4, 2}, {4, 3}, {0, 3}}));
}
