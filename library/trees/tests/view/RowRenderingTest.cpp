/*
 * Renders single rows of a real TExTreeView into images and compares chosen pixels with known
 * colours. The fixture fixes palette, font and size so that the coordinates hold, and its draw
 * handler notes the caption rectangle of the row rendered last. Each test sets the view's
 * properties and handlers first, adds nodes, and then calls Render, which needs no shown window.
 */
#include "library/trees/images/ImageListDrawing.h"
#include "library/trees/images/TreeImageList.h"
#include "library/trees/tests/TreeTestSupport.h"
#include "library/trees/view/ExTreeView.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor LineColor(0xAC, 0xA8, 0x99);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Red(0xFF, 0x00, 0x00);

class RowRendering : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseFixedPalette();
        view.setFont(PlainTestFont());
        view.resize(300, 200);
        // Keeps the caption rectangle the view hands to its draw handler. It describes the most
        // recent Render, so tests read it after rendering and copy it if they need it for longer.
        view.OnDrawNode = [this](TCustomExTreeView *, TCanvas &, const QRect &, const QRect &TextRect, TTreeNode *,
                                 TCustomDrawState) { lastTextRect = TextRect; };
    }

    QImage Render(TTreeNode *node) { return view.RenderRow(node); }

    TExTreeView view;
    QRect lastTextRect;
};

// The box spans (7, 3) to (15, 11), 9 pixels each way around its centre. Row 7 carries the
// horizontal bar in both states; (11, 5) lies on the vertical bar alone, so it tells collapsed
// from expanded.
TEST_F(RowRendering, ExpandButtonHasItsBorderAndBars)
{
    TTreeNode *parent = view.Items()->Add(nullptr, "parent");
    view.Items()->AddChild(parent, "child");
    // The button of a level-0 node with the root shown: its box is centred at (11, 7).
    QImage collapsed = Render(parent);
    EXPECT_EQ(PixelAt(collapsed, 7, 3), LineColor);
    EXPECT_EQ(PixelAt(collapsed, 15, 11), LineColor);
    EXPECT_EQ(PixelAt(collapsed, 8, 4), TestColors::Window) << "filled with the window colour";
    EXPECT_EQ(PixelAt(collapsed, 9, 7), QColor(Qt::black));
    EXPECT_EQ(PixelAt(collapsed, 13, 7), QColor(Qt::black));
    EXPECT_EQ(PixelAt(collapsed, 11, 5), QColor(Qt::black)) << "a collapsed node shows the vertical bar";
    parent->Expand(false);
    QImage expanded = Render(parent);
    EXPECT_EQ(PixelAt(expanded, 13, 7), QColor(Qt::black));
    EXPECT_EQ(PixelAt(expanded, 11, 5), TestColors::Window);
}

TEST_F(RowRendering, NoButtonWithoutChildrenUnlessForced)
{
    TTreeNode *node = view.Items()->Add(nullptr, "leaf");
    // Without lines, the pixel at (7, 3) can show the line colour only through the button's
    // border.
    view.SetShowLines(false);
    EXPECT_EQ(PixelAt(Render(node), 7, 3), TestColors::Window);
    // The option gives a childless node a button, so that a node whose children are not loaded yet
    // can still be opened.
    view.OnGetNodeDrawOptions = [](TCustomExTreeView *, TTreeNode *, TTreeDrawOptions &options) {
        options |= tdoForceExpand;
    };
    QImage forced = Render(node);
    EXPECT_EQ(PixelAt(forced, 7, 3), LineColor);
    EXPECT_EQ(PixelAt(forced, 11, 5), QColor(Qt::black)) << "drawn collapsed";
}

