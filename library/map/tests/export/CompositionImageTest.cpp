/*
 * Checks how a map composition is exported as a picture: what each numeric format code stands for,
 * how many pixels a flat extent takes, and what the rendered graphic holds. The fixture hangs a
 * composition that paints half its area on a 100 x 100 view and works out the scale at which its
 * extent becomes 8 x 4 pixels, and Render passes these to the export. One expected table drives
 * both the plain code lookup and the test that renders every code. The composition counts its
 * drawings and keeps the scale it was given, so the tests can tell whether it was asked to draw
 * and how.
 */
#include "library/map/export/CompositionImage.h"
#include "library/map/export/ImageFormatCodes.h"

#include "library/map/composition/Composition.h"
#include "library/map/raster/Raster.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/view/ContainerTransformators.h"
#include "platform/base/Exception.h"
#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/drawing/Metafile.h"
#include "platform/ui/graphics/RasterGraphics.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A composition that paints its whole device area black and remembers the scale it got.
struct BlackComposition : TComposition
{
    double scale = 0;
    int drawings = 0;
    BlackComposition()
    {
        OnUpdateContent = [this](TComposition &, TCanvas &canvas, TCoordinateTransformator &t, TDrawPhase phase,
                                 std::uint32_t, std::unique_ptr<TContentProgress> &, bool &) {
            // Other phases are ignored, so the counter holds drawing passes only and zero means
            // that nothing was drawn.
            if (phase != dpDrawing)
                return;
            ++drawings;
            scale = t.GetScale();
            const TRect device = t.GetDeviceRect();
            // The fill covers the left half of the device rectangle: in a picture 8 pixels wide,
            // columns 0 to 3 turn black and 4 to 7 keep the background. The tests read one pixel
            // from each half.
            canvas.Painter().fillRect(QRect(device.Left, device.Top, (device.Right - device.Left) / 2,
                                            device.Bottom - device.Top),
                                      Qt::black);
        };
    }
};

struct ExportFixture : ::testing::Test
{
    // Declared before the composition and so destroyed after it, which is why TearDown has to
    // detach the composition.
    std::unique_ptr<TCustomContainer> view = MakeView(100, 100);
    BlackComposition composition;
    std::uint8_t unit = 0;
    // An extent that gives a picture of 8 x 4 pixels at DPI 1.
    TFlatRect extent;
    double scale = 0;

    void SetUp() override
    {
        view->SetComposition(&composition);
        view->SetColor(Colors::clRed);
        // The sizes below must be computed in the view's own flat unit, or they would not match
        // what the renderer works out from the same extent.
        unit = view->GetTransformator(nullptr)->GetFlatUnit();
        // The order is left, top, right, bottom, with flat Y growing upwards: 8 units wide and 4
        // high.
        extent = {0, 4, 8, 0};
        // Measures the extent at scale 1 first. The pixel size grows in proportion to the scale,
        // so 8 divided by the measured width is the scale that gives 8 pixels. The measured width
        // is a rounded whole number, hence the assertion that the result really is 8 x 4; if it
        // fails, the test body does not run.
        const QSize unitSize = CompositionImageSize(unit, extent, 1, 1);
        scale = 8.0 / unitSize.width();
        ASSERT_EQ(CompositionImageSize(unit, extent, scale, 1), QSize(8, 4));
    }
    void TearDown() override { view->SetComposition(nullptr); }

    std::unique_ptr<TGraphic> Render(std::uint8_t code, bool transparent = false)
    {
        return RenderCompositionImage(*view, transparent, 1, extent, scale, code, false, 4, "Карта");
    }
};

struct CodeCase
{
    int code;
    TImageResultKind kind;
    int bits;
    TImagePalette palette;
};

