/*
 * Exercises single-point figures in their plain, measured and three-dimensional kinds: stored
 * bytes, type answers, setters, protection and dragging by the handle. Tests of undo and reports
 * attach a RecordingFigureOwner, and the others build points without an owner. The last test draws
 * tracking marks into a real image and counts the changed pixels.
 */
#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/tests/drawing/DrawingTesting.h"
#include "library/geometry/tests/figures/FigureTesting.h"
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(PointShapes, ByteImagesPutTheMeasureBeforeTheHeight)
{
    const QByteArray head = Int32Bytes(1) + FigurePartBytes();
    const QByteArray point = DoubleBytes(1.5) + DoubleBytes(-2);
    TShapePoint plain(ModelPoint(1.5, -2));
    TShapePointM measured(ModelPoint(1.5, -2), 7);
    TShapePointZ raised(ModelPoint(1.5, -2), 9, 7); // height, then measure
    EXPECT_EQ(StreamBytes(plain), head + point);
    EXPECT_EQ(StreamBytes(measured), head + point + DoubleBytes(7));
    EXPECT_EQ(StreamBytes(raised), head + point + DoubleBytes(7) + DoubleBytes(9));
    // The head takes 12 bytes and the two coordinates 16, which makes 28; a measure and a height
    // add 8 each, which makes 44.
    EXPECT_EQ(StreamBytes(plain).size(), 28);
    EXPECT_EQ(StreamBytes(raised).size(), 44);

    TShapePointZ read(ModelPoint(0, 0), 0, 0);
    TMemoryStream stream(head + point + DoubleBytes(7) + DoubleBytes(9));
    read.LoadFromStream(stream);
    EXPECT_EQ(read.Point().X, 1.5);
    EXPECT_EQ(read.M(), 7);
    EXPECT_EQ(read.Z(), 9);
}

TEST(PointShapes, KindsAnswerTheirCodesAndNames)
{
    struct Case { TShapeFigure *shape; int code; const char *name; bool m, z; };
    TShapePoint plain(nullptr);
    TShapePointM measured(nullptr);
    TShapePointZ raised(nullptr);
    // The three-dimensional kind answers true for both HasM and HasZ, so HasM alone doesn't tell
    // it from the measured kind. All three share the base code 1.
    const Case cases[] = {{&plain, 1, "Точка", false, false},
                          {&measured, 21, "Точка с мерой", true, false},
                          {&raised, 11, "Точка трёхмерная", true, true}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.shape->GetShapeType(), c.code);
        EXPECT_EQ(c.shape->GetTypeName(), c.name);
        EXPECT_EQ(c.shape->HasM(), c.m) << c.code;
        EXPECT_EQ(c.shape->HasZ(), c.z) << c.code;
        EXPECT_EQ(c.shape->GetBaseShapeType(), 1);
    }
}

TEST(PointShapes, SettersRecordUndoAndRollBack)
{
    RecordingFigureOwner owner;
    TShapePointZ point(&owner);
    point.SetPoint({1e-14, 0}); // within the tolerance: nothing
    EXPECT_TRUE(owner.manager.UndoBlocks.empty());
    EXPECT_TRUE(owner.reports.empty());

    RunAndRollBack(point, [&] {
        // The height comes first and the measure second, so the rollback has to restore three
        // values from one call.
        point.SetPointZM({1, 2}, 3, 4);
        EXPECT_EQ(point.Z(), 3);
        EXPECT_EQ(point.M(), 4);
    });
    EXPECT_EQ(point.Point().X, 0);
    EXPECT_EQ(point.Z(), 0);
    EXPECT_EQ(point.M(), 0);

    point.SetM(-0.5);
    point.SetZ(0.25);
    // Only the two setters below the rollback are counted, so RunAndRollBack must have left no
    // block of its own in the list.
    ASSERT_EQ(owner.manager.UndoBlocks.size(), 2u);
    EXPECT_EQ(owner.manager.UndoBlocks[0]->Name(), "Изменение меры фигуры");
    EXPECT_EQ(owner.manager.UndoBlocks[1]->Name(), "Изменение z-координаты фигуры");
}