TEST_F(RowRendering, StatePicturesAsTheStateAsks)
{
    TCustomImageList stateImages;
    for (int index = 0; index < 8; ++index) {
        QImage picture(16, 16, QImage::Format_RGB32);
        // Each picture gets its own red value, 20 times its index, so a wrong index shows up as a
        // wrong colour: picture 5 has red 100.
        picture.fill(QColor::fromRgb(20 * index, 100, 50));
        stateImages.SetImage(index, picture);
    }
    view.SetStateImages(&stateImages);
    view.SetShowLines(false);
    TTreeNode *node = view.Items()->Add(nullptr, "state");
    bool stateEnabled = true;
    // The status handler is also asked about the caption. Changing Enabled only for the layer icon
    // disables the state picture and leaves the caption as it was.
    view.OnGetNodeStatus = [&](TCustomExTreeView *, TTreeNode *, bool ForLayerIcon, bool &Enabled, bool &) {
        if (ForLayerIcon)
            Enabled = stateEnabled;
    };
    // Indexes from the shared range draw from TreeImageList, while a small index such as 5 draws
    // from the view's own state images. Disabling the state of 1583 must give picture 7, the same
    // one that 1588 has for its grayed state.
    const struct
    {
        const char *name;
        int stateIndex;
        bool stateEnabled;
        const TCustomImageList *list;
        int picture;
        bool drawnEnabled;
    } cases[] = {
        {"1583 unchecked", 1583, true, TreeImageList(), 2, true},
        {"1588 grayed", 1588, true, TreeImageList(), 7, true},
        {"1583 with the state disabled", 1583, false, TreeImageList(), 7, false},
        {"index 5 of the state images", 5, true, &stateImages, 5, true},
        {"radio checked small", 1594, true, TreeImageList(), 13, true},
    };
    for (const auto &c : cases) {
        node->SetStateIndex(c.stateIndex);
        stateEnabled = c.stateEnabled;
        const QImage row = Render(node);
        // The picture sits right of the button column: root level 19 + 3.
        QImage expected(16, 16, QImage::Format_RGB32);
        expected.fill(TestColors::Window);
        QPainter painter(&expected);
        // The expected picture is drawn with the library's own drawing function over the window
        // colour, so the comparison checks which picture, list, enabled state and place the row
        // chose, not how an image is drawn.
        DrawImageListImage(painter, 0, 0, c.drawnEnabled, c.picture, c.list);
        painter.end();
        EXPECT_EQ(row.copy(22, 0, 16, 16), expected) << c.name;
    }
}

TEST_F(RowRendering, ShortColouredRowsStartTheirColourAndGridLineAtTheCaption)
{
    view.SetShowLines(false);
    view.SetGridLines(true);
    TTreeNode *first = view.Items()->Add(nullptr, "first");
    view.Items()->Add(nullptr, "second");
    view.OnGetNodeBackground = [](TCustomExTreeView *, TTreeNode *, TColor &color) { color = Colors::clRed; };
    // The short background leaves the indent in the control's colour. With the caption at 22,
    // pixel 20 is still window colour, 21 is the delimiter and the row's colour follows. The grid
    // line is on y 15, the last pixel line of a 16 pixel row.
    view.OnGetNodeDrawOptions = [](TCustomExTreeView *, TTreeNode *, TTreeDrawOptions &options) {
        options |= tdoShortBackground;
    };
    const QImage row = Render(first);
    const int textLeft = lastTextRect.left();
    ASSERT_EQ(textLeft, 22);
    EXPECT_EQ(PixelAt(row, textLeft - 2, 5), TestColors::Window) << "left of the caption: the control's colour";
    EXPECT_EQ(PixelAt(row, textLeft - 1, 5), Silver) << "the delimiter";
    EXPECT_EQ(PixelAt(row, 290, 5), Red);
    EXPECT_EQ(PixelAt(row, textLeft, 15), Silver) << "the grid line starts where the colour starts";
    EXPECT_EQ(PixelAt(row, 290, 15), Silver);
    EXPECT_EQ(PixelAt(row, textLeft - 2, 15), TestColors::Window);
}

// The default options lack the short background, so here the colour and the grid line begin at the
// row's left edge, under the indent too.
TEST_F(RowRendering, ALongBackgroundFillsTheRowAndItsGridLineSpansIt)
{
    view.SetShowLines(false);
    view.SetGridLines(true);
    TTreeNode *first = view.Items()->Add(nullptr, "first");
    view.Items()->Add(nullptr, "second");
    view.OnGetNodeBackground = [](TCustomExTreeView *, TTreeNode *, TColor &color) { color = Colors::clRed; };
    const QImage row = Render(first);
    EXPECT_EQ(PixelAt(row, 2, 5), Red);
    EXPECT_EQ(PixelAt(row, 0, 15), Silver);
}

TEST_F(RowRendering, RowsThatAllRefuseGridLinesGetNone)
{
    view.SetShowLines(false);
    view.SetGridLines(true);
    TTreeNode *first = view.Items()->Add(nullptr, "first");
    view.Items()->Add(nullptr, "second");
    view.OnGetNodeDrawOptions = [](TCustomExTreeView *, TTreeNode *, TTreeDrawOptions &options) {
        options |= tdoNoGridLines;
    };
    // The whole bottom pixel line is searched, since a single pixel could miss a line that starts
    // at the caption.
    EXPECT_FALSE(HasPixel(Render(first), QRect(0, 15, 300, 1), Silver));
}

