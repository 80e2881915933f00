/*
 * Checks the adjust handles of polylines and polygons: where they sit, what their hints say, and
 * what dragging or deleting them does to the points. A part of n points has 2n + 1 handles,
 * numbered on from the part before. Within a part handle 2i is vertex i, handle 2i + 1 inserts a
 * point after it, and the last one inserts before the first vertex. Further tests cover
 * protection, segment setters and snaps, which work on the same parts.
 */
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/snaps/Snapper.h"
#include "library/geometry/tests/drawing/DrawingTesting.h"
#include "library/geometry/tests/figures/FigureTesting.h"
#include "library/geometry/tests/figures/records/PointComparison.h"
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

using ::testing::ElementsAre;

namespace {

// Model (x, y) is device (x, 40 - y); the 5-pixel tolerance puts the end handles 11 units out.
TPaintFlatTransformator UnitTransformator()
{
    return TPaintFlatTransformator{TRect{0, 0, 40, 40}, {0, 40}, 1, 1, 0};
}

std::unique_ptr<TShapePolyline> Polyline(const TModelPointDynMatrix &Parts)
{
    return TShapeMultipart::CreateFromParts<TShapePolyline>(Parts);
}

std::unique_ptr<TShapePolygon> Polygon(const TModelPointDynMatrix &Parts)
{
    return TShapeMultipart::CreateFromParts<TShapePolygon>(Parts);
}

// Commits a drag in one call: stage 0 changes the shape, while stage 2, used further down, leaves
// the points alone. Without a canvas and a transformator nothing is drawn.
void Drag(TShapeMultipart &Shape, int Index, const TModelPoint &To)
{
    Shape.TrackAdjustPoint(Index, Shape.GetAdjustPoint(Index, nullptr), To, 0, nullptr, nullptr);
}

} // namespace

TEST(MultipartHandles, PolylineHandlesSitOnVerticesMiddlesAndBeyondTheEnds)
{
    auto line = Polyline({{{0, 0}, {10, 0}, {10, 10}}});
    auto transformator = UnitTransformator();
    ASSERT_EQ(line->GetAdjustPointCount(), 7);
    struct Expected
    {
        TModelPoint point;
        int kind;
        bool vertex;
    };
    // Kind 2 marks the end vertices, 0 the inner vertex and 4 the insertions. The last two entries
    // continue the end segments outwards by 11: 10 + 11 = 21 in Y, and 0 - 11 = -11 in X.
    const Expected expected[] = {{{0, 0}, 2, true},  {{5, 0}, 4, false},  {{10, 0}, 0, true},
                                 {{10, 5}, 4, false}, {{10, 10}, 2, true}, {{10, 21}, 4, false},
                                 {{-11, 0}, 4, false}};
    for (int i = 0; i < 7; ++i) {
        const TAdjustPoint handle = line->GetAdjustPoint(i, &transformator);
        EXPECT_EQ(handle.Point, expected[i].point) << i;
        EXPECT_EQ(handle.Kind, expected[i].kind) << i;
        EXPECT_EQ(handle.Enabled != 0, expected[i].vertex) << i;
    }
    // Without a transformator the end insertions lie on the end vertices.
    EXPECT_EQ(line->GetAdjustPoint(5, nullptr).Point, ModelPoint(10, 10));
    EXPECT_EQ(line->GetAdjustPoint(6, nullptr).Point, ModelPoint(0, 0));
    // Nor do they move beside a zero-length end segment.
    auto stub = Polyline({{{0, 0}, {0, 0}, {5, 5}}});
    // Two equal points give no direction to move along, so the handle stays on the vertex.
    EXPECT_EQ(stub->GetAdjustPoint(6, &transformator).Point, ModelPoint(0, 0));
    // For an open line this count covers the two ends, not the three vertices; point 1 is the last
    // vertex.
    EXPECT_EQ(line->GetPointCount(), 2);
    EXPECT_EQ(line->GetPoint(1), ModelPoint(10, 10));
}

TEST(MultipartHandles, PolygonClosesAndHidesTheHandleBeforeTheFirstVertex)
{
    auto ring = Polygon({{{0, 0}, {0, 4}, {4, 4}, {4, 0}}});
    ASSERT_EQ(ring->GetAdjustPointCount(), 9);
    // Handle 7 follows the last vertex and lies in the middle of the closing segment from (4, 0)
    // to (0, 0).
    EXPECT_EQ(ring->GetAdjustPoint(7, nullptr).Point, ModelPoint(2, 0));
    EXPECT_EQ(ring->GetAdjustPoint(0, nullptr).Kind, 0);
    // A closed ring has no place before its first vertex. The handle keeps its number, so the
    // numbering stays the same as for lines, but its X lies far outside any drawing.
    const TAdjustPoint hidden = ring->GetAdjustPoint(8, nullptr);
    EXPECT_EQ(hidden.Kind, 5);
    EXPECT_EQ(hidden.Point.X, 1.7e308);
    EXPECT_EQ(ring->GetPointCount(), 0);
}

