#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The calculator dialog as the numeric edits use it. Both functions show the modal dialog
// with the value as its expression, keep the expression history in the registry under
// HistoryKey (the default key when it is empty) and end with the silent abort (EAbort) when the
// user cancels, so the caller changes nothing.

// The computed value: a real result read as a number, any other as a whole number, 0 when the
// result text does not read.
long double ExecuteCalculator(const QString &historyKey, long double value);
// The dialog's whole-number result.
qint64 ExecuteIntegerCalculator(qint64 value, const QString &historyKey = QString());

// What the dialog gets: the starting expression (with "." as the decimal point), whether a
// whole number is wanted, and the history, newest first, which it may change.
struct CalculatorRequest
{
    QString expression;
    bool integerMode = false;
    QStringList history;
};

// What a confirmed dialog gives: the result as shown (with "." as the decimal point), and
// whether that result is a real number rather than a whole one.
struct CalculatorResult
{
    QString resultText;
    bool realResult = false;
};

// Runs the dialog; nothing when the user cancels.
using CalculatorDialogRunner = std::function<std::optional<CalculatorResult>(CalculatorRequest &request)>;

// The dialog that runs now: the program installs its calculator at start-up; without one the
// simple built-in dialog runs.
void SetCalculatorDialogRunner(CalculatorDialogRunner runner);

// Installs a dialog for as long as the scope lives (tests answer the dialog with one).
class CalculatorDialogScope
{
public:
    explicit CalculatorDialogScope(CalculatorDialogRunner runner);
    ~CalculatorDialogScope();
    CalculatorDialogScope(const CalculatorDialogScope &) = delete;
    CalculatorDialogScope &operator=(const CalculatorDialogScope &) = delete;

private:
    CalculatorDialogRunner previous;
};