// Codes 0 to 10 are spelled out, while the raster codes 11 to 47 are collected by bit depth. The
// rows are therefore not in code order, and a reader must use the code field rather than the
// index.
std::vector<CodeCase> CodeTable()
{
    std::vector<CodeCase> table = {
        {0, TImageResultKind::Metafile, 0, TImagePalette::None},
        {1, TImageResultKind::Metafile, 0, TImagePalette::None},
        {2, TImageResultKind::Bitmap, 32, TImagePalette::None},
        {3, TImageResultKind::Bitmap, 24, TImagePalette::None},
        {4, TImageResultKind::Bitmap, 16, TImagePalette::None},
        {5, TImageResultKind::Bitmap, 15, TImagePalette::None},
        {6, TImageResultKind::Bitmap, 8, TImagePalette::None},
        {7, TImageResultKind::Bitmap, 8, TImagePalette::Grey256},
        {8, TImageResultKind::Bitmap, 4, TImagePalette::None},
        {9, TImageResultKind::Bitmap, 4, TImagePalette::Grey16},
        {10, TImageResultKind::Bitmap, 1, TImagePalette::None},
    };
    const std::vector<std::pair<int, std::vector<int>>> rasterBits = {
        {32, {11, 18, 37, 38}},
        {24, {12, 19, 35, 39}},
        {16, {40}},
        {15, {41, 42}},
        {8, {13, 14, 20, 21, 22, 23, 33, 34, 36, 43, 44}},
        {4, {15, 16, 24, 25, 26, 27, 45, 46}},
        {1, {17, 28, 29, 30, 31, 32, 47}},
    };
    const std::vector<int> grey256 = {14, 22, 23, 34, 36, 44};
    const std::vector<int> grey16 = {16, 26, 27, 46};
    for (const auto &[bits, codes] : rasterBits)
        for (int code : codes) {
            // Grey codes are looked up in the two lists and the rest keep no palette: code 22
            // becomes an 8 bit raster with Grey256, code 13 an 8 bit raster with None.
            TImagePalette palette = TImagePalette::None;
            if (std::count(grey256.begin(), grey256.end(), code))
                palette = TImagePalette::Grey256;
            if (std::count(grey16.begin(), grey16.end(), code))
                palette = TImagePalette::Grey16;
            table.push_back({code, TImageResultKind::Raster, bits, palette});
        }
    return table;
}

// The raster pixel type a bitmap of the depth and palette becomes.
int RasterTypeOf(int bits, TImagePalette palette)
{
    // The palette matters only at 4 and 8 bits: 8 bits give type 5 with Grey256 and type 2
    // otherwise. A depth of 32 takes the default branch.
    switch (bits) {
    case 1: return 3;
    case 4: return palette == TImagePalette::Grey16 ? 4 : 1;
    case 8: return palette == TImagePalette::Grey256 ? 5 : 2;
    case 15: return 7;
    case 16: return 8;
    case 24: return 9;
    default: return 10;
    }
}

TEST(ImageFormatCodes, EveryCodeNamesItsResultDepthAndPalette)
{
    const std::vector<CodeCase> table = CodeTable();
    // 11 rows written out plus 37 raster codes. A code dropped from the lists would otherwise go
    // untested without notice.
    ASSERT_EQ(table.size(), 48u);
    for (const CodeCase &c : table) {
        SCOPED_TRACE(c.code);
        const TImageFormat format = ImageFormatOfCode(std::uint8_t(c.code));
        EXPECT_EQ(format.Kind, c.kind);
        EXPECT_EQ(format.Bits, c.bits);
        EXPECT_EQ(format.Palette, c.palette);
        EXPECT_EQ(format.Enhanced, c.code == 0);
    }
    // 48 is the first code past the table and 255 the largest that fits the byte. The exception is
    // caught by hand so that its message can be compared, and the added failure reports a code
    // that does not throw.
    for (int code : {48, 200, 255}) {
        try {
            ImageFormatOfCode(std::uint8_t(code));
            ADD_FAILURE() << code;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), "Неверный формат для формирования изображения композиции");
        }
    }
}

TEST(CompositionImageSize, FollowsMillimetresScaleAndResolution)
{
    // 254 DPI is 10 pixels per millimetre, and unit 2 counts in millimetres: 100 x 50 gives 1000 x
    // 500.
    EXPECT_EQ(CompositionImageSize(2, {0, 50, 100, 0}, 1, 254), QSize(1000, 500));
    // Unit 3 counts in centimetres: 10 are 100 mm, doubled by the scale to 200 mm, which is 2000
    // pixels.
    EXPECT_EQ(CompositionImageSize(3, {0, 1, 10, 0}, 2, 254), QSize(2000, 200));
    // Degenerate and absurd extents stay within 1 .. 1e9.
    EXPECT_EQ(CompositionImageSize(2, {5, 5, 5, 5}, 1, 254), QSize(1, 1));
    // Left and right as well as top and bottom are swapped here, so both differences are negative
    // and end at the lower bound.
    EXPECT_EQ(CompositionImageSize(2, {10, 0, 0, 10}, 1, 254), QSize(1, 1));
    EXPECT_EQ(CompositionImageSize(2, {0, 1e300, 1e300, 0}, 1, 254), QSize(1000000000, 1000000000));
    // The height is computed from NaN. Converting NaN to an integer is undefined in C++, so it has
    // to become the minimum of 1 before any such conversion.
    EXPECT_EQ(CompositionImageSize(2, {0, std::nan(""), 1, 0}, 1, 254).height(), 1);
}