TEST(MultipartHandles, HintsNameThePointsAndThePart)
{
    auto line = Polyline({{{0, 0}, {1, 0}, {2, 0}}});
    // Hints count points from 1, so handle 2, which is vertex 1, is called point 2.
    EXPECT_EQ(line->GetAdjustPointHint(2, 0), "Перемещение точки $ic2$i0");
    EXPECT_EQ(line->GetAdjustPointHint(1, 0), "Добавление новой точки\r\nмежду точками $ic1$i0 и $ic2$i0");
    EXPECT_EQ(line->GetAdjustPointHint(5, 0), "Добавление новой точки\r\nпосле последней точки");
    EXPECT_EQ(line->GetAdjustPointHint(6, 0), "Добавление новой точки\r\nперед первой точкой");
    // Handles 0 to 6 exist; a number past them gives an empty hint.
    EXPECT_EQ(line->GetAdjustPointHint(7, 0), "");

    auto two = Polyline({{{0, 0}, {1, 0}}, {{5, 5}, {6, 6}}});
    // The first part takes handles 0 to 4, so 5 is the first vertex of the second part. With more
    // than one part the hint names the part too.
    EXPECT_EQ(two->GetAdjustPointHint(5, 0), "Перемещение точки $ic1$i0 в контуре $ic2$i0");
    int part, index;
    bool insertion;
    // 9 - 5 = 4 is the last handle of a two-point part: an insertion before the first vertex,
    // reported as index -1.
    two->DecodeAdjustIndex(9, part, insertion, index);
    EXPECT_EQ(std::make_tuple(part, insertion, index), std::make_tuple(1, true, -1));
    // One past the last handle: part and index both come back as -1.
    two->DecodeAdjustIndex(10, part, insertion, index);
    EXPECT_EQ(std::make_tuple(part, index), std::make_tuple(-1, -1));
}

TEST(MultipartHandles, DraggingInsertsOrMovesPoints)
{
    const TModelPoint a{0, 0}, b{1, 0}, c{2, 0}, x{7, 7};
    auto line = Polyline({{a, b, c}});
    Drag(*line, 1, x);
    EXPECT_THAT(line->GetPartPoints(0), ElementsAre(a, x, b, c));
    line = Polyline({{a, b, c}});
    Drag(*line, 6, x);
    EXPECT_THAT(line->GetPartPoints(0), ElementsAre(x, a, b, c));
    line = Polyline({{a, b, c}});
    Drag(*line, 2, x);
    EXPECT_THAT(line->GetPartPoints(0), ElementsAre(a, x, c));
    // Stage 2 gives feedback without storing anything, so the vertex stays at x.
    line->TrackAdjustPoint(2, line->GetAdjustPoint(2, nullptr), a, 2, nullptr, nullptr);
    EXPECT_EQ(line->GetPoint(0, 1), x);
}

TEST(MultipartHandles, FeedbackLinesInvertAndDrawingTwiceErasesThem)
{
    auto line = Polyline({{{5, 30}, {30, 30}}});
    auto transformator = UnitTransformator();
    QImage image = WhiteImage();
    QPainter painter(&image);
    TCanvas canvas(painter);
    // Vertex 1 of the two-point line dragged from (30, 30) to (30, 5): a line from vertex 0
    // to each position.
    line->TrackAdjustPoint(2, line->GetAdjustPoint(2, &transformator), {30, 5}, 2, &canvas,
                           &transformator);
    painter.end();
    // On the device vertex 0 is (5, 10), the old position (30, 10) and the new one (30, 35). The
    // first line runs along y = 10; the second falls one pixel per column and at x = 17 has
    // reached y = 22.
    EXPECT_FALSE(IsWhite(image, 17, 10));
    EXPECT_FALSE(IsWhite(image, 17, 22));
    // No line joins the old and the new position of the vertex.
    EXPECT_TRUE(IsWhite(image, 30, 20));
    painter.begin(&image);
    // The same call inverts the same pixels again, which brings back the white image. A caller has
    // to repeat the exact arguments to erase the feedback.
    line->TrackAdjustPoint(2, line->GetAdjustPoint(2, &transformator), {30, 5}, 2, &canvas,
                           &transformator);
    painter.end();
    EXPECT_EQ(PaintedPixels(image), 0);
    EXPECT_EQ(line->GetPoint(0, 1), ModelPoint(30, 30));
}

