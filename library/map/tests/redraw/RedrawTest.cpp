/*
 * Checks how views collect stale areas and how the shared redraw driver works them off, including
 * nested updates, hidden views, raising contents and running from the event loop. SteppedContent
 * takes the place of real drawing: it hooks OnUpdateContent, asks for a set number of drawing
 * steps and counts starts and finishes. Most tests invalidate something, tick the driver until it
 * sleeps and then compare those counters. The driver is global, so leftover work from creating a
 * view has to be ticked away before counting starts.
 */
#include "library/map/redraw/Refresher.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/view/ContainerTransformators.h"

#include "platform/base/Application.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The content's progress: how many drawing steps it has taken.
struct StepCount : TContentProgress
{
    int Steps = 0;
};

// A content that needs stepsNeeded drawing steps and records what it saw.
struct SteppedContent
{
    int StepsNeeded = 3;
    int Starts = 0;
    int Finishes = 0;
    // Drawing steps that still have to throw. A throwing step leaves Steps unchanged, so it does
    // not count towards StepsNeeded.
    int FailuresLeft = 0;
    // The device rectangle the view's transformator reported in the starting phase, that is, the
    // area being redrawn.
    TRect StartRect;

    // The handler keeps a pointer to this object, so it must stay at its address while the view
    // can still draw.
    void Attach(TCustomContainer &view)
    {
        view.OnUpdateContent = [this](TCustomContainer &sender, TCanvas &, TCoordinateTransformator &,
                                      TDrawPhase phase, std::uint32_t,
                                      std::unique_ptr<TContentProgress> &data, bool &finished) {
            switch (phase) {
            case dpStarting:
                ++Starts;
                data = std::make_unique<StepCount>();
                StartRect = sender.GetTransformator(nullptr)->GetDeviceRect();
                break;
            case dpDrawing:
                if (FailuresLeft > 0) {
                    --FailuresLeft;
                    throw Exception(QStringLiteral("Слой не нарисован"));
                }
                // Counts first and compares afterwards: with StepsNeeded at 3, the first two steps
                // report false and the third true.
                finished = ++static_cast<StepCount &>(*data).Steps >= StepsNeeded;
                break;
            case dpFinishing:
                ++Finishes;
                break;
            }
        };
    }
};

// Ticks until the driver sleeps (at most limit ticks); the number of ticks run.
int TickUntilAsleep(int limit = 50)
{
    int ticks = 0;
    // The limit turns a driver that never sleeps into a wrong tick count instead of a hanging
    // test.
    while (GetRefresher().IsActive() && ticks < limit) {
        GetRefresher().Tick();
        ++ticks;
    }
    return ticks;
}

class Redraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = MakeView(64, 64, true);
        // Works off the new view's own first drawing before the content is attached, so Starts and
        // Finishes begin at zero for the test.
        TickUntilAsleep();
        content.Attach(*view);
    }
    std::unique_ptr<TCustomContainer> view;
    SteppedContent content;
};

} // namespace

TEST_F(Redraw, TwoInvalidationsDrawTheirUnion)
{
    view->InvalidateContentRect({10, 10, 20, 20}, false, false);
    view->InvalidateContentRect({30, 30, 40, 40}, false, false);
    // The union is the bounding rectangle, so it also takes in the gap between the two squares.
    EXPECT_EQ(view->DirtyRect(), (TRect{10, 10, 40, 40}));
    // One tick for each of the three drawing steps; the starting and finishing phases take no tick
    // of their own.
    EXPECT_EQ(TickUntilAsleep(), 3);
    EXPECT_EQ(content.StartRect, (TRect{10, 10, 40, 40}));
    EXPECT_EQ(content.Starts, 1);
    EXPECT_EQ(content.Finishes, 1);
    EXPECT_TRUE(view->ContentComplete());
    // The transformator is narrowed to the dirty rectangle only for the redraw and covers the
    // whole view again afterwards.
    EXPECT_EQ(view->GetTransformator(nullptr)->GetDeviceRect(), (TRect{0, 0, 64, 64}));
}

TEST_F(Redraw, APendingFullRedrawStaysPending)
{
    view->SetColor(Colors::clLime);
    // Spoils the bitmap with red. Pixel (50, 50) lies outside the later 5 x 5 invalidation, so it
    // turns lime only if the full redraw was not replaced by the small one.
    view->GetContentBitmap()->Painter().fillRect(0, 0, 64, 64, Qt::red);
    view->RefreshContent(true, true);
    view->InvalidateContentRect({0, 0, 5, 5}, false, false);
    EXPECT_TRUE(view->FullRedrawPending());
    TickUntilAsleep();
    EXPECT_EQ(PixelAt(*view->GetContentBitmap(), 50, 50), 0x00FF00u);
}