TEST_F(ExportFixture, EveryCodeGivesItsGraphicOfTheSizeAndPixelFormat)
{
    for (const CodeCase &c : CodeTable()) {
        SCOPED_TRACE(c.code);
        const std::unique_ptr<TGraphic> graphic = Render(std::uint8_t(c.code));
        EXPECT_EQ(graphic->Width(), 8);
        EXPECT_EQ(graphic->Height(), 4);
        if (c.kind == TImageResultKind::Metafile) {
            auto *metafile = dynamic_cast<TMetafile *>(graphic.get());
            ASSERT_NE(metafile, nullptr);
            EXPECT_EQ(metafile->Enhanced, c.code == 0);
            EXPECT_EQ(metafile->Author, "Corvanith Application");
            EXPECT_EQ(metafile->Description, "Карта");
        } else if (c.kind == TImageResultKind::Bitmap) {
            auto *bitmap = dynamic_cast<TBitmap *>(graphic.get());
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(BitmapPixelBits(bitmap->Image()), c.bits);
        } else {
            auto *raster = dynamic_cast<TRaster *>(graphic.get());
            ASSERT_NE(raster, nullptr);
            EXPECT_EQ(raster->PixelType(), RasterTypeOf(c.bits, c.palette));
        }
    }
    EXPECT_THROW(Render(48), Exception);
}

TEST_F(ExportFixture, GreyPalettesAreRampsOfTheirSize)
{
    const auto grey256 = Render(7);
    const QImage image256 = static_cast<TBitmap &>(*grey256).Image();
    ASSERT_EQ(image256.colorCount(), 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(image256.color(i), qRgb(i, i, i)) << i;
    const auto grey16 = Render(9);
    const QImage image16 = static_cast<TBitmap &>(*grey16).Image();
    ASSERT_EQ(image16.colorCount(), 16);
    // Sixteen greys are 255 / 15 = 17 apart, so entry 1 is 17 and entry 15 reaches full white.
    EXPECT_EQ(image16.color(15), qRgb(255, 255, 255));
    EXPECT_EQ(image16.color(1), qRgb(17, 17, 17));
}

TEST_F(ExportFixture, DrawsTheCompositionOverTheBackgroundAtPixelsPerFlatUnit)
{
    const auto opaque = Render(2);
    const QImage image = static_cast<TBitmap &>(*opaque).Image();
    // The mask drops the alpha byte, leaving only the colour to compare.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.pixel(7, 3) & 0xFFFFFF, 0xFF0000u);
    // The composition sees pixels per flat unit, 8 pixels over 8 units, and not the export scale
    // passed to the renderer.
    EXPECT_DOUBLE_EQ(composition.scale, 8.0 / 8.0);

    const auto transparent = Render(2, true);
    // With transparency on, the undrawn half is white instead of the view's red.
    EXPECT_EQ(static_cast<TBitmap &>(*transparent).Image().pixel(7, 3) & 0xFFFFFF, 0xFFFFFFu);

    // The metafile replays the same drawing.
    const auto metafile = Render(0);
    QImage replay(8, 4, QImage::Format_RGB32);
    // White differs from both expected colours, so the red pixel below can only come from the
    // recorded background.
    replay.fill(Qt::white);
    QPainter painter(&replay);
    painter.drawPicture(0, 0, static_cast<TMetafile &>(*metafile).Picture());
    painter.end();
    EXPECT_EQ(replay.pixel(0, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(replay.pixel(7, 3) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ExportFixture, ADegenerateExtentGivesOneFilledPixelWithNothingDrawn)
{
    // Left equals right and top equals bottom, so the size is raised from zero to 1 x 1 and the
    // composition is not asked to draw.
    extent = {3, 2, 3, 2};
    const auto bitmap = Render(3);
    ASSERT_EQ(bitmap->Width(), 1);
    ASSERT_EQ(bitmap->Height(), 1);
    EXPECT_EQ(static_cast<TBitmap &>(*bitmap).Image().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(composition.drawings, 0);
    EXPECT_EQ(Render(0)->Width(), 1);
}

TEST_F(ExportFixture, AnOversizedBitmapIsRefusedBeforeDrawingButAMetafileKeepsItsSize)
{
    // At about one pixel per flat unit this is a million pixels each way. Code 2 asks for 32 bits
    // per pixel and code 47 for 1, so even the smallest depth is refused.
    extent = {0, 1e6, 1e6, 0};
    EXPECT_THROW(Render(2), Exception);
    EXPECT_THROW(Render(47), Exception);
    EXPECT_EQ(composition.drawings, 0);
    const auto metafile = Render(1);
    EXPECT_EQ(metafile->Width(), CompositionImageSize(unit, extent, scale, 1).width());
}

} // namespace
