#pragma once

#include <QString>
#include <functional>

// The progress shown while an aggregate runs over the records. Begin and End always come in
// pairs; Position may raise the progress service's abort exception when the user stops the
// operation. Until a progress service is plugged in, nothing is shown.
struct AggregateProgress
{
    std::function<void(int total, const QString &text, int stepCount)> Begin;
    std::function<void(int position)> Position;
    std::function<void()> End;
};

// The progress in force; its empty members do nothing.
AggregateProgress &CurrentAggregateProgress();

// Opens a progress level for a scope and closes it when the scope ends, also by an exception.
class AggregateProgressLevel
{
public:
    AggregateProgressLevel(int total, const QString &text, int stepCount);
    ~AggregateProgressLevel();
    AggregateProgressLevel(const AggregateProgressLevel &) = delete;
    AggregateProgressLevel &operator=(const AggregateProgressLevel &) = delete;

    void SetPosition(int position);
};
