/*
 * Checks drawing modes, bitmaps, screen caching and timing, largely against values that can be
 * worked out by hand. The drawing tests start from a fresh TOffscreenBitmap and mask off the alpha
 * byte before comparing colours. The tests of waiting and idle time run Qt's event processing
 * themselves, so they need no outer loop.
 */
#include "platform/ui/drawing/OffscreenBitmap.h"
#include "platform/ui/events/IdleTimer.h"
#include "platform/ui/events/ModalWait.h"
#include "platform/ui/drawing/ScreenMirror.h"
#include "platform/ui/events/TickClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

// The stand-ins of the map view: the not-xor pen and the brush origin of the canvas, shared
// bitmaps, the screen mirror, the tick clock, the idle timer and the input-aware pause.

TEST(NotXorPen, DrawingTheSameShapeTwiceGivesThePictureBack)
{
    TOffscreenBitmap bitmap(20, 20);
    TCanvas &canvas = bitmap.Canvas();
    canvas.BrushColor = Colors::clBlue;
    // The outline is clear, but the pen's mode still governs the fill: not (FFFFFF xor 0000FF) is
    // 0000FF, and the second pass, not (0000FF xor 0000FF), gives FFFFFF.
    canvas.Pen = TPen{Colors::clBlue, 1, psClear, pmNotXor};
    canvas.Ellipse({2, 2, 15, 15});
    EXPECT_EQ(bitmap.Image().pixel(8, 8) & 0xFFFFFF, 0x0000FFu) << "white not-xor blue is blue";
    canvas.Ellipse({2, 2, 15, 15});
    EXPECT_EQ(bitmap.Image().pixel(8, 8) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(BrushOrigin, MovesTheHatchPattern)
{
    const auto hatchRow = [](int originY) {
        TOffscreenBitmap bitmap(16, 16);
        TCanvas &canvas = bitmap.Canvas();
        canvas.BrushStyle = bsHorizontal;
        canvas.BrushColor = Colors::clBlack;
        canvas.BackgroundMode = bkTransparent;
        canvas.Pen.Style = psClear;
        canvas.BrushOrigin = {0, originY};
        const TPoint box[] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
        canvas.Polygon(box, 4);
        for (int y = 0; y < 16; ++y)
            if ((bitmap.Image().pixel(5, y) & 0xFFFFFF) == 0)
                return y;
        return -1;
    };
    const int base = hatchRow(0);
    // A result of -1, no black row found, must stop here, or the modulo below would work on it.
    // The hatch repeats every 8 rows, so a base of 7 moved by 3 would first show at row 2.
    ASSERT_GE(base, 0);
    EXPECT_EQ(hatchRow(3), (base + 3) % 8);
}

TEST(Bitmap, ResizingKeepsThePictureAndCopyingOntoItselfShifts)
{
    TOffscreenBitmap bitmap(10, 10);
    bitmap.Painter().fillRect(2, 2, 1, 1, Qt::red);
    bitmap.SetSize(20, 5);
    EXPECT_EQ(bitmap.Image().pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(bitmap.Image().pixel(15, 2) & 0xFFFFFF, 0xFFFFFFu);
    // Source and target are the same bitmap; the red pixel at x 2 must arrive at 2 + 3 = 5.
    bitmap.Draw(3, 0, bitmap);
    EXPECT_EQ(bitmap.Image().pixel(5, 2) & 0xFFFFFF, 0xFF0000u);
}

TEST(TickClock, DeadlinesSurviveTheWrap)
{
    // Tick 5 lies 21 ticks after 0xFFFFFFF0 once the 32-bit counter has wrapped, so the deadline
    // counts as reached.
    EXPECT_TRUE(TickReached(5, 0xFFFFFFF0u));
    EXPECT_FALSE(TickReached(0xFFFFFFF0u, 5));
    EXPECT_TRUE(TickReached(100, 100));
    std::uint64_t now = 0x1FFFFFFF0ull;
    SetTickSource([&] { return now; });
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    EXPECT_EQ(GetTickCount64(), 0x1FFFFFFF0ull);
    // The lambda refers to the local now, so it must be replaced before the test returns.
    SetTickSource({});
}

TEST(ScreenMirror, ComposesOnceAfterAnInvalidation)
{
    QWidget control;
    control.resize(30, 20);
    int composed = 0;
    TScreenMirror mirror(control, [&] { ++composed; });
    mirror.Bitmap();
    mirror.Bitmap();
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(mirror.Bitmap().Width(), 30);
    mirror.Invalidate();
    mirror.Canvas();
    EXPECT_EQ(composed, 2);
    // A new size makes the next Bitmap call compose again, even without Invalidate.
    control.resize(40, 20);
    mirror.Bitmap();
    EXPECT_EQ(composed, 3);
}

TEST(WaitUnlessInput, AKeyEndsThePauseAndArrivesAfterIt)
{
    QWidget target;
    struct Counter : QObject
    {
        int Keys = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            Keys += event->type() == QEvent::KeyPress;
            return false;
        }
    } counter;
    target.installEventFilter(&counter);
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    EXPECT_TRUE(WaitUnlessInput(5000));
    // The key ends the wait but stays in the queue until processEvents delivers it.
    EXPECT_EQ(counter.Keys, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.Keys, 1);
    EXPECT_FALSE(WaitUnlessInput(1));
}

TEST(IdleTimer, FiresOnlyAfterTheLoopWentIdle)
{
    int ticks = 0;
    TIdleTimer timer(1, [&] { ++ticks; });
    timer.SetEnabled(true);
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GT(ticks, 0);
    timer.SetEnabled(false);
    const int before = ticks;
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, before);
}
