/*
 * Drives the shared TDragManager with synthetic mouse and key events and checks what the drag
 * source and target are told. Start presses on the source and begins a drag, MoveTo and ReleaseAt
 * carry it on, and the two widgets log the calls in vectors that the tests read. Those logs keep
 * growing across drags within a test.
 */
#include "platform/ui/controls/DragManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

void SendMouse(QWidget *target, QEvent::Type type, QPoint position, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(position), QPointF(target->mapToGlobal(position)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A widget that drags start from and may drop on, accepting in its left half only.
class DragWidget : public QWidget, public TDragTarget, public TDragSource
{
public:
    using QWidget::QWidget;
    bool DragTargetOver(TDragObject &, QPoint global, TDragState state) override
    {
        states.push_back(state);
        // The target is 200 wide, so local x below 100 accepts: window x 250 is local 50, while
        // 350 is local 150 and refused.
        return mapFromGlobal(global).x() < width() / 2;
    }
    void DragTargetDrop(TDragObject &source, QPoint) override { drops.push_back(source.Control()); }
    std::unique_ptr<TDragObject> DragSourceStart() override { return std::make_unique<TDragObject>(this); }
    void DragSourceEnd(bool dropped) override { ends.push_back(dropped); }

    std::vector<TDragState> states;
    std::vector<QWidget *> drops;
    std::vector<bool> ends;
};

class DragManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(400, 200);
        source = new DragWidget(&window);
        source->setGeometry(0, 0, 100, 100);
        target = new DragWidget(&window);
        target->setGeometry(200, 0, 200, 100);
        window.show();
    }
    // The manager outlives the fixture, so a drag left by a failed test must end here, before the
    // widgets are destroyed.
    void TearDown() override { TDragManager::Instance().CancelDrag(); }
    void Start()
    {
        SendMouse(source, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
        TDragManager::Instance().BeginDrag(source, source, source->mapToGlobal(QPoint(10, 10)));
    }
    void MoveTo(QPoint windowPoint)
    {
        // Mouse events go to the source even over the target, as after a real press; the window
        // point is mapped to source coordinates, which may lie outside it.
        SendMouse(source, QEvent::MouseMove, source->mapFrom(&window, windowPoint), Qt::NoButton, Qt::LeftButton);
    }
    void ReleaseAt(QPoint windowPoint)
    {
        SendMouse(source, QEvent::MouseButtonRelease, source->mapFrom(&window, windowPoint), Qt::LeftButton,
                  Qt::NoButton);
    }

    QWidget window;
    DragWidget *source = nullptr;
    DragWidget *target = nullptr;
};

TEST_F(DragManagerFixture, DropsOnlyWhereTheTargetAccepts)
{
    Start();
    // One pixel from the press at 10, 10 is not enough to start the drag, so it stays pending.
    MoveTo({11, 10});
    EXPECT_TRUE(TDragManager::Instance().Pending());
    MoveTo({250, 50});
    ASSERT_TRUE(TDragManager::Instance().Dragging());
    EXPECT_EQ(TDragManager::Instance().CurrentCursor(), crDrag);
    MoveTo({350, 50});
    EXPECT_EQ(TDragManager::Instance().CurrentCursor(), crNoDrop);
    ReleaseAt({350, 50});
    EXPECT_TRUE(target->drops.empty());
    EXPECT_EQ(source->ends, std::vector<bool>{false});

    Start();
    MoveTo({250, 50});
    ReleaseAt({250, 50});
    EXPECT_EQ(target->drops, std::vector<QWidget *>{source});
    // The first drag's false is still in the log, followed by true for this drop.
    EXPECT_EQ(source->ends, (std::vector<bool>{false, true}));
    EXPECT_EQ(target->states.front(), dsDragEnter);
}

TEST_F(DragManagerFixture, EscapeCancelsAndTheTargetIsLeft)
{
    Start();
    MoveTo({250, 50});
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(source, &escape);
    EXPECT_FALSE(TDragManager::Instance().Dragging());
    EXPECT_EQ(target->states.back(), dsDragLeave);
    EXPECT_EQ(source->ends, std::vector<bool>{false});
    // The drag ended with Esc, so the late button release must not drop.
    ReleaseAt({250, 50});
    EXPECT_TRUE(target->drops.empty());
}

} // namespace
