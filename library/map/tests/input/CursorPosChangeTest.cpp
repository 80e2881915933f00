/*
 * Checks that a view reports the flat position of the mouse both when the mouse moves and when the
 * view scrolls beneath a resting mouse. Each expected position is taken from the view's own
 * transformator after the change, so the tests follow its conversion.
 */
#include "library/map/tests/MapViewFixture.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A shown 100 x 60 view at scale 1 with its origin at (0, 0) that records OnCursorPosChange.
class CursorPosChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = MakeView(100, 60, true);
        view->SetView(FlatPoint(0, 0), 0, 1);
        view->OnCursorPosChange = [this](QObject *, const TFlatPoint &p) { seen.push_back(p); };
    }
    std::unique_ptr<TCustomContainer> view;
    std::vector<TFlatPoint> seen;
};

} // namespace

TEST_F(CursorPosChange, EveryMouseMoveReportsTheFlatPosition)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 20), view->mapToGlobal(QPointF(10, 20)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &move);
    ASSERT_EQ(seen.size(), 1u);
    const TFlatPoint expected = view->GetTransformator(nullptr)->DeviceToFlat({10, 20});
    EXPECT_DOUBLE_EQ(seen[0].X, expected.X);
    EXPECT_DOUBLE_EQ(seen[0].Y, expected.Y);
}

TEST_F(CursorPosChange, AViewChangeResendsTheMoveUnderTheUnmovedMouse)
{
    // The view moves under the mouse, rather than the mouse over the view.
    view->move(view->pos() + view->mapFromGlobal(QCursor::pos()) - QPoint(10, 20));
    // The scroll part rests on the real cursor being at this point of the view, so the test stops
    // here if the window could not be placed.
    ASSERT_EQ(view->mapFromGlobal(QCursor::pos()), QPoint(10, 20));
    // No enter event is sent, so the flag is set by hand.
    view->setAttribute(Qt::WA_UnderMouse, true);
    seen.clear();
    view->ScrollBy(nullptr, 0, 0, 50);
    ASSERT_FALSE(seen.empty());
    const TFlatPoint expected = view->GetTransformator(nullptr)->DeviceToFlat({10, 20});
    EXPECT_DOUBLE_EQ(seen.back().X, expected.X);
    EXPECT_DOUBLE_EQ(seen.back().Y, expected.Y);
    // Device X 10 plus the scroll of 50 gives 60 at scale 1.
    EXPECT_NEAR(expected.X, 60, 1e-9);

    // A mouse elsewhere hears nothing.
    view->setAttribute(Qt::WA_UnderMouse, false);
    seen.clear();
    view->ScrollBy(nullptr, 0, 0, 50);
    EXPECT_TRUE(seen.empty());
}
