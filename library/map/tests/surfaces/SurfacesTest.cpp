/*
 * Checks the drawing surfaces that a view hands out for its bitmaps: how long a surface keeps its
 * graphics and pen, when lines are antialiased, and how model points reach the device. Most tests
 * draw a line and read pixels back from the bitmap. A surface attaches to its bitmap when it is
 * fetched from the view, so the tests fetch it again after a change.
 */
#include "library/map/surfaces/ContainerSurfaces.h"
#include "library/map/tests/MapViewFixture.h"

#include <gtest/gtest.h>

namespace {

bool HasBlendedPixels(const TOffscreenBitmap &bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const QRgb p = PixelAt(bitmap, x, y);
            // Only White and 0 count as unblended, so the check suits black lines on a white
            // ground.
            if (p != White && p != 0)
                return true;
        }
    return false;
}

void ClearToWhite(TOffscreenBitmap &bitmap)
{
    bitmap.Painter().fillRect(0, 0, bitmap.Width(), bitmap.Height(), Qt::white);
}

} // namespace

TEST(Surfaces, TheSameAccessorKeepsItsGraphicsAndPen)
{
    auto view = MakeView(64, 64);
    TContainerSurface *surface = view->GetContentDeviceSurface();
    QPainter *graphics = &surface->GetGraphics();
    surface->SetPen(Colors::clRed, psSolid, 0, 1);
    EXPECT_EQ(view->GetContentDeviceSurface(), surface);
    EXPECT_EQ(&surface->GetGraphics(), graphics);
    surface->DrawLine(0, 10, 64, 10);
    const QColor drawn = QColor(PixelAt(*view->GetContentBitmap(), 20, 10));
    // Red mixed with white keeps full red and loses green, so the check holds even if antialiasing
    // spreads the line.
    EXPECT_EQ(drawn.red(), 255);
    EXPECT_LT(drawn.green(), 255);
}

TEST(Surfaces, ANewContentBitmapMeansANewAttachment)
{
    auto view = MakeView(64, 64);
    view->GetContentDeviceSurface()->SetPen(Colors::clRed, psSolid, 0, 1);
    view->resize(100, 64);
    view->UpdateLayout();
    // The resize replaced the content bitmap. Fetching the surface attaches it anew, and the red
    // pen set before is gone.
    TContainerSurface *surface = view->GetContentDeviceSurface();
    ClearToWhite(*view->GetContentBitmap());
    surface->DrawLine(0, 10, 100, 10);
    const QColor drawn = QColor(PixelAt(*view->GetContentBitmap(), 20, 10));
    EXPECT_LT(drawn.red(), 255) << "the default black pen";
    EXPECT_EQ(drawn.red(), drawn.green());
}

TEST(Surfaces, MemorySurfaceDrawsWithoutAntialiasingUnlessSwitched)
{
    auto view = MakeView(64, 64);
    TOffscreenBitmap &memory = view->GetImprovedBitmap();
    ClearToWhite(memory);
    TContainerSurface *surface = view->GetMemoryDeviceSurface();
    EXPECT_FALSE(surface->GetUseGdiPlus());
    surface->SetPen(Colors::clBlack, psSolid, 0, 1);
    // The line is slanted because a horizontal one could look the same with and without
    // antialiasing.
    surface->DrawLine(0, 0, 60, 23);
    EXPECT_FALSE(HasBlendedPixels(memory));

    ClearToWhite(memory);
    view->SetSurfaceUsesGdiPlus(TCustomContainer::skMemoryDevice, true);
    surface = view->GetMemoryDeviceSurface();
    surface->SetPen(Colors::clBlack, psSolid, 0, 1);
    surface->DrawLine(0, 0, 60, 23);
    EXPECT_TRUE(HasBlendedPixels(memory));
}

TEST(Surfaces, ModelSurfaceDrawsThroughTheView)
{
    auto view = MakeView(64, 64);
    view->SetView(FlatPoint(-10, 10), 0, 2);
    TContainerSurface *surface = view->GetContentModelSurface();
    TPoint device;
    surface->ModelToDevice(SurfacePoint(1, 1), device);
    // The origin (-10, 10) and scale 2 give (1 + 10) * 2 = 22 and, with y turned downwards, (10 -
    // 1) * 2 = 18.
    EXPECT_EQ(device, (TPoint{22, 18}));
}

TEST(Surfaces, WithoutItsViewASurfaceRaises)
{
    // Creating a surface without a view succeeds; the exception comes with the first use that
    // needs the view.
    TContainerContentDeviceSurface surface(nullptr);
    try {
        surface.AttachToTarget(false);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Контейнер не доступен");
    }
    EXPECT_THROW(surface.GetUseGdiPlus(), Exception);
}
