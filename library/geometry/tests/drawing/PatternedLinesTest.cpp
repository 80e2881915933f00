/*
 * Checks two drawing helpers: one strokes a line of points with a dash pattern given in numbers,
 * the other turns runs of points into a path of Beziers. DrawnOnCanvas runs a lambda with a canvas
 * over a white image and returns the image, and Row and Column turn its pixels into text, so a
 * dash pattern can be compared as a string. The tests also look at what is left in the canvas
 * afterwards, its pen and its path.
 */
#include "library/geometry/drawing/PatternedLines.h"
#include "library/geometry/tests/drawing/DrawingTesting.h"

#include "platform/ui/drawing/Canvas.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The canvas is gone when this returns, so a test that needs its pen or path has to copy it inside
// the lambda.
QImage DrawnOnCanvas(const std::function<void(TCanvas &)> &draw)
{
    QImage image = WhiteImage();
    QPainter painter(&image);
    TCanvas canvas(painter);
    draw(canvas);
    painter.end();
    return image;
}

// The painted pixels of row y from x = 0 to 19 as a text: '#' painted, '.' white.
std::string Row(const QImage &image, int y, int width = 20)
{
    std::string row;
    for (int x = 0; x < width; ++x)
        row += IsWhite(image, x, y) ? '.' : '#';
    return row;
}

// Both ends are included: 2 to 12 gives 11 characters, whereas Row stops before its width.
std::string Column(const QImage &image, int x, int from, int to)
{
    std::string column;
    for (int y = from; y <= to; ++y)
        column += IsWhite(image, x, y) ? '.' : '#';
    return column;
}

} // namespace

TEST(ExDrawPolyline, DashesOrAPlainLineByThePatternAndTheScale)
{
    const std::vector<TPoint> line{{0, 5}, {20, 5}};
    struct Case { std::vector<double> pattern; double scale; const char *row; };
    // Dashes appear where each length times the scale reaches 2 pixels; otherwise the line is
    // plain. With {2, 2}, 2 × 0.99 = 1.98 falls short, while {1, 1} at scale 3 gives 3 and is
    // dashed. A single short length, such as the gap in {3, 1}, is enough for a plain line.
    const Case cases[] = {
        {{2, 2}, 1.0, "##..##..##..##..##.."},
        {{2, 2}, 0.99, "####################"},  // 1.98 pixels: plain
        {{3, 2}, 1.0, "###..###..###..###.."},
        {{3, 1}, 1.0, "####################"},  // a gap of 1 pixel: plain
        {{1, 1}, 3.0, "###...###...###...##"},
        {{}, 1.0, "####################"},
        {{2, 0}, 1.0, "####################"},
        {{-2, -2}, -1.0, "####################"},  // negative at any scale: plain
        {{2, 2}, 0.0, "####################"},
    };
    for (const Case &c : cases) {
        const QImage image = DrawnOnCanvas([&](TCanvas &canvas) {
            ExDrawPolyline(canvas, line, c.pattern, false, c.scale, false);
        });
        EXPECT_EQ(Row(image, 5), c.row) << c.pattern.size() << " at " << c.scale;
    }
}

