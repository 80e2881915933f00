#pragma once

#include <QChar>
#include <QString>
#include <optional>

// What a button of the calculator pane does.
enum class CalculatorAction {
    Digit,
    DecimalSeparator,
    ChangeSign,
    Backspace,
    Clear,
    More,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    SquareRoot,
    Reciprocal,
    Equals,
};

// A typed character of the pane: its action, the digit for a digit, and the caption of the
// button that flashes.
struct CalculatorKey
{
    CalculatorAction action;
    QChar digit;
    QString flashCaption;
};

// The action of a typed character while the pane is open; nothing for other characters.
// "=" is equals.
std::optional<CalculatorKey> CalculatorKeyFor(QChar typed);

// The pocket-calculator logic of the pane. The display is the edit's text: each operation takes
// the current text and gives the new one (the caret then goes to the end). Numbers are written
// with ten characters at most and the process-wide decimal separator; a text that does not read
// as a number counts as 0; a result that is no finite number shows "0".
class CalculatorMachine
{
public:
    QString Apply(CalculatorAction action, const QString &text, QChar digit = QChar());
    // Opening the pane forgets the pending operation.
    void ForgetPending() { pending = CalculatorAction::Equals; }

private:
    QString StartEntry(const QString &text);
    QString Operation(CalculatorAction operation, const QString &text);
    QString Equals(const QString &text);

    long double operand = 0;
    CalculatorAction pending = CalculatorAction::Equals; // Equals: nothing pending
    bool newEntry = false;
};
