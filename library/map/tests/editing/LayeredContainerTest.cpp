/*
 * Checks how the view picks handles, chooses the quick information, announces a change of the
 * active layer and tracks a selection frame. The simpler tests call the view directly and compare
 * the answer. The frame tests press, queue moves and a release, and let TrackSelectionFrame
 * consume them and return an affine matrix with a kind. Input that a tracking leaves unread stays
 * in the event queue, so tests that track more than once process the queue between runs.
 */
#include "library/map/tests/editing/EditingViewFixture.h"

#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using LayeredView = EditingView;

TAdjustPoint Handle(TModelPoint point, std::uint8_t kind = 0, bool enabled = true)
{
    return {point, kind, std::uint8_t(enabled)};
}

} // namespace

TEST_F(LayeredView, HitTestPicksTheNearestHandleWithinTheTolerance)
{
    // Distances below are in model units, which equal pixels at scale 1. A handle 5 away is missed
    // and one 4.9 away is hit, so the limit itself is excluded.
    const TModelPoint press{100, -50};
    struct Case
    {
        const char *name;
        TAdjustPointDynArray handles;
        bool onlyEnabled;
        int expected;
    } cases[] = {
        {"equally near: the first", {Handle({97, -50}), Handle({103, -50})}, false, 0},
        {"the nearer one", {Handle({96, -50}), Handle({102, -50})}, false, 1},
        {"exactly at the tolerance: none", {Handle({105, -50})}, false, -1},
        {"just inside the tolerance", {Handle({104.9, -50})}, false, 0},
        {"hidden handles are skipped", {Handle({100, -50}, 5), Handle({103, -50})}, false, 1},
        {"disabled ones count unless only enabled", {Handle({100, -50}, 0, false)}, false, 0},
        {"disabled ones skipped when only enabled", {Handle({100, -50}, 0, false)}, true, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(view.HitTestAdjustPoints(layer, c.handles, c.onlyEnabled, press), c.expected)
            << c.name;
}

TEST_F(LayeredView, EditingNeedsAVisibleActiveLayer)
{
    EXPECT_TRUE(view.CanEditContent());
    layer->Visible = false;
    EXPECT_FALSE(view.CanEditContent());
    view.SetActiveLayer(nullptr);
    EXPECT_FALSE(view.CanEditContent());
}

TEST_F(LayeredView, QuickInfoComesFromTheVisibleActiveLayerThenTheEvent)
{
    // At scale 1 and origin (0, 0) the flat point is the layer's model point.
    EXPECT_EQ(view.GetQuickInfo({10, -20}), QStringLiteral("10;-20"));
    // The handler receives the text that the layer supplied and may extend it; with the layer
    // hidden it starts from an empty text.
    view.OnGetQuickInfo = [](QObject *, const TFlatPoint &, QString &info) { info += QStringLiteral(" м"); };
    EXPECT_EQ(view.GetQuickInfo({10, -20}), QStringLiteral("10;-20 м"));
    layer->Visible = false;
    EXPECT_EQ(view.GetQuickInfo({10, -20}), QStringLiteral(" м"));
    view.SetActiveLayer(nullptr);
    view.OnGetQuickInfo = nullptr;
    EXPECT_EQ(view.GetQuickInfo({10, -20}), QString());
}

TEST_F(LayeredView, TheToolTipShowsTheQuickInfoUnderTheMouse)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(30, 40), view.mapToGlobal(QPoint(30, 40)));
    QCoreApplication::sendEvent(&view, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("30;-40"));
    QToolTip::hideText();
}

TEST_F(LayeredView, ChangingTheActiveLayerIsAnnouncedBeforeAndAfter)
{
    std::vector<QString> log;
    view.OnLayerSelecting = [&](QObject *, TCompositionLayer *from, TCompositionLayer *to) {
        // The comparisons print as 1 or 0, so "1 0" stands for a change from some layer to none.
        log.push_back(QStringLiteral("selecting %1 %2").arg(from != nullptr).arg(to != nullptr));
    };
    view.OnLayerSelected = [&](QObject *, TCompositionLayer *from, TCompositionLayer *to) {
        log.push_back(QStringLiteral("selected %1 %2").arg(from != nullptr).arg(to != nullptr));
    };
    view.SetActiveLayer(nullptr);
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("selecting 1 0"),
                                         QStringLiteral("selected 1 0")}));
}

