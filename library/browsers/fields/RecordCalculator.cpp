/*
 * Answers an expression that starts with "#" after blanks with an error at position 1, and hands
 * any other to TCalculator.
 */
#include "library/browsers/fields/RecordCalculator.h"

#include "library/browsers/names/AggregateExpression.h"

void TRecordCalculator::Calculate()
{
    if (TrimBlanks(GetExpression()).startsWith(QLatin1Char('#'))) {
        LastResult = TExpResult();
        LastResult.Kind = erError;
        LastResult.ErrorPos = 1;
        return;
    }
    TCalculator::Calculate();
}