TEST(PointShapes, NotANumberMeasureIsAlwaysAChange)
{
    RecordingFigureOwner owner;
    TShapePointM point(&owner);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    point.SetM(nan);
    // NaN is unequal even to itself, so a comparison with the stored value can't recognise it as
    // unchanged, and setting it again reports again.
    point.SetM(nan);
    EXPECT_EQ(owner.reports.size(), 2u);
    EXPECT_TRUE(std::isnan(point.M()));
}

TEST(PointShapes, ProtectedPointsRefuseEveryChange)
{
    TShapePointZ point(ModelPoint(1, 1), 2, 3);
    point.SetProtected(true);
    // Tracking is refused even at stage 1, which wouldn't move an unprotected point, so the
    // protection check comes before the stage is looked at.
    const std::function<void()> changes[] = {
        [&] { point.SetPoint({5, 5}); },
        [&] { point.SetM(9); },
        [&] { point.SetZ(9); },
        [&] { point.Offset(1, 1); },
        [&] { point.MoveAdjustPoint(0, {5, 5}, nullptr); },
        [&] { point.TrackAdjustPoint(0, point.GetAdjustPoint(0, nullptr), {5, 5}, 1, nullptr, nullptr); },
    };
    for (const auto &change : changes)
        EXPECT_EQ(MessageOf(change), "Фигура защищена от изменений");
    EXPECT_EQ(point.Point().X, 1);
    EXPECT_EQ(point.M(), 3);
    // A protected point offers no handles, but asking for handle 0 still gives its position, which
    // the tracking call above relies on.
    EXPECT_EQ(point.GetAdjustPointCount(), 0);
    EXPECT_EQ(point.GetAdjustPoint(0, nullptr).Point.X, 1);
}

TEST(PointShapes, TrackingMovesOnStagesZeroAndThree)
{
    TShapePoint point(ModelPoint(0, 0));
    // These stages must leave the coordinates alone. With a null canvas there is also nowhere to
    // draw marks.
    for (int stage : {1, 2, 4, 5})
        point.TrackAdjustPoint(0, point.GetAdjustPoint(0, nullptr), {9, 9}, stage, nullptr, nullptr);
    EXPECT_EQ(point.Point().X, 0);
    point.TrackAdjustPoint(0, point.GetAdjustPoint(0, nullptr), {3, 4}, 3, nullptr, nullptr);
    EXPECT_EQ(point.Point().X, 3);
    point.MoveAdjustPoint(0, {6, 7}, nullptr);
    EXPECT_EQ(point.Point().Y, 7);
    // From (6, 7) to (9, 11) the differences are 3 and 4, so the distance is 5.
    EXPECT_EQ(point.GetDistance({9, 11}, 0), 5);
}

TEST(PointShapes, TrackingMarksInvertAndDrawingTwiceRemovesThem)
{
    // With the origin at (0, 40) and a scale of 1, device Y is 40 minus model Y. The drag target
    // (25, 15) therefore lands on device (25, 25).
    TPaintFlatTransformator transformator{TRect{0, 0, 40, 40}, {0, 40}, 1, 1, 0};
    TShapePoint point(ModelPoint(10, 30)); // device (10, 10)
    QImage image = WhiteImage();
    QPainter painter(&image);
    TCanvas canvas(painter);
    const TAdjustPoint handle = point.GetAdjustPoint(0, &transformator);
    point.TrackAdjustPoint(0, handle, {25, 15}, 2, &canvas, &transformator);
    // The painter has to end before the pixels are read, so that its drawing is finished.
    painter.end();
    // Two crosses of two 9-pixel strokes; each centre is inverted twice.
    EXPECT_FALSE(IsWhite(image, 10, 8));
    EXPECT_FALSE(IsWhite(image, 27, 25));
    EXPECT_TRUE(IsWhite(image, 10, 10));
    // Each cross covers 9 + 9 pixels, less the centre counted in both strokes, which turns back to
    // white: 18 - 2 = 16.
    EXPECT_EQ(PaintedPixels(image), 2 * 16);
    // The canvas is bound to this painter, so restarting the painter lets the same canvas draw
    // again. Inverting the same pixels a second time restores the white image, which works only
    // with the same handle and target.
    painter.begin(&image);
    point.TrackAdjustPoint(0, handle, {25, 15}, 2, &canvas, &transformator);
    painter.end();
    EXPECT_EQ(PaintedPixels(image), 0);
    // Stage 2 only draws marks; the point itself has not moved.
    EXPECT_EQ(point.Point().X, 10);
}
