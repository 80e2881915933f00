/*
 * Drives the global progress state through its free functions and compares what reaches the
 * display hooks. The fixture replaces the clock and the hooks, so time moves only when a test
 * moves it and each displayed position lands in a list. Levels nest: each begin needs its end, and
 * only the outermost one reports a beginning and an end.
 */
#include "library/core/progress/Progress.h"

#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <gmock/gmock.h>
#include <vector>

namespace {

// Records what the progress shows, on a clock that the test moves.
class ProgressRecording : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetProgress();
        SetProgressClock([this] { return now; });
        ProgressHooks().OnProgress = [this](int position) { shown.push_back(position); };
        ProgressHooks().OnProgressBegin = [this](int total, const QString &text, bool) {
            begins.push_back(text + "/" + QString::number(total));
        };
        ProgressHooks().OnProgressEnd = [this] { ++ends; };
    }
    void TearDown() override
    {
        // The hooks and the clock hold a pointer to this fixture, so they have to go before it is
        // destroyed. The state is global, and what stayed here would reach the next test.
        ProgressHooks() = TProgressHooks{};
        SetProgressClock(nullptr);
        SetEscapeKeyProbe(nullptr);
        SetProgressAbortEnabled(false, false);
        ResetProgress();
    }

    std::int64_t now = 1000;
    std::vector<int> shown;
    QStringList begins;
    int ends = 0;
};

} // namespace

TEST_F(ProgressRecording, ARangeMapsTheInnerLevelOntoThePartOfTheOuterOne)
{
    BeginProgress(100, "outer", 1);
    BeginProgressRange(50, 100);
    BeginProgress(9, "inner", 1);
    SetProgress(0);
    SetProgress(4);
    SetProgress(9);
    EndProgress();
    // The inner positions 0 to 9 fill the part from 50 to 100. Position 9 lands on 96, and ending
    // the inner level brings the display to 100.
    EXPECT_EQ(shown, (std::vector<int>{50, 70, 96, 100}));
    EndProgressRange();
    EndProgress();
    EXPECT_EQ(begins, QStringList{"outer/100"});
    EXPECT_EQ(ends, 1);
}

TEST_F(ProgressRecording, PositionsAreClampedAndNestedLevelsAreSilent)
{
    EndProgress(); // without a level: nothing
    EXPECT_EQ(ends, 0);
    BeginProgress(10, "work", 0);
    SetProgress(25);
    SetProgress(-3);
    BeginProgress(5, "nested", 0);
    SetProgress(3);
    StepProgress(1);
    EndProgress();
    // The nested level did not move the outer one, which still stands at 0 after the clamped -3,
    // so this step shows 4.
    StepProgress(4);
    EndProgress();
    EXPECT_EQ(shown, (std::vector<int>{10, 0, 4}));
    EXPECT_EQ(ProgressText(), "nested");
}

TEST_F(ProgressRecording, StepsLimitTheDisplayUntilTheTimerPasses)
{
    BeginProgress(100, "stepped", 10); // a step of 10 positions
    for (int position = 1; position <= 25; ++position)
        SetProgress(position);
    EXPECT_EQ(shown, (std::vector<int>{10, 20}));
    now += 150; // the timer tick moves on this call; the next one finds it young again
    SetProgress(21);
    EXPECT_EQ(shown.back(), 20);
    EndProgress();

    shown.clear();
    BeginProgress(100, "every update", 0);
    SetProgress(1);
    SetProgress(1);
    SetProgress(2);
    EndProgress();
    // With a step of 0 each update is shown, even a repeated position.
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 2}));
}

TEST_F(ProgressRecording, AbortIsPolledOnlyWhenSwitchedOn)
{
    int asked = 0;
    ProgressHooks().OnProgressAbort = [&] {
        ++asked;
        throw EProgressAbortCur(ProgressAbortMessage());
    };
    // Escape reads as held down throughout, so only the switch keeps the hook from being asked.
    SetEscapeKeyProbe([] { return true; });
    BeginProgress(10, "off", 0);
    SetProgress(1);
    RequestProgressAbort();
    SetProgress(2);
    EndProgress();
    EXPECT_EQ(asked, 0);

    SetProgressAbortEnabled(true, false);
    BeginProgress(10, "on", 0);
    EXPECT_THROW(SetProgress(3), EProgressAbortCur);
    // The exception left SetProgress, but the level is still open and has to be ended by hand.
    EndProgress();
    EXPECT_EQ(asked, 1);
}

TEST_F(ProgressRecording, AScopeEndsItsLevelWhenAnExceptionUnwinds)
{
    try {
        TProgressLevel level(5, "scoped", 1);
        throw Exception("failed");
    } catch (const Exception &) {
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}

TEST_F(ProgressRecording, TheHourglassIsOneOverrideCursorForTheWholeOperation)
{
    BeginProgress(10, "outer", 0);
    BeginProgress(10, "inner", 0);
    SetProgress(5);
    // The cursor is dereferenced next, so a null one has to stop the test.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EndProgress();
    EndProgress();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
