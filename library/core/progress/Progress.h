#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/Exception.h"

#include <QString>
#include <exception>
#include <functional>

// One process-wide progress that long operations report to without knowing who shows it.
// Levels nest; only the outermost one is shown, unless a range maps the second level onto a
// part of the outer one. Showing means: the OnProgress hook, an immediate repaint of the
// application's windows and the hourglass cursor (one override cursor for the whole
// operation). User-interface thread only.

// A user abort of a progress operation: of the current one, or of all of them.
ROAD_DECLARE_EXCEPTION(EProgressAbort, Exception);
ROAD_DECLARE_EXCEPTION(EProgressAbortCur, EProgressAbort);
ROAD_DECLARE_EXCEPTION(EProgressAbortAll, EProgressAbort);
// "Операция прервана".
QString ProgressAbortMessage();

void BeginProgress(int total, const QString &text, int stepCount);
void EndProgress();
void SetProgress(int position);
void StepProgress(int delta);
void BeginProgressRange(int from, int to);
void EndProgressRange();
// Shows an outer position (at most once per step of positions or per 100 ms).
void UpdateProgress(int position);
// Marks an abort request; only while abort is enabled.
void RequestProgressAbort();

// Abort polling (the Esc key and the abort hook) is off unless a host switches it on.
void SetProgressAbortEnabled(bool abortEnabled, bool abortAllEnabled);
bool ProgressAbortEnabled();
bool ProgressAbortAllEnabled();

// What the abort hook shows: the text of the latest level, the start time of the outermost
// one and how far it is.
QString ProgressText();
TDateTime ProgressStartTime();
int ProgressPosition();
int ProgressTotal();

// Hooks for a host; each is called only when set.
struct TProgressHooks
{
    std::function<void(int total, const QString &text, bool abortEnabled)> OnProgressBegin;
    std::function<void()> OnProgressEnd;
    std::function<void(int position)> OnProgress;
    std::function<void()> OnProgressTimer;
    std::function<void()> OnProgressAbort;
};
TProgressHooks &ProgressHooks();

// The clock of the repaint rate (milliseconds) and the Esc key probe; tests replace them.
void SetProgressClock(std::function<std::int64_t()> milliseconds);
void SetEscapeKeyProbe(std::function<bool()> escapeDown);
// Drops the stored state (at shut-down).
void ResetProgress();

// One level of progress for the life of the object: ends it also when an exception unwinds
// (an abort noticed then is dropped, the first exception going on).
class TProgressLevel
{
public:
    TProgressLevel(int total, const QString &text, int stepCount)
        : unwinding(std::uncaught_exceptions())
    {
        BeginProgress(total, text, stepCount);
    }
    ~TProgressLevel() noexcept(false);
    TProgressLevel(const TProgressLevel &) = delete;
    TProgressLevel &operator=(const TProgressLevel &) = delete;

private:
    int unwinding;
};
