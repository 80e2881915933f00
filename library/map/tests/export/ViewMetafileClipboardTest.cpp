/*
 * Checks that a view's clipboard data offers its visible area as SVG and renders it late: offering
 * the format draws nothing, and asking for the bytes draws the composition once.
 */
#include "library/map/export/ViewMetafileClipboard.h"

#include "library/map/clipboard/ViewClipboardData.h"
#include "library/map/composition/Composition.h"
#include "library/map/tests/MapViewFixture.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(ViewMetafileClipboard, RendersTheVisibleAreaAsSvgOnRequest)
{
    TComposition composition;
    int drawings = 0;
    composition.OnUpdateContent = [&drawings](TComposition &, TCanvas &canvas, TCoordinateTransformator &,
                                              TDrawPhase phase, std::uint32_t,
                                              std::unique_ptr<TContentProgress> &, bool &) {
        if (phase == dpDrawing) {
            ++drawings;
            canvas.Painter().fillRect(QRect(2, 2, 10, 10), Qt::blue);
        }
    };
    auto view = MakeView(120, 80);
    view->SetComposition(&composition);
    // Without an installed renderer the data object has nothing to make the picture with, so this
    // comes before it is created.
    InstallViewMetafileRenderer();
    TViewClipboardData data(view.get());
    ASSERT_TRUE(data.hasFormat(TViewClipboardData::MetafileMimeType()));
    EXPECT_EQ(drawings, 0);

    const QByteArray svg = data.data(TViewClipboardData::MetafileMimeType());
    EXPECT_EQ(drawings, 1);
    EXPECT_TRUE(svg.contains("<svg"));
    // The viewBox starts with the view's width of 120.
    EXPECT_TRUE(svg.contains("width=\"") && svg.contains("viewBox=\"0 0 120 "));
    EXPECT_TRUE(svg.contains("Screenshot"));
    EXPECT_TRUE(svg.contains("#0000ff"));
    view->SetComposition(nullptr);
    // The renderer is set through a static function and would otherwise stay installed for later
    // tests.
    TViewClipboardData::SetMetafileRenderer({});
}

} // namespace