TEST_F(Redraw, BeginUpdateAccumulatesAndEndUpdateInvalidatesOnce)
{
    view->BeginUpdate();
    view->InvalidateContentRect({10, 10, 20, 20}, false, false);
    view->InvalidateContentRect({30, 30, 40, 40}, true, false);
    // Inside the update nothing is scheduled and the content still counts as complete; both change
    // at EndUpdate.
    EXPECT_FALSE(GetRefresher().IsActive());
    EXPECT_TRUE(view->ContentComplete());
    view->EndUpdate();
    EXPECT_TRUE(GetRefresher().IsActive());
    EXPECT_EQ(view->DirtyRect(), (TRect{10, 10, 40, 40}));
    EXPECT_FALSE(view->ContentComplete());
    TickUntilAsleep();
    EXPECT_EQ(content.Starts, 1);
}

TEST_F(Redraw, EveryVisibleViewIsServedAndAHiddenOneIsLeft)
{
    auto second = MakeView(64, 64, true);
    SteppedContent secondContent;
    secondContent.StepsNeeded = 5;
    secondContent.Attach(*second);
    view->RefreshContent(true, true);
    second->RefreshContent(true, true);
    // The views need three and five steps. Five ticks in total mean that a tick serves both views;
    // one after the other they would take eight.
    EXPECT_EQ(TickUntilAsleep(), 5);
    EXPECT_TRUE(view->ContentComplete());
    EXPECT_TRUE(second->ContentComplete());

    second->hide();
    second->RefreshContent(true, true);
    // A single tick puts the driver to sleep although the hidden view is still incomplete. Starts
    // stays at 1 from the earlier drawing.
    GetRefresher().Tick();
    EXPECT_FALSE(GetRefresher().IsActive());
    EXPECT_FALSE(second->ContentComplete());
    EXPECT_EQ(secondContent.Starts, 1);
}

TEST_F(Redraw, ARaisingContentIsShownOnceAndRetried)
{
    QStringList shown;
    Application()->OnException = [&](QObject *, const Exception &error) { shown << error.Message(); };
    content.FailuresLeft = 3;
    view->RefreshContent(true, true);
    TickUntilAsleep();
    Application()->OnException = nullptr;
    EXPECT_EQ(shown, QStringList{"Слой не нарисован"});
    EXPECT_TRUE(view->ContentComplete());
    // The retries go on with the same progress object: three failures and three good steps belong
    // to one start, and the repeated error is shown once.
    EXPECT_EQ(content.Starts, 1);
    EXPECT_EQ(content.Finishes, 1);
}

TEST_F(Redraw, FinishContentEndsOnARaisingContent)
{
    int shown = 0;
    Application()->OnException = [&](QObject *, const Exception &) { ++shown; };
    // Practically endless failures: FinishContent has to give up by itself, since waiting for
    // completion would take a million retries.
    content.FailuresLeft = 1000000;
    view->RefreshContent(true, true);
    view->FinishContent();
    Application()->OnException = nullptr;
    EXPECT_FALSE(view->ContentComplete());
    EXPECT_EQ(shown, 1);
}

TEST(RedrawWithoutContent, IsCompleteAfterOneStep)
{
    auto view = MakeView(64, 64, true);
    TickUntilAsleep();
    view->RefreshContent(true, true);
    bool finished = false;
    view->DrawContentNow(NoDeadline, finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(view->ContentComplete());
    // Counts the drawing done while the view was being set up as well as the one requested here.
    EXPECT_EQ(view->RedrawCount(), 2);
}

TEST(RedrawDriver, RunsInIdleTimeOfTheEventLoop)
{
    auto view = MakeView(64, 64, true);
    SteppedContent content;
    content.Attach(*view);
    view->RefreshContent(true, true);
    // A blocking event loop, so that the dispatcher goes idle between events.
    QEventLoop loop;
    // Nothing here calls Tick, so the driver has to be run by the loop itself. The timer only
    // looks for the end every 5 ms, and the single shot ends the wait after 5 seconds so that a
    // stuck driver fails the checks below.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (view->ContentComplete() && !GetRefresher().IsActive())
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(view->ContentComplete());
    EXPECT_FALSE(GetRefresher().IsActive());
    EXPECT_EQ(content.Finishes, 1);
}
