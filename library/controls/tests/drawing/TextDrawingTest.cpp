/*
 * Renders text onto small in-memory images and compares the bounding rectangle of the matching
 * pixels with the drawing point and the measured block size. Because glyph ink does not fill its
 * block exactly, the drawing checks allow a few pixels of slack, while pure measurements are
 * compared almost exactly. Fixture tests share one image, painter and canvas, so canvas settings
 * persist between draws within a test.
 */
#include "library/controls/drawing/TextDrawing.h"
#include "platform/ui/drawing/Canvas.h"

#include "library/controls/tests/PaintingHelpers.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Measuring and drawing use this same face, so their sizes can be compared; the font must be
// installed, which the last test asserts.
const TTextFace Face{QStringLiteral("DejaVu Sans"), 0};
constexpr double Size = 14;

// Draws on a fresh 300 x 200 white image through a canvas with black text and a transparent
// background, unless the test set up the canvas otherwise.
class TextDrawing : public ::testing::Test
{
protected:
    TextDrawing() : image(WhiteImage(300, 200)), painter(&image), canvas(painter)
    {
        canvas.FontColor = Colors::clBlack;
        canvas.BackgroundMode = bkTransparent;
    }

    // Wipes the image first, so the returned bounds belong to this draw alone. Canvas settings are
    // not reset. Text without ink gives an empty rectangle.
    QRect Draw(const QString &text, QPointF point, int placement, double angle = 0, const TTextEffects &effects = {},
               double slant = 0, double heightScale = 1, bool mirror = false)
    {
        image.fill(Qt::white);
        DrawRotatedTextDC(canvas, point, text, Face, Size, angle, placement, effects, slant, heightScale, mirror);
        return InkBounds(image);
    }

    // Declaration order matters: the painter opens on the image and the canvas wraps the painter,
    // and destruction runs in reverse, so the painter ends while its image still exists.
    QImage image;
    QPainter painter;
    TCanvas canvas;
};

} // namespace

TEST(TextBlocks, MeasureLinesAndScaleWithSize)
{
    // Empty text has no height either; it does not count as one blank line.
    EXPECT_EQ(MeasureTextBlock(QString(), Face, Size).Width, 0);
    EXPECT_EQ(MeasureTextBlock(QString(), Face, Size).Height, 0);
    const TTextBlockSize one = MeasureTextBlock(QStringLiteral("AB"), Face, Size);
    // "\r\n" is a single break: two lines give twice the height, and the width is that of the
    // wider line, "AB".
    const TTextBlockSize two = MeasureTextBlock(QStringLiteral("AB\r\nC"), Face, Size);
    EXPECT_DOUBLE_EQ(two.Width, one.Width);
    EXPECT_DOUBLE_EQ(two.Height, 2 * one.Height);
    EXPECT_DOUBLE_EQ(one.Height, TextBlockHeight(QStringLiteral("M"), Face, Size));
    EXPECT_NEAR(MeasureTextBlock(QStringLiteral("AB"), Face, 2 * Size).Width, 2 * one.Width, 1e-9);
    // A negative size measures like its absolute value.
    EXPECT_DOUBLE_EQ(MeasureTextBlock(QStringLiteral("AB"), Face, -Size).Width, one.Width);
}

TEST_F(TextDrawing, PlacementsAroundThePoint)
{
    const QPointF point(150, 100);
    // The placement number says where the block lies relative to the point: 4 centres it, 8 puts
    // it below and to the right, 0 above and to the left.
    const QRect centred = Draw(QStringLiteral("Text"), point, 4);
    ASSERT_FALSE(centred.isEmpty());
    EXPECT_NEAR(centred.center().x(), point.x(), 3);
    EXPECT_NEAR(centred.center().y(), point.y(), 4);

    const QRect belowRight = Draw(QStringLiteral("Text"), point, 8);
    EXPECT_GE(belowRight.left(), point.x() - 1);
    EXPECT_GE(belowRight.top(), point.y() - 1);

    const QRect aboveLeft = Draw(QStringLiteral("Text"), point, 0);
    EXPECT_LE(aboveLeft.right(), point.x() + 1);
    EXPECT_LE(aboveLeft.bottom(), point.y() + 1);

    EXPECT_TRUE(Draw(QStringLiteral("  "), point, 4).isEmpty());
}

TEST_F(TextDrawing, SecondLineFollowsTheTextsDownwardDirection)
{
    const double lineHeight = TextBlockHeight(QStringLiteral("M"), Face, Size);
    const QPointF point(150, 100);
    const QRect one = Draw(QStringLiteral("M"), point, 8, std::numbers::pi / 2);
    // A lone "\r" breaks the line too. The angle is in radians.
    const QRect two = Draw(QStringLiteral("M\rM"), point, 8, std::numbers::pi / 2);
    // Turned a quarter left, the text's "down" is the device's right.
    EXPECT_NEAR(two.right() - one.right(), lineHeight, 2);
    // Both lines are equally long, so the second one does not extend the ink along the reading
    // direction.
    EXPECT_NEAR(two.top(), one.top(), 1);
}

