/*
 * Passes progress calls on to one shared set of callbacks, looked up anew at each call.
 */
#include "library/browsers/names/AggregateProgress.h"

AggregateProgress &CurrentAggregateProgress()
{
    static AggregateProgress progress;
    return progress;
}

AggregateProgressLevel::AggregateProgressLevel(int total, const QString &text, int stepCount)
{
    if (const auto &begin = CurrentAggregateProgress().Begin)
        begin(total, text, stepCount);
}

AggregateProgressLevel::~AggregateProgressLevel()
{
    // End must not throw: an exception leaving this destructor would terminate the program.
    if (const auto &end = CurrentAggregateProgress().End)
        end();
}

void AggregateProgressLevel::SetPosition(int position)
{
    if (const auto &update = CurrentAggregateProgress().Position)
        update(position);
}
