/*
 * Checks first the plain width arithmetic, then a real bar whose panels share its space and draw
 * into it. Setters on a panel have the widths worked out at once, except in simple-panel mode,
 * where that waits until the mode ends. Drawing is checked by grabbing the bar into an image,
 * which runs the paint code immediately. Panels are held as references from AddPanel and used
 * after later calls to it, so they must keep their place in memory.
 */
#include "library/trees/statusbar/ExStatusBar.h"
#include "library/trees/statusbar/StatusPanelWidths.h"

#include <QImage>
#include <QSizeGrip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(StatusPanelWidths, GranularityKeepsTheWidthWithinItsSlack)
{
    // Caption widths in a row on one panel with granularity 10: a growing caption takes
    // caption + 7 + 10; shrinking by up to 10 keeps it; shrinking by more resets it.
    struct Step
    {
        int caption;
        int expected;
    };
    const Step steps[] = {
        {50, 67},  // 57 > 0: 57 + 10
        {55, 67},  // 62 fits
        {60, 67},  // 67 fits
        {61, 78},  // 68 > 67: grows
        {51, 78},  // 58 + 20 = 78: still within the slack
        {50, 67},  // 57 + 20 = 77 < 78: resets
    };
    int width = 0;
    for (const Step &step : steps) {
        width = AutoSizedPanelWidth(step.caption, 0, 10, width);
        EXPECT_EQ(width, step.expected) << step.caption;
    }
    // With no granularity there is no slack, so the old 500 is dropped for 20 + 7 = 27; in the
    // next line a minimum of 90 outweighs that 27.
    EXPECT_EQ(AutoSizedPanelWidth(20, 0, 0, 500), 27);
    EXPECT_EQ(AutoSizedPanelWidth(20, 90, 0, 0), 90);
    // 160 taken out of 100 leaves nothing, and the width stops at 0 instead of going negative.
    EXPECT_EQ(FloatPanelWidth(100, 19, 160), 0);
}

// The latest setter wins: floating the second panel ends the first one's floating, and auto size
// then ends the second's. Negative sizes become 0.
TEST(ExStatusBar, AtMostOneFloatPanelAndAutoSizeExcludesFloat)
{
    TExStatusBar bar;
    TExStatusPanel &first = bar.AddPanel();
    TExStatusPanel &second = bar.AddPanel();
    first.SetFloatSize(true);
    second.SetFloatSize(true);
    EXPECT_FALSE(first.FloatSize());
    EXPECT_TRUE(second.FloatSize());
    second.SetAutoSize(true);
    EXPECT_FALSE(second.FloatSize());
    first.SetAutoSizeGranularity(-4);
    first.SetMinAutoWidth(-1);
    EXPECT_EQ(first.AutoSizeGranularity(), 0);
    EXPECT_EQ(first.MinAutoWidth(), 0);
}

TEST(ExStatusBar, FloatPanelTakesWhatAutoPanelsLeave)
{
    TExStatusBar bar;
    bar.resize(400, 19);
    TExStatusPanel &fixed = bar.AddPanel();
    fixed.SetWidth(33);
    TExStatusPanel &wide = bar.AddPanel();
    wide.SetMinAutoWidth(100);
    wide.SetAutoSize(true);
    TExStatusPanel &floating = bar.AddPanel();
    floating.SetFloatSize(true);
    TExStatusPanel &narrow = bar.AddPanel();
    narrow.SetMinAutoWidth(60);
    narrow.SetAutoSize(true);
    EXPECT_EQ(wide.Width(), 100);
    EXPECT_EQ(narrow.Width(), 60);
    // The other panels take 33 + 100 + 60 = 193, and the result is 4 more than the plain remainder
    // of 207. narrow was added after floating, so its setters had to recompute the float width.
    EXPECT_EQ(floating.Width(), 211);
    EXPECT_EQ(fixed.Width(), 33);
}