TEST_F(TextDrawing, OpaqueBackgroundFillsTheBlock)
{
    canvas.BackgroundMode = bkOpaque;
    canvas.BackgroundColor = Colors::clRed;
    image.fill(Qt::white);
    DrawRotatedTextDC(canvas, QPointF(100, 100), QStringLiteral("Box"), Face, Size, 0, 8, {}, 0, 1, false);
    const TTextBlockSize block = MeasureTextBlock(QStringLiteral("Box"), Face, Size);
    // The black glyphs lie inside the fill, so the bounds of the red pixels are those of the whole
    // block.
    const QRect red = PixelsBounds(image, IsReddish);
    EXPECT_NEAR(red.left(), 100, 1);
    EXPECT_NEAR(red.top(), 100, 1);
    EXPECT_NEAR(red.width(), block.Width, 2);
    EXPECT_NEAR(red.height(), block.Height, 2);
    // Drawing must leave the canvas's background mode as it found it.
    EXPECT_EQ(canvas.BackgroundMode, bkOpaque);
}

TEST_F(TextDrawing, HaloAndOutlineSurroundTheGlyphs)
{
    TTextEffects halo;
    halo.Halo = true;
    const QRect plain = Draw(QStringLiteral("Halo"), QPointF(100, 100), 8);
    Draw(QStringLiteral("Halo"), QPointF(100, 100), 8, 0, halo);
    // Yellow is the halo's colour when the effects name none; it must reach past the plain glyphs
    // on both sides.
    const QRect yellow = PixelsBounds(image, [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 80; });
    ASSERT_FALSE(yellow.isEmpty());
    EXPECT_LT(yellow.left(), plain.left());
    EXPECT_GT(yellow.right(), plain.right());

    TTextEffects outline;
    outline.OutlineWidth = 1;
    outline.OutlineOnly = true;
    Draw(QStringLiteral("Halo"), QPointF(100, 100), 8, 0, outline);
    EXPECT_FALSE(PixelsBounds(image, [](QColor c) { return c.blue() > 200 && c.red() < 80; }).isEmpty());
    EXPECT_TRUE(PixelsBounds(image, [](QColor c) { return c.lightness() < 40; }).isEmpty()); // no black text
}

TEST_F(TextDrawing, ParallelogramVariantMatchesStraightTextAndMirrors)
{
    const QPointF point(150, 100);
    const QRect straight = Draw(QStringLiteral("Road"), point, 2);
    // The scale differs from 1 but changes a size of 14 by only 0.000014, so the ink must land
    // where the unscaled text does.
    const QRect mapped = Draw(QStringLiteral("Road"), point, 2, 0, {}, 0, 1.000001);
    ASSERT_FALSE(mapped.isEmpty());
    EXPECT_NEAR(mapped.left(), straight.left(), 2);
    EXPECT_NEAR(mapped.right(), straight.right(), 2);
    EXPECT_NEAR(mapped.top(), straight.top(), 2);
    EXPECT_NEAR(mapped.bottom(), straight.bottom(), 2);

    // Mirroring flips the ink to the left of the point without changing its width.
    const QRect mirrored = Draw(QStringLiteral("Road"), point, 2, 0, {}, 0, 1, true);
    EXPECT_LE(mirrored.right(), point.x() + 1);
    EXPECT_NEAR(mirrored.width(), straight.width(), 2);

    const QRect tall = Draw(QStringLiteral("Road"), point, 2, 0, {}, 0, 2);
    EXPECT_NEAR(tall.height(), 2 * straight.height(), 3);
}

TEST(TextDrawingResolution, SmallTextOnAFineDeviceDrawsNothing)
{
    QImage fine = WhiteImage(100, 100);
    // 600 dots per inch over 0.0254 m per inch gives 23622 dots per metre after truncation.
    fine.setDotsPerMeterX(int(600 / 0.0254));
    fine.setDotsPerMeterY(int(600 / 0.0254));
    QPainter painter(&fine);
    TCanvas canvas(painter);
    canvas.FontColor = Colors::clBlack;
    canvas.BackgroundMode = bkTransparent;
    DrawRotatedTextDC(canvas, QPointF(10, 10), QStringLiteral("Tiny"), Face, 5, 0, 8, {}, 0, 1, false);
    DrawRotatedTextDC(canvas, QPointF(10, 50), QStringLiteral("Big"), Face, 10, 0, 8, {}, 0, 1, false);
    painter.end();
    // The bands keep the two texts apart: rows 0 to 39 belong to size 5, rows 45 to 99 to size 10.
    EXPECT_TRUE(InkBounds(fine, QRect(0, 0, 100, 40)).isEmpty());
    EXPECT_FALSE(InkBounds(fine, QRect(0, 45, 100, 55)).isEmpty());
}

TEST(FontChoice, PreferredFaceIsOneOfTheSystemsOrNone)
{
    const QString face = PreferredDefaultFontName();
    EXPECT_TRUE(face.isEmpty() || FontExists(face));
    // The lookup ignores case.
    EXPECT_TRUE(FontExists(QStringLiteral("dejavu sans")));
    EXPECT_FALSE(FontExists(QStringLiteral("No Such Face 1234")));
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels.
    const QFont font = CreateRotatedFont(QStringLiteral("DejaVu Sans"), fsBoldBit | fsItalicBit, 12, 96, 1);
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline());
}