TEST(ExDrawPolyline, AClosedSquareCarriesItsDashRoundTheCorner)
{
    const std::vector<TPoint> square{{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    const std::vector<double> pattern{4, 4};
    TPen before;
    // Dotted on purpose: the dashes must come from the pattern alone, each stroked solid, and the
    // pen must then get its own style back.
    before.Style = psDot;
    before.Color = Colors::clRed;
    TPen after;
    const QImage image = DrawnOnCanvas([&](TCanvas &canvas) {
        canvas.Pen = before;
        ExDrawPolyline(canvas, square, pattern, false, 1.0, true);
        after = canvas.Pen;
    });
    // A side is 10 long and a period 8, so the top takes 4 on, 4 off and 2 on. The 2 pixels left
    // of that dash go down the right side, followed by 4 off and 4 on, which again make 10.
    EXPECT_EQ(Row(image, 2, 14), "..####....###.");
    // The dash begun at x = 10 on the top side ends 2 pixels down the right side.
    EXPECT_EQ(Column(image, 12, 2, 12), "##....####.");
    EXPECT_EQ(after.Style, psDot) << "the pen comes back";
    EXPECT_EQ(image.pixel(3, 2), qRgb(255, 0, 0)) << "drawn solid in the pen's colour";
}

TEST(ExDrawPolyline, ManyDashesAreDrawnInSeveralCalls)
{
    // 150 dashes: more than the 64 of one call.
    QImage image = WhiteImage(600, 3);
    QPainter painter(&image);
    TCanvas canvas(painter);
    // At 4 pixels a period, 599 pixels hold 149 whole periods and a 150th dash begun at 596. The
    // middle point must not disturb the rhythm.
    const std::vector<TPoint> line{{0, 1}, {300, 1}, {599, 1}};
    ExDrawPolyline(canvas, line, std::vector<double>{2, 2}, true, 1.0, false);
    painter.end();
    int wrong = 0;
    // Pixels with x % 4 of 0 or 1 belong to a dash. A pixel is wrong when it is white there or
    // painted elsewhere, so gaps and extra dashes both count. The end pixel, 599, is left out.
    for (int x = 0; x < 599; ++x)
        wrong += IsWhite(image, x, 1) == (x % 4 < 2) ? 1 : 0;
    EXPECT_EQ(wrong, 0);

    // A single point has no segment to put a dash on, so nothing is painted.
    const std::vector<TPoint> one{{1, 1}};
    EXPECT_EQ(PaintedPixels(DrawnOnCanvas([&](TCanvas &c) {
                  ExDrawPolyline(c, one, std::vector<double>{2, 2}, false, 1, false);
              })),
              0);
}

TEST(ExDrawBezierPath, PartsBecomeClosedPathsOfBeziersAndLines)
{
    const std::vector<TPoint> points{{0, 0},  {10, 0},  {10, 10}, {0, 10},             // 4
                                     {20, 20}, {30, 20}, {30, 30}, {25, 35}, {20, 30}, {18, 25}};  // 6
    QPainterPath path;
    const QImage image = DrawnOnCanvas([&](TCanvas &canvas) {
        // The counts 4, 0 and 6 use up the ten points; the empty part in the middle adds nothing
        // to the path.
        EXPECT_TRUE(ExDrawBezierPath(canvas, points, std::vector<int>{4, 0, 6}, 3));
        path = canvas.Path();
    });
    EXPECT_EQ(PaintedPixels(image), 0) << "mode 3 leaves the path undrawn";
    using E = QPainterPath::ElementType;
    const std::vector<E> expected{
        E::MoveToElement, E::CurveToElement, E::CurveToDataElement, E::CurveToDataElement,
        E::LineToElement,  // 4 points: a move, one Bezier and a closing line
        E::MoveToElement, E::CurveToElement, E::CurveToDataElement, E::CurveToDataElement,
        E::CurveToElement, E::CurveToDataElement, E::CurveToDataElement,  // 6: two Beziers
    };
    ASSERT_EQ(path.elementCount(), int(expected.size()));
    for (int i = 0; i < path.elementCount(); ++i)
        EXPECT_EQ(path.elementAt(i).type, expected[std::size_t(i)]) << i;
    // Element 4 is the line that closes the first part: its four points are used up by the move
    // and one Bezier.
    EXPECT_EQ(QPointF(path.elementAt(4)), QPointF(0, 0));
    // The part of six has a start, three points for the first Bezier and two left over. The start
    // (20, 20) stands in as the missing third point and so closes the part.
    EXPECT_EQ(QPointF(path.elementAt(11)), QPointF(20, 20)) << "the second Bezier ends at the start";
}

TEST(ExDrawBezierPath, ModesAndBadCounts)
{
    const std::vector<TPoint> square{{5, 5}, {30, 5}, {30, 30}, {5, 30}, {5, 5}};
    // The brush is red and the outline black, so the colours show which step ran: mode 1 strokes,
    // mode 2 fills and mode 0 does both. The flag expected is the helper's return value.
    auto drawn = [&](int mode, const std::vector<int> &counts, bool expected) {
        return DrawnOnCanvas([&](TCanvas &canvas) {
            canvas.BrushColor = Colors::clRed;
            EXPECT_EQ(ExDrawBezierPath(canvas, square, counts, mode), expected) << mode;
        });
    };
    // Five points: a Bezier from the first four, then straight back to the start.
    const QImage stroked = drawn(1, {5}, true);
    const QImage filled = drawn(2, {5}, true);
    const QImage both = drawn(0, {5}, true);
    EXPECT_EQ(PixelsOf(stroked, qRgb(255, 0, 0)), 0);
    EXPECT_GT(PaintedPixels(stroked), 0);
    EXPECT_GT(PixelsOf(filled, qRgb(255, 0, 0)), 0);
    EXPECT_EQ(PixelsOf(filled, qRgb(0, 0, 0)), 0);
    EXPECT_GT(PixelsOf(both, qRgb(255, 0, 0)), 0);
    EXPECT_GT(PixelsOf(both, qRgb(0, 0, 0)), 0);
    // 3 + 3 = 6 exceeds the five points. The call is refused as a whole: even the first part,
    // which would fit, is not drawn.
    EXPECT_EQ(PaintedPixels(drawn(0, {3, 3}, false)), 0) << "more points counted than given";
}
