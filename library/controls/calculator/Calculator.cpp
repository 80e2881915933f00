/*
 * Runs the calculator dialog for the numeric edits and turns its result text back into a number.
 * Both entry points go through RunCalculator, which loads the history, calls the installed runner
 * or the built-in dialog, and stores the history again. The runner is one value shared by the
 * whole program, replaced for good by SetCalculatorDialogRunner or for a while by
 * CalculatorDialogScope.
 */
#include "library/controls/calculator/Calculator.h"

#include "library/controls/calculator/CalculatorHistory.h"
#include "library/controls/edits/IntegerValueRules.h"
#include "library/controls/calculator/SimpleCalculatorDialog.h"
#include "library/core/texts/NumberTexts.h"
#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"

#include <utility>

namespace {

CalculatorDialogRunner &InstalledRunner()
{
    // Created on first use, so a runner can be installed even during static initialisation.
    static CalculatorDialogRunner runner;
    return runner;
}

// Shows the dialog with the history of the key; the history is written back whatever the
// outcome, and a cancelled dialog ends with the silent abort.
CalculatorResult RunCalculator(const QString &historyKey, const QString &expression, bool integerMode)
{
    CalculatorRequest request{expression, integerMode, ReadCalculatorHistory(historyKey)};
    const CalculatorDialogRunner &runner = InstalledRunner();
    const std::optional<CalculatorResult> result = runner ? runner(request) : RunSimpleCalculatorDialog(request);
    // Stored before the cancel check, because Abort leaves by an exception; the dialog changes
    // request.history in place.
    WriteCalculatorHistory(historyKey, request.history);
    if (!result)
        Abort();
    return *result;
}

qint64 WholeResult(const QString &text)
{
    // A fraction is not rounded: "2.5" gives 0.
    if (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(',')))
        return 0; // no whole number
    return ReadIntegerText(text, 0);
}

} // namespace

long double ExecuteCalculator(const QString &historyKey, long double value)
{
    QString expression = FloatToTextEx(10, value);
    expression.replace(CurrentFormatSettings().DecimalSeparator, QLatin1Char('.'));
    expression.replace(QLatin1String("E+"), QLatin1String("E")); // the calculator reads no "+" in an exponent
    const CalculatorResult result = RunCalculator(historyKey, expression, false);
    if (result.realResult)
        return TextToFloatEx(result.resultText, nullptr, 0);
    return WholeResult(result.resultText);
}

qint64 ExecuteIntegerCalculator(qint64 value, const QString &historyKey)
{
    return WholeResult(RunCalculator(historyKey, QString::number(value), true).resultText);
}

void SetCalculatorDialogRunner(CalculatorDialogRunner runner)
{
    InstalledRunner() = std::move(runner);
}

CalculatorDialogScope::CalculatorDialogScope(CalculatorDialogRunner runner)
    : previous(std::exchange(InstalledRunner(), std::move(runner)))
{
}

CalculatorDialogScope::~CalculatorDialogScope()
{
    // Scopes must end in the reverse order of their creation, or an older runner would replace one
    // still in use.
    InstalledRunner() = std::move(previous);
}