TEST_F(RowRendering, AKeyedCaptionIsBlue)
{
    view.SetShowLines(false);
    TTreeNode *node = view.Items()->Add(nullptr, "Keyed");
    const QColor blue(0, 0, 255);
    EXPECT_FALSE(HasPixel(Render(node), lastTextRect, blue));
    view.OnGetNodeStatus = [](TCustomExTreeView *, TTreeNode *, bool, bool &, bool &Keyed) { Keyed = true; };
    EXPECT_TRUE(HasPixel(Render(node), lastTextRect, blue));
}

TEST_F(RowRendering, TheFocusedCaptionIsHighlightedAndFramed)
{
    view.SetShowLines(false);
    // The view is never shown and so has no focus: NodeDrawState reports the node as selected but
    // not as focused. The permanent selection is what the test relies on for the highlight.
    view.SetPermanentSelection(true);
    TTreeNode *node = view.Items()->Add(nullptr, "Focused");
    view.SetSelected(node);
    const QImage row = Render(node);
    const QRect text = lastTextRect;
    ASSERT_FALSE(text.isEmpty());
    const QColor inverted(255 - TestColors::Highlight.red(), 255 - TestColors::Highlight.green(),
                          255 - TestColors::Highlight.blue());
    // Picks the first pixel of the top edge whose x and y add up to an even number, because the
    // dotted frame marks those. If left + top is odd, x moves one pixel right; x + 1 is then an
    // unmarked pixel.
    const int x = text.left() + ((text.left() + text.top()) % 2 == 0 ? 0 : 1);
    EXPECT_EQ(PixelAt(row, x, text.top()), inverted) << "the dotted frame inverts every other pixel";
    EXPECT_EQ(PixelAt(row, x + 1, text.top()), TestColors::Highlight);
    EXPECT_EQ(PixelAt(row, text.right() + 2, text.top() + 3), TestColors::Window) << "nothing right of the caption";
    // Shrinking the rectangle by one pixel leaves the frame out of the search.
    EXPECT_TRUE(HasPixel(row, text.adjusted(1, 1, -1, -1), TestColors::HighlightText)) << "the caption's glyphs";
}

TEST_F(RowRendering, AFocusedDisabledCaptionBlendsTheHighlightWithTheBackground)
{
    view.SetShowLines(false);
    view.SetPermanentSelection(true);
    TTreeNode *node = view.Items()->Add(nullptr, "Off");
    view.SetSelected(node);
    view.OnGetNodeStatus = [](TCustomExTreeView *, TTreeNode *, bool, bool &Enabled, bool &) { Enabled = false; };
    const QImage row = Render(node);
    // Each channel is the mean of the highlight and a background of 255: a highlight channel of 55
    // would give 155. This holds only while the fixed palette's window colour is white.
    const QColor blend((TestColors::Highlight.red() + 255) / 2, (TestColors::Highlight.green() + 255) / 2,
                       (TestColors::Highlight.blue() + 255) / 2);
    EXPECT_TRUE(HasPixel(row, lastTextRect.adjusted(1, 1, -1, -1), blend));
}

TEST_F(RowRendering, ATallRowIsMarkedByABar)
{
    view.SetShowLines(false);
    TTreeNode *node = view.Items()->Add(nullptr, "tall");
    view.OnMeasureNode = [](TCustomExTreeView *, TTreeNode *, int &, int &HeightFactor, int &, int &, bool &) {
        HeightFactor = 3;
    };
    // The node was added before the measure handler was set, so its height has to be measured
    // again. A factor of 3 gives 3 * 16 = 48 pixels.
    view.UpdateNodeHeight(node);
    const QImage row = Render(node);
    ASSERT_EQ(row.height(), 48);
    // The bar lies at the bottom of the row: y 44 and 45 are coloured, y 43 is not.
    EXPECT_EQ(PixelAt(row, 22 + 19, 44), LineColor);
    EXPECT_EQ(PixelAt(row, 290, 45), LineColor);
    EXPECT_EQ(PixelAt(row, 290, 43), TestColors::Window);
}

} // namespace