TEST(MultipartHandles, DeletionRemovesVerticesAndPartsTooSmall)
{
    auto ring = Polygon({{{0, 0}, {0, 4}, {4, 4}, {4, 0}}});
    const int indices[] = {0, 2, 1, 99, -1};
    // The second argument is the last index of the array, not its length. Handles 0 and 2 are
    // vertices 0 and 1; the insertion handle 1 and the numbers out of range are skipped. Two
    // vertices remain, too few for a polygon, so the part goes.
    EXPECT_TRUE(ring->DeleteAdjustPoints(indices, 4));
    EXPECT_EQ(ring->GetPartCount(), 0);

    auto line = Polyline({{{0, 0}, {1, 0}, {2, 0}}, {{5, 5}}});
    const int insertions[] = {1, 3};
    // Both handles are insertions, so there is nothing to delete and the result is false.
    EXPECT_FALSE(line->DeleteAdjustPoints(insertions, 1));
    const int middle[] = {2};
    EXPECT_TRUE(line->DeleteAdjustPoints(middle, 0));
    // The second part of one point goes as well.
    ASSERT_EQ(line->GetPartCount(), 1);
    EXPECT_THAT(line->GetPartPoints(0), ElementsAre(ModelPoint(0, 0), ModelPoint(2, 0)));
}

TEST(MultipartHandles, ProtectedShapesOfferNoHandlesAndRefuseEdits)
{
    auto line = Polyline({{{0, 0}, {1, 0}, {2, 0}}});
    line->SetProtected(true);
    // With no handles to show, the edits below still raise when called directly with a handle
    // number.
    EXPECT_EQ(line->GetAdjustPointCount(), 0);
    const int indices[] = {0};
    EXPECT_EQ(MessageOf([&] { line->DeleteAdjustPoints(indices, 0); }),
              "Фигура защищена от изменений");
    EXPECT_EQ(MessageOf([&] { Drag(*line, 0, {5, 5}); }), "Фигура защищена от изменений");
}

TEST(MultipartHandles, OnePointPartsHaveAMiddleVertexHandle)
{
    auto line = Polyline({{{3, 3}}});
    ASSERT_EQ(line->GetAdjustPointCount(), 3);
    // The vertex handle is hidden here, and the handle after it is shown as a vertex instead.
    EXPECT_EQ(line->GetAdjustPoint(0, nullptr).Kind, 5);
    EXPECT_EQ(line->GetAdjustPoint(1, nullptr).Kind, 0);
    EXPECT_EQ(line->GetAdjustPoint(1, nullptr).Enabled, 1);
    // Though it looks like a vertex, handle 1 still inserts: the part grows from one point to two.
    Drag(*line, 1, {4, 4});
    EXPECT_EQ(line->GetPartPointCount(0), 2);
}

TEST(MultipartHandles, SegmentSettersTurnAndStretch)
{
    using std::numbers::pi;
    auto line = Polyline({{{0, 0}, {1, 0}, {1, 1}}});
    // The turn is measured from the direction of the segment before. The line already turns left
    // by a quarter, so point 2 stays at (1, 1).
    line->SetSegmentTurn(0, 1, pi / 2);
    EXPECT_NEAR(line->GetPoint(0, 2).X, 1, 1e-12);
    EXPECT_NEAR(line->GetPoint(0, 2).Y, 1, 1e-12);
    // A right turn swings point 2 around point 1 to (1, -1) and keeps the length of 1.
    line->SetSegmentTurn(0, 1, -pi / 2);
    EXPECT_NEAR(line->GetPoint(0, 2).X, 1, 1e-12);
    EXPECT_NEAR(line->GetPoint(0, 2).Y, -1, 1e-12);
    line->SetSegmentLength(0, 0, 3);
    EXPECT_NEAR(line->GetPoint(0, 1).X, 3, 1e-12);
    // The first segment has no segment before it, so its turn counts from the X axis: (3, 0) moves
    // up to a Y of 3.
    line->SetSegmentTurn(0, 0, pi / 2);
    EXPECT_NEAR(line->GetPoint(0, 1).Y, 3, 1e-12);
    EXPECT_NEAR(line->GetSegmentDirection(0, 0), pi / 2, 1e-12);

    auto shortLine = Polyline({{{0, 0}}});
    // A single point has no segment, so the setter raises instead of reaching for a second point.
    EXPECT_EQ(MessageOf([&] { shortLine->SetSegmentLength(0, 0, 1); }),
              "Недопустимый номер точки");
}

TEST(MultipartHandles, SnapsFollowTheSegmentsAndTheClosingOne)
{
    struct Case
    {
        bool closed;
        int points;
        int segments;
    };
    // Three points give two segments, and a third when closed. A closed part of two points gives
    // one, as its closing segment would run back over the first.
    for (const Case c : {Case{false, 3, 2}, Case{true, 3, 3}, Case{true, 2, 1}}) {
        TModelPointDynArray points;
        for (int i = 0; i < c.points; ++i)
            points.push_back(ModelPoint(i, i * i));
        std::unique_ptr<TShapeMultipart> shape;
        if (c.closed)
            shape = Polygon({points});
        else
            shape = Polyline({points});
        TSnapper snapper;
        shape->AddSnaps(snapper, 7);
        EXPECT_EQ(int(snapper.Segments.size()), c.segments) << c.closed << " " << c.points;
    }
}
