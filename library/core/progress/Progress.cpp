/*
 * Keeps one nested progress in a single static record and shows it through the host's hooks, a
 * repaint and the wait cursor. BeginProgress and EndProgress move the level; SetProgress and
 * StepProgress turn a reported position into an outer one and hand it to UpdateProgress, which
 * shows it and then polls for an abort. That poll may run a hook that throws, so a call that ends
 * in UpdateProgress can throw as well.
 */
#include "library/core/progress/Progress.h"

#include "library/core/progress/EscapeKeyState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr std::int64_t TimerInterval = 100;

struct ProgressState
{
    int level = 0;
    QString text;
    TDateTime startTime = 0;
    std::int64_t tick = 0;
    int total = 0;
    int position = 0;
    int lastShown = 0;
    int step = 1;
    bool cursorSet = false;
    bool rangeActive = false;
    int rangeFrom = 0;
    int rangeTo = 0;
    int innerPosition = 0;
    int innerTotal = 0;
    bool abortEnabled = false;
    bool abortAllEnabled = false;
    bool abortRequested = false;
};

ProgressState &State()
{
    static ProgressState state;
    return state;
}

std::int64_t SteadyMilliseconds()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

std::function<std::int64_t()> &Clock()
{
    static std::function<std::int64_t()> clock = SteadyMilliseconds;
    return clock;
}

std::function<bool()> &EscapeProbe()
{
    static std::function<bool()> probe = IsEscapeKeyDown;
    return probe;
}

bool HasGuiApplication()
{
    // The cast gives null both for no application and for a plain QCoreApplication, so console
    // programs go without cursor and repaint.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// The hourglass: one override cursor for the whole operation, set again on every display.
void ShowHourglass()
{
    if (!HasGuiApplication())
        return;
    ProgressState &state = State();
    if (state.cursorSet) {
        // Changing replaces the top of Qt's override stack, while setting pushes one more; a push
        // per display would need as many restores.
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        state.cursorSet = true;
    }
}

void RestoreCursor()
{
    ProgressState &state = State();
    if (state.cursorSet && HasGuiApplication())
        QApplication::restoreOverrideCursor();
    state.cursorSet = false;
}

void RepaintForms()
{
    if (!HasGuiApplication())
        return;
    for (QWidget *form : QApplication::topLevelWidgets())
        if (form->isVisible())
            form->repaint();
}

void PollAbort()
{
    ProgressState &state = State();
    if (!state.abortEnabled)
        return;
    if (EscapeProbe() && EscapeProbe()())
        state.abortRequested = true;
    if (state.abortRequested && ProgressHooks().OnProgressAbort) {
        // Cleared before the call, so that a throwing hook does not leave the same request to fire
        // again at the next poll. Without a hook the request stays pending.
        state.abortRequested = false;
        ProgressHooks().OnProgressAbort();
    }
}

bool InnerLevelOfRange()
{
    // Levels deeper than the second match neither this nor level 1, so the positions they report
    // are ignored.
    return State().rangeActive && State().level == 2;
}

} // namespace

QString ProgressAbortMessage()
{
    return QStringLiteral("Операция прервана");
}

TProgressHooks &ProgressHooks()
{
    static TProgressHooks hooks;
    return hooks;
}

void BeginProgress(int total, const QString &text, int stepCount)
{
    ProgressState &state = State();
    total = std::max(total, 0);
    state.text = text;
    ++state.level;
    if (InnerLevelOfRange()) {
        state.innerPosition = 0;
        state.innerTotal = total;
    }
    if (state.level != 1)
        return;
    state.startTime = Now();
    state.tick = Clock()();
    state.total = total;
    if (ProgressHooks().OnProgressBegin)
        ProgressHooks().OnProgressBegin(total, text, state.abortEnabled);
    state.abortRequested = false;
    state.position = 0;
    state.lastShown = 0;
    // Total 1000 with stepCount 50 gives a step of 20 positions. Total 30 gives 0 by integer
    // division, and with step 0 UpdateProgress shows each position it gets.
    state.step = stepCount > 1 ? total / stepCount : stepCount == 0 ? 0 : 1;
    ShowHourglass();
}

void EndProgress()
{
    ProgressState &state = State();
    if (state.level == 0)
        return;
    // Lowered before the update below, so the level counts as closed even if the abort hook
    // throws.
    --state.level;
    if (state.rangeActive && state.level == 1)
        UpdateProgress(state.rangeTo);
    if (state.level == 0) {
        RestoreCursor();
        if (ProgressHooks().OnProgressEnd)
            ProgressHooks().OnProgressEnd();
    }
}

