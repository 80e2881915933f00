/*
 * Checks the built-in world map in two ways: its lists are read directly, and its drawing is
 * judged by counting pixels of single colours in a small image. The stub projections stand for the
 * plain case, for one that raises near the poles and for one whose image has no width.
 */
#include "library/geometry/worldmap/WorldMap.h"
#include "library/geometry/worldmap/WorldMapDrawing.h"

#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/projections/Projection.h"
#include "library/geometry/tests/drawing/DrawingTesting.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Longitude and latitude as they are.
class PlainProjection : public TProjection
{
};

// Raises for any point beyond 60 degrees of latitude.
class NoPolesProjection : public TProjection
{
public:
    // One point beyond the limit fails the whole call, and the points before it are already
    // written by then.
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override
    {
        for (int i = 0; i < count; ++i) {
            if (std::abs(src[i].Y) > 60)
                throw EProjectionError(QStringLiteral("полюс"));
            dst[i] = src[i];
        }
    }
    // A fixed answer that does not go through Project, which would raise for the corners at the
    // poles.
    TModelRect ProjectRect(const TModelRect &) const override { return WorldExtent; }
};

// Squeezes the world into one vertical line.
class FlatProjection : public TProjection
{
public:
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override
    {
        for (int i = 0; i < count; ++i)
            dst[i] = ModelPoint(0, src[i].Y);
    }
    // Left equals right, so no horizontal scale can be formed from this rectangle.
    TModelRect ProjectRect(const TModelRect &) const override { return {0, 90, 0, -90}; }
};

QImage Drawn(const TProjection *Projection)
{
    QImage image = WhiteImage(360, 180);
    // On a black ground a pixel that DrawWorldMap leaves untouched is missing from the count of
    // the window colour.
    image.fill(Qt::black);
    QPainter painter(&image);
    TCanvas canvas(painter);
    DrawWorldMap(GetWorldMap(), canvas, TRect{0, 0, 360, 180}, Projection);
    painter.end();
    return image;
}

int Count(const QImage &Image, TColor Color)
{
    return PixelsOf(Image, ColorToQColor(Color).rgb());
}

} // namespace

TEST(WorldMap, TheBuiltInBlobReadsIntoItsLists)
{
    const TWorldMap &map = GetWorldMap();
    EXPECT_GE(map.Polygons.size(), 40u);
    ASSERT_EQ(map.PolygonColors.size(), map.Polygons.size());
    // Equal sets mean that each of the six colour indices is used and no other occurs.
    EXPECT_EQ(std::set<int>(map.PolygonColors.begin(), map.PolygonColors.end()),
              (std::set<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(map.MajorLines.size(), 486u);
    ASSERT_EQ(map.MinorLines.size(), 864u);
    std::set<double> majorMeridians, minorParallels;
    for (const auto &line : map.MajorLines) {
        // The cast to a reference throws for a line of another class, which fails the test.
        const auto &shape = dynamic_cast<TShapeMultipart &>(*line);
        ASSERT_EQ(shape.GetShapeType(), 3);
        ASSERT_EQ(shape.Parts().size(), 1u);
        ASSERT_EQ(shape.Parts()[0].size(), 2u);
        const TModelPoint a = shape.GetPoint(0, 0), b = shape.GetPoint(0, 1);
        // Equal X at both ends marks a meridian; parallels are passed over.
        if (a.X == b.X)
            majorMeridians.insert(a.X);
    }
    for (const auto &line : map.MinorLines) {
        const auto &shape = dynamic_cast<TShapeMultipart &>(*line);
        if (shape.GetPoint(0, 0).Y == shape.GetPoint(0, 1).Y)
            minorParallels.insert(shape.GetPoint(0, 0).Y);
    }
    // The sets compare doubles exactly, and the last meridian is stored as 179.9999, not 180.
    EXPECT_EQ(majorMeridians, (std::set<double>{-180, -150, -120, -90, -60, -30, 0, 30, 60, 90,
                                                120, 150, 179.9999}));
    // Multiples of 30 are absent from the minor parallels.
    EXPECT_EQ(minorParallels,
              (std::set<double>{-80, -70, -50, -40, -20, -10, 10, 20, 40, 50, 70, 80}));
    EXPECT_EQ(&GetWorldMap(), &map);
}

TEST(WorldMap, WithoutAProjectionOnlyTheWindowColourIsDrawn)
{
    EXPECT_EQ(Count(Drawn(nullptr), Colors::clWindow), 360 * 180);
    FlatProjection flat;
    EXPECT_EQ(Count(Drawn(&flat), Colors::clWindow), 360 * 180);
}

TEST(WorldMap, LandCoversTheGraticule)
{
    PlainProjection plain;
    // One pixel is one degree here: column x shows longitude x − 180, so 200 is 20 degrees east
    // and 20 is 160 degrees west, and row 90 is the equator.
    const QImage image = Drawn(&plain);
    EXPECT_GT(Count(image, Colors::clSilver), 1000);
    EXPECT_GT(Count(image, Colors::clRed), 1000);   // Eurasia
    EXPECT_GT(Count(image, Colors::clYellow), 500); // Africa
    // The equator crosses Africa at about 20 degrees east: land colour, not a grid line.
    EXPECT_EQ(image.pixel(200, 90), ColorToQColor(Colors::clYellow).rgb());
    // The equator over the Pacific is a major grid line.
    EXPECT_EQ(image.pixel(20, 90), ColorToQColor(Colors::clGray).rgb());
}

TEST(WorldMap, AProjectionFailingNearThePolesStillDrawsTheRest)
{
    NoPolesProjection noPoles;
    const QImage image = Drawn(&noPoles);
    EXPECT_GT(Count(image, Colors::clYellow), 500);
    // A count of zero means that not even the part within 60 degrees is drawn.
    EXPECT_EQ(Count(image, 0x404040), 0); // Antarctica reaches the pole
}