// The frame (50, 30)-(150, 70) in device pixels: flat x from 50 to 150, y from -70 to -30.
class FrameTracking : public EditingView
{
protected:
    struct Outcome
    {
        bool result = false;
        TAffineMatrix m;
        std::uint8_t kind = 0;
    };
    // Presses at from, takes the queued moves (and finally a release at the last one) and
    // tracks the frame.
    Outcome Track(QPoint from, std::vector<QPoint> moves, bool force = false,
                  std::optional<QPoint> release = std::nullopt)
    {
        // The press goes first and the moves are queued after it, so they are left for
        // TrackSelectionFrame and not taken by the handling of the press.
        Press(from);
        for (QPoint at : moves)
            input.Move(at, Qt::LeftButton);
        // The release ends the tracking. Without an explicit place it falls on the last move, or
        // on the press when there are no moves.
        input.Release(release ? *release : (moves.empty() ? from : moves.back()));
        Outcome outcome;
        outcome.result = view.TrackSelectionFrame(from.x(), from.y(), frame, false, force,
                                                  outcome.m, {}, &outcome.kind);
        return outcome;
    }
    // The order is left, top, right, bottom; flat y grows upwards, so the top is the larger
    // number.
    TFlatRect frame{50, -30, 150, -70};
};

TEST_F(FrameTracking, APressOffTheHandlesMovesOnlyWhenForced)
{
    const Outcome plain = Track({100, 50}, {{110, 45}});
    EXPECT_FALSE(plain.result);
    EXPECT_EQ(plain.kind, 0);
    // The refused tracking took no input, so its move and release are cleared out before the
    // second run queues its own.
    QCoreApplication::processEvents();

    const Outcome forced = Track({100, 50}, {{110, 45}}, true);
    EXPECT_TRUE(forced.result);
    EXPECT_EQ(forced.kind, 1);
    EXPECT_DOUBLE_EQ(forced.m.Dx, 10);
    // The pointer rises from device y 50 to 45, which is +5 in flat coordinates.
    EXPECT_DOUBLE_EQ(forced.m.Dy, 5);
    EXPECT_DOUBLE_EQ(forced.m.M11, 1);
    EXPECT_DOUBLE_EQ(forced.m.M22, 1);
}

TEST_F(FrameTracking, StretchingByTheRightHandle)
{
    struct Case
    {
        const char *name;
        Qt::KeyboardModifiers keys;
        std::vector<QPoint> moves;
        bool result;
        double kx, ky, dx, dy;
    } cases[] = {
        // The left side stays: x' = 1.5x - 25 keeps x = 50.
        {"to the right", Qt::NoModifier, {{207, 50}}, true, 1.5, 1, -25, 0},
        // Ctrl keeps the proportion about the middle of the frame (y = -50).
        {"proportional", Qt::ControlModifier, {{207, 50}}, true, 1.5, 1.5, -25, 25},
        // Across the left side the frame is mirrored.
        {"across the opposite side", Qt::NoModifier, {{7, 50}}, true, -0.5, 1, 75, 0},
        // Exactly onto it the rectangle is degenerate: the previous step's matrix stays.
        {"onto the opposite side", Qt::NoModifier, {{207, 50}, {57, 50}}, false, 1.5, 1, -25, 0},
    };
    for (const Case &c : cases) {
        input.Modifiers = c.keys;
        // The press is 7 pixels outside the right side, and that offset is kept. At 207 the side
        // stands at 200, so the width grows from 100 to 150, a factor of 1.5; at 7 it stands at 0,
        // so the width is -50 and the factor -0.5. At 57 it meets the left side at 50 and the
        // width is zero.
        const Outcome outcome = Track({157, 50}, c.moves);
        EXPECT_EQ(outcome.result, c.result) << c.name;
        // The matrix may differ from identity when the result is false, so only the result and the
        // kind say whether to apply it.
        EXPECT_EQ(outcome.kind, c.result ? 1 : 0) << c.name;
        EXPECT_NEAR(outcome.m.M11, c.kx, 1e-9) << c.name;
        EXPECT_NEAR(outcome.m.M22, c.ky, 1e-9) << c.name;
        EXPECT_NEAR(outcome.m.Dx, c.dx, 1e-9) << c.name;
        EXPECT_NEAR(outcome.m.Dy, c.dy, 1e-9) << c.name;
        QCoreApplication::processEvents();
    }
}

