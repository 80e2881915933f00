/*
 * Works as a pocket calculator whose display text is held by the caller: Apply takes the text and
 * an action and returns the new text. Between calls the machine keeps the left operand, the
 * pending operation and whether the next entry starts afresh. Digits, separator and sign edit the
 * text through StartEntry, while operations go through Equals first, so a chain is computed from
 * left to right without precedence.
 */
#include "library/controls/calculator/CalculatorMachine.h"

#include "library/core/texts/NumberTexts.h"
#include "platform/base/FormatSettings.h"

#include <cmath>

namespace {

long double DisplayValue(const QString &text)
{
    return TextToFloatEx(text, nullptr, 0);
}

QString ResultText(long double value)
{
    // Infinity and NaN are shown as 0, which covers division by zero and powers with no real
    // result.
    return std::isfinite(value) ? FloatToTextEx(10, value) : QStringLiteral("0");
}

bool IsOperation(CalculatorAction action)
{
    switch (action) {
    case CalculatorAction::Add:
    case CalculatorAction::Subtract:
    case CalculatorAction::Multiply:
    case CalculatorAction::Divide:
    case CalculatorAction::Power:
        return true;
    default:
        return false;
    }
}

long double Compute(CalculatorAction operation, long double left, long double right)
{
    switch (operation) {
    case CalculatorAction::Add:
        return left + right;
    case CalculatorAction::Subtract:
        return left - right;
    case CalculatorAction::Multiply:
        return left * right;
    case CalculatorAction::Divide:
        return left / right;
    case CalculatorAction::Power:
        return std::pow(left, right);
    default:
        // Equals checks IsOperation before calling, so this branch only completes the switch.
        return right;
    }
}

} // namespace

std::optional<CalculatorKey> CalculatorKeyFor(QChar typed)
{
    // A character outside Latin-1 becomes 0 here and ends in the default branch, giving no key.
    const char c = typed.toLatin1();
    if (c >= '0' && c <= '9')
        return CalculatorKey{CalculatorAction::Digit, typed, QString(typed)};
    switch (c) {
    case 'N': case 'n':
        return CalculatorKey{CalculatorAction::ChangeSign, {}, QStringLiteral("±")};
    case ',': case '.':
        return CalculatorKey{CalculatorAction::DecimalSeparator, {}, QStringLiteral(".")};
    case '*':
        return CalculatorKey{CalculatorAction::Multiply, {}, QStringLiteral("*")};
    case '+':
        return CalculatorKey{CalculatorAction::Add, {}, QStringLiteral("+")};
    case '-': case '_':
        return CalculatorKey{CalculatorAction::Subtract, {}, QString(typed)};
    case '/': case '?':
        return CalculatorKey{CalculatorAction::Divide, {}, QString(typed)};
    case 'P': case '^': case 'p':
        return CalculatorKey{CalculatorAction::Power, {}, QString(typed)};
    case '@': case 'Q': case 'S': case 'q': case 's':
        return CalculatorKey{CalculatorAction::SquareRoot, {}, QStringLiteral("sqrt")};
    case '\r': case '=':
        return CalculatorKey{CalculatorAction::Equals, {}, QStringLiteral("=")};
    case 'R': case 'X': case 'r': case 'x':
        return CalculatorKey{CalculatorAction::Reciprocal, {}, QStringLiteral("1/x")};
    default:
        return std::nullopt;
    }
}

QString CalculatorMachine::Apply(CalculatorAction action, const QString &text, QChar digit)
{
    const QChar separator = CurrentFormatSettings().DecimalSeparator;
    switch (action) {
    case CalculatorAction::Digit: {
        const QString entry = StartEntry(text);
        // A lone 0 is replaced, not extended: 0 and then 5 gives "5", not "05".
        return entry == QLatin1String("0") ? QString(digit) : entry + digit;
    }
    case CalculatorAction::DecimalSeparator: {
        const QString entry = StartEntry(text);
        // A second separator changes nothing, and one that starts a new entry follows a 0, as in
        // "0.".
        return entry.contains(separator) ? entry : entry + separator;
    }
    case CalculatorAction::ChangeSign: {
        const QString entry = StartEntry(text);
        return entry.startsWith(QLatin1Char('-')) ? entry.mid(1) : QLatin1Char('-') + entry;
    }
    case CalculatorAction::Backspace:
        // Removing the last remaining character gives 0, so the display does not become empty.
        return text.size() > 1 ? text.left(text.size() - 1) : QStringLiteral("0");
    case CalculatorAction::Clear:
        // The pending operation has to go as well, or the next Equals would still combine the new
        // entry with the old operand.
        operand = 0;
        pending = CalculatorAction::Equals;
        return QStringLiteral("0");
    case CalculatorAction::SquareRoot:
        // The absolute value avoids NaN, so -9 gives 3. The pending operation stays: 2 + 9, root,
        // equals gives 5.
        return ResultText(std::sqrt(std::fabs(DisplayValue(text))));
    case CalculatorAction::Reciprocal:
        // The reciprocal of 0 is infinite and therefore shows 0.
        return ResultText(1 / DisplayValue(text));
    case CalculatorAction::Equals:
        return Equals(text);
    case CalculatorAction::More:
        return text;
    default:
        return IsOperation(action) ? Operation(action, text) : text;
    }
}

QString CalculatorMachine::StartEntry(const QString &text)
{
    // After a result the first edit drops the shown text and starts from 0; later edits continue
    // that entry, since the flag is cleared here.
    if (!newEntry)
        return text;
    newEntry = false;
    return QStringLiteral("0");
}

QString CalculatorMachine::Operation(CalculatorAction operation, const QString &text)
{
    // Finishes the operation before this one: in 2 + 3 * 4 = the key * first gives 5, and the end
    // result is 20.
    const QString shown = Equals(text);
    // Read back from the shown text, so the calculation goes on with the number as displayed.
    operand = DisplayValue(shown);
    // Must come after the call of Equals, which resets the pending operation.
    pending = operation;
    newEntry = true;
    return shown;
}

QString CalculatorMachine::Equals(const QString &text)
{
    // With nothing pending the text comes back unchanged and newEntry keeps its value.
    if (!IsOperation(pending))
        return text;
    const QString result = ResultText(Compute(pending, operand, DisplayValue(text)));
    // Cleared so that a second Equals in a row returns the result and does not apply the operation
    // again.
    pending = CalculatorAction::Equals;
    newEntry = true;
    return result;
}