void SetProgress(int position)
{
    ProgressState &state = State();
    const std::int64_t now = Clock()();
    if (now - state.tick > TimerInterval) {
        state.tick = now;
        if (ProgressHooks().OnProgressTimer)
            ProgressHooks().OnProgressTimer();
    }
    if (InnerLevelOfRange()) {
        state.innerPosition = std::clamp(position, 0, state.innerTotal);
        // For the range 10 to 19 and an inner total of 99, inner position 50 gives 50 / 100 * 10 =
        // 5, so outer position 15. The + 1 in the divisor also keeps an inner total of 0 from
        // dividing by zero.
        const double share = double(state.innerPosition) / (double(state.innerTotal) + 1) *
                             (double(state.rangeTo) - state.rangeFrom + 1);
        UpdateProgress(state.rangeFrom + int(std::nearbyint(share)));
    } else if (state.level == 1) {
        UpdateProgress(std::clamp(position, 0, state.total));
    }
}

void StepProgress(int delta)
{
    ProgressState &state = State();
    if (InnerLevelOfRange())
        SetProgress(state.innerPosition + delta);
    else if (state.level == 1)
        SetProgress(state.position + delta);
}

void BeginProgressRange(int from, int to)
{
    ProgressState &state = State();
    if (state.level != 1 || state.rangeActive)
        return;
    state.rangeFrom = from;
    state.rangeTo = std::max(to, from);
    // Done while the range is still inactive: if the display throws, no range is left open.
    SetProgress(from);
    state.rangeActive = true;
}

void EndProgressRange()
{
    ProgressState &state = State();
    if (!state.rangeActive)
        return;
    state.rangeActive = false;
    if (state.level == 1)
        SetProgress(state.rangeTo);
}

void UpdateProgress(int position)
{
    ProgressState &state = State();
    // Stored even when the display below is skipped, so StepProgress adds to the true position.
    state.position = position;
    if (state.step > 0 && position < state.lastShown + state.step &&
        Clock()() - state.tick < TimerInterval)
        return;
    state.lastShown = position;
    if (ProgressHooks().OnProgress)
        ProgressHooks().OnProgress(position);
    RepaintForms();
    ShowHourglass();
    PollAbort();
}

void RequestProgressAbort()
{
    if (State().abortEnabled)
        State().abortRequested = true;
}

void SetProgressAbortEnabled(bool abortEnabled, bool abortAllEnabled)
{
    State().abortEnabled = abortEnabled;
    State().abortAllEnabled = abortAllEnabled;
    // The filter needs the application object, so abort has to be enabled after that exists for
    // the default probe to see Esc.
    if (abortEnabled)
        WatchEscapeKey();
}

bool ProgressAbortEnabled()
{
    return State().abortEnabled;
}

bool ProgressAbortAllEnabled()
{
    return State().abortAllEnabled;
}

QString ProgressText()
{
    return State().text;
}

TDateTime ProgressStartTime()
{
    return State().startTime;
}

int ProgressPosition()
{
    return State().position;
}

int ProgressTotal()
{
    return State().total;
}

void SetProgressClock(std::function<std::int64_t()> milliseconds)
{
    Clock() = milliseconds ? std::move(milliseconds) : SteadyMilliseconds;
}

void SetEscapeKeyProbe(std::function<bool()> escapeDown)
{
    EscapeProbe() = escapeDown ? std::move(escapeDown) : IsEscapeKeyDown;
}

void ResetProgress()
{
    // Comes before the state is replaced: cursorSet would be lost with it and the override cursor
    // would stay.
    RestoreCursor();
    ProgressState &state = State();
    const bool abortEnabled = state.abortEnabled;
    const bool abortAllEnabled = state.abortAllEnabled;
    state = ProgressState{};
    state.abortEnabled = abortEnabled;
    state.abortAllEnabled = abortAllEnabled;
}

TProgressLevel::~TProgressLevel() noexcept(false)
{
    // Compared with the count at construction, not with zero: a level created in a destructor
    // during unwinding starts at 1, and ending at 1 is a normal end. A higher count means this
    // level itself is being unwound, where a second exception leaving the destructor would end the
    // program.
    if (std::uncaught_exceptions() <= unwinding) {
        EndProgress();
        return;
    }
    try {
        EndProgress();
    } catch (const Exception &) {
        // The exception that unwinds goes on.
    }
}