TEST(ExStatusBar, FontChangesMakeThePanelFontItsOwn)
{
    TExStatusBar bar;
    TExStatusPanel &panel = bar.AddPanel();
    QFont bold = bar.font();
    bold.setBold(true);
    panel.SetFont(bold);
    EXPECT_FALSE(panel.ParentFont());
    EXPECT_TRUE(panel.DrawingFont().bold());
    panel.SetParentFont(true);
    EXPECT_TRUE(panel.ParentFont());
    EXPECT_FALSE(panel.Font().bold());
}

int RedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The bool adds 0 or 1. The limits let slightly blended edge pixels through without
            // taking black or grey text.
            count += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
        }
    return count;
}

TEST(ExStatusBar, SimplePanelRecomputesNothingAndDrawsTheMarkup)
{
    TExStatusBar bar;
    bar.resize(300, 22);
    TExStatusPanel &panel = bar.AddPanel();
    panel.SetAutoSize(true);
    const int width = panel.Width();
    bar.SetSimplePanel(true);
    panel.SetText(QStringLiteral("a much longer caption than before"));
    EXPECT_EQ(panel.Width(), width);

    bar.SetSimpleText(QStringLiteral("$icWWWWWW"));
    EXPECT_GT(RedPixels(bar.grab().toImage()), 10);
    // With tlsSimple the markup no longer sets a colour, so nothing is drawn red.
    bar.SetSimpleTextStyle(tlsSimple);
    EXPECT_EQ(RedPixels(bar.grab().toImage()), 0);

    bar.SetSimplePanel(false);
    EXPECT_GT(panel.Width(), width);
}

TEST(ExStatusBar, SizeGripOnlyAtTheBottomOfANormalWindow)
{
    QWidget window;
    auto *bar = new TExStatusBar(&window);
    bar->resize(200, 20);
    window.show();
    auto *grip = bar->findChild<QSizeGrip *>();
    ASSERT_NE(grip, nullptr);
    EXPECT_TRUE(grip->isVisibleTo(&window));
    EXPECT_EQ(grip->geometry(), QRect(180, 0, 20, 20));
    bar->SetAlignedToBottom(false);
    EXPECT_FALSE(grip->isVisibleTo(&window));
    // Back at the bottom first, so that the next result is due to SetSizeGrip alone.
    bar->SetAlignedToBottom(true);
    bar->SetSizeGrip(false);
    EXPECT_FALSE(grip->isVisibleTo(&window));
}

TEST(ExStatusBar, OwnerDrawnPanelsGoToTheEvent)
{
    TExStatusBar bar;
    bar.resize(200, 20);
    TExStatusPanel &panel = bar.AddPanel();
    panel.SetWidth(80);
    panel.SetStyle(spsOwnerDraw);
    const TExStatusPanel *drawn = nullptr;
    QRect drawnRect;
    bar.OnDrawPanel = [&](TExStatusBar &, TExStatusPanel &which, TCanvas &, const QRect &rect) {
        drawn = &which;
        drawnRect = rect;
    };
    bar.grab();
    EXPECT_EQ(drawn, &panel);
    // The last panel ends at the width − the height + 6, drawn inside by one pixel.
    EXPECT_EQ(drawnRect, QRect(QPoint(1, 3), QPoint(200 - 20 + 6 - 2, 18)));
}

// In a layout under a widget that takes every pixel it can, the bar keeps one line of its
// tallest font and its caption is drawn.
TEST(ExStatusBar, AnswersItsSizeInALayout)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(&window);
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(body, 1);
    auto *bar = new TExStatusBar(&window);
    layout->addWidget(bar);
    TExStatusPanel &panel = bar->AddPanel();
    panel.SetWidth(150);
    panel.SetText(QStringLiteral("$icWWWWWW"));
    window.resize(300, 400);
    window.show();
    const int line = bar->fontMetrics().height();
    EXPECT_GE(bar->height(), line + 4);
    EXPECT_LT(bar->height(), 60);
    EXPECT_GT(RedPixels(bar->grab().toImage()), 10);

    QFont large = bar->font();
    large.setPixelSize(30);
    panel.SetFont(large);
    // Runs the layout now instead of waiting for the event loop. The 34 below is the 30-pixel font
    // plus the same 4 as above.
    window.layout()->activate();
    EXPECT_GE(bar->height(), 34) << "a panel's larger font makes the bar taller";
}

} // namespace