TEST_F(FrameTracking, ReleasingWherePressedDoesNothing)
{
    // The frame is stretched on the way to 190, but a release at the press point cancels it.
    const Outcome outcome = Track({157, 50}, {{190, 50}}, false, QPoint(157, 50));
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.kind, 0);
}

TEST_F(FrameTracking, AQuarterTurnCounterClockwise)
{
    // Handle 9 beyond the top-right corner; the pointer ends a quarter turn further about the
    // centre (100, -50) from that corner's direction.
    const Outcome outcome = Track({164, 16}, {{120, 20}, {80, 0}});
    EXPECT_TRUE(outcome.result);
    // Kind 2 marks a rotation; moving and stretching give 1.
    EXPECT_EQ(outcome.kind, 2);
    EXPECT_NEAR(outcome.m.M11, 0, 1e-12);
    EXPECT_NEAR(outcome.m.M22, 0, 1e-12);
    EXPECT_NEAR(outcome.m.M21, -1, 1e-12);
    EXPECT_NEAR(outcome.m.M12, 1, 1e-12);
    // The centre stays.
    EXPECT_NEAR(outcome.m.M11 * 100 + outcome.m.M21 * -50 + outcome.m.Dx, 100, 1e-9);
    EXPECT_NEAR(outcome.m.M12 * 100 + outcome.m.M22 * -50 + outcome.m.Dy, -50, 1e-9);
}

TEST_F(FrameTracking, EscRedrawsAndAbortsSilently)
{
    view.FinishContent();
    Press({157, 50});
    input.Move({190, 50}, Qt::LeftButton);
    input.Key(Qt::Key_Escape);
    TAffineMatrix m;
    // Starts at a value other than 0, so the check below proves that the kind is reset even though
    // the call throws.
    std::uint8_t kind = 9;
    EXPECT_THROW(view.TrackSelectionFrame(157, 50, frame, false, false, m, {}, &kind), EAbort);
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(view.FullRedrawPending());
    EXPECT_EQ(view.CursorOverride(), 0);
    QCoreApplication::processEvents();
}

TEST_F(FrameTracking, TheCallbackMayTakeTheFrameElsewhere)
{
    Press({157, 50});
    input.Move({190, 50}, Qt::LeftButton);
    input.Release({190, 50});
    std::vector<int> phases;
    TOffscreenBitmap other(200, 100);
    TAffineMatrix m;
    view.TrackSelectionFrame(157, 50, frame, false, false, m,
                             [&](int phase, TCanvas *&canvas, const TAffineMatrix &) {
                                 phases.push_back(phase);
                                 // The canvas is passed by reference, and replacing it in phase 0
                                 // redirects the drawing that follows.
                                 if (phase == 0)
                                     canvas = &other.Canvas();
                             },
                             nullptr);
    EXPECT_EQ(phases, (std::vector<int>{0, 1}));
    // The dotted frame went to the other canvas: its right side moved by 33 pixels, 3 outside.
    bool marked = false;
    // The line is dotted and any single pixel may be a gap, so the column is scanned and one pixel
    // that is not white is enough. The mask drops the alpha byte.
    for (int y = 28; y < 73; ++y)
        marked = marked || (other.Image().pixel(186, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_TRUE(marked);
}
