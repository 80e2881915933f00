/*
 * Drives AnimateZoomRect on an in-memory window with a clock that needs no real time, then reads
 * back pixels, the flush count and the clock's position. The clock advances only when the
 * animation reads it, so a run takes a repeatable number of frames. The style, duration and
 * divisor are globals, so tests that run the animation hold a guard that puts them back. The
 * easing curve and the clipping arithmetic are checked directly.
 */
#include "library/trees/animation/ZoomAnimation.h"

#include "platform/ui/drawing/Canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A clock that moves on by a fixed step at every reading and never waits.
class SteppingClock : public TZoomClock
{
public:
    explicit SteppingClock(long long step) : step(step) {}
    void Start() override { now = 0; }
    // Returns the time before the step: with step 10 the readings after Start are 0, 10, 20, while
    // now stays one step ahead of the last one handed out.
    long long Elapsed() override { return now += step, now - step; }
    void Pause() override { ++pauses; }

    long long step;
    long long now = 0;
    int pauses = 0;
};

// Copies the three global settings when constructed and writes them back when destroyed, so
// declare it before changing any of them.
struct ZoomSettings
{
    int style = ZoomAnimationStyle, duration = ZoomAnimationDuration, divisor = ZoomAnimationFastDivisor;
    ~ZoomSettings()
    {
        ZoomAnimationStyle = style;
        ZoomAnimationDuration = duration;
        ZoomAnimationFastDivisor = divisor;
    }
};

TEST(ZoomAnimation, SineEaseStartsAndEndsFlat)
{
    EXPECT_NEAR(double(SineEase(0)), 0.0, 1e-15);
    EXPECT_NEAR(double(SineEase(0.5L)), 0.5, 1e-15);
    EXPECT_NEAR(double(SineEase(1)), 1.0, 1e-15);
    // A straight ramp would give 0.01 here; a flat start stays below a tenth of that.
    EXPECT_LT(double(SineEase(0.01L)), 0.001);
}

TEST(ZoomAnimation, ShrinkEndsOnTargetAndFillsBareStrips)
{
    ZoomSettings keep;
    QImage window(100, 100, QImage::Format_RGB32);
    window.fill(Qt::black);
    QImage source(100, 100, QImage::Format_RGB32);
    source.fill(QColor(0, 0, 255));
    SteppingClock clock(10);
    int flushes = 0;
    {
        // The inner block ends the painter before the window's pixels are examined.
        QPainter painter(&window);
        TCanvas canvas(painter);
        AnimateZoomRect(canvas, {0, 0, 100, 100}, {50, 50, 60, 60}, source, {0, 0, 100, 100},
                        {0, 0, 100, 100}, Colors::clRed, false, [&] { ++flushes; }, &clock);
    }
    EXPECT_GT(flushes, 10);
    // One step allows for the reading that first passes 400, the other for now standing a step
    // beyond that reading.
    EXPECT_LE(clock.now, 400 + 2 * clock.step);
    // The target's right and bottom edges are exclusive: 59 still shows the source, while 60
    // already belongs to the red surroundings.
    for (QPoint inside : {QPoint(50, 50), QPoint(59, 59)})
        EXPECT_EQ(window.pixelColor(inside), QColor(0, 0, 255));
    for (QPoint bare : {QPoint(49, 55), QPoint(60, 55), QPoint(55, 49), QPoint(55, 60), QPoint(0, 0), QPoint(99, 99)})
        EXPECT_EQ(window.pixelColor(bare), QColor(255, 0, 0)) << bare.x() << "," << bare.y();
}

TEST(ZoomAnimation, FastZoomWithoutDivisorDrawsNothing)
{
    ZoomSettings keep;
    ZoomAnimationFastDivisor = 0;
    QImage window(10, 10, QImage::Format_RGB32);
    window.fill(Qt::black);
    SteppingClock clock(1);
    int flushes = 0;
    {
        QPainter painter(&window);
        TCanvas canvas(painter);
        AnimateZoomRect(canvas, {0, 0, 10, 10}, {2, 2, 4, 4}, window, {0, 0, 10, 10}, {0, 0, 10, 10},
                        Colors::clRed, true, [&] { ++flushes; }, &clock);
    }
    EXPECT_EQ(flushes, 0);
    // Elapsed moves the clock at every call, so zero means the animation returned without asking
    // for the time.
    EXPECT_EQ(clock.now, 0);
    EXPECT_EQ(window.pixelColor(0, 0), QColor(Qt::black));
}

TEST(ZoomAnimation, FastZoomLastsTheDividedDuration)
{
    ZoomSettings keep;
    ZoomAnimationFastDivisor = 4;
    QImage window(10, 10, QImage::Format_RGB32);
    SteppingClock clock(5);
    QPainter painter(&window);
    TCanvas canvas(painter);
    AnimateZoomRect(canvas, {0, 0, 10, 10}, {2, 2, 4, 4}, window, {0, 0, 10, 10}, {0, 0, 10, 10},
                    Colors::clRed, true, {}, &clock);
    EXPECT_LE(clock.now, 100 + 2 * clock.step);
}

TEST(ZoomAnimation, SourceIsCutAtTheClipInProportion)
{
    struct Case
    {
        TRect source, clip, from, to;
        TRect cutSource, cutFrom, cutTo;
    };
    const Case cases[] = {
        // Inside the clip: nothing changes.
        {{0, 0, 100, 100}, {0, 0, 100, 100}, {0, 0, 200, 200}, {10, 10, 30, 30},
         {0, 0, 100, 100}, {0, 0, 200, 200}, {10, 10, 30, 30}},
        // Past the right edge by a quarter.
        {{0, 0, 100, 100}, {0, 0, 75, 100}, {0, 0, 200, 200}, {10, 10, 30, 30},
         {0, 0, 75, 100}, {0, 0, 150, 200}, {10, 10, 25, 30}},
        // Before the left edge and past the bottom.
        {{-50, 0, 50, 100}, {0, 0, 100, 50}, {0, 0, 100, 100}, {0, 0, 20, 20},
         {0, 0, 50, 50}, {50, 0, 100, 50}, {10, 0, 20, 10}},
        // Ties round to even: 0.5 of 5 is 2.5, which gives 2.
        {{0, 0, 2, 2}, {0, 0, 1, 2}, {0, 0, 5, 5}, {0, 0, 7, 7},
         {0, 0, 1, 2}, {0, 0, 2, 5}, {0, 0, 4, 7}},
    };
    for (const Case &c : cases) {
        // CutZoomRectsToClip changes its arguments in place, so each case works on copies. In the
        // third case the source loses its left 50 of 100, so from starts at 50 of 100 and to at 10
        // of 20.
        TRect source = c.source, from = c.from, to = c.to;
        CutZoomRectsToClip(from, to, source, c.clip);
        EXPECT_EQ(source, c.cutSource);
        EXPECT_EQ(from, c.cutFrom);
        EXPECT_EQ(to, c.cutTo);
    }
}

} // namespace
