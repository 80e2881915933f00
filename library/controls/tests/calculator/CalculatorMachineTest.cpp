/*
 * Feeds key sequences to the calculator's state machine and compares the text it would display.
 * The display text lives with the caller: each Apply receives the current text and returns the
 * next one, while the machine remembers the pending operation. The decimal separator is fixed by a
 * scope object in the tests that depend on it, which keeps them independent of the system's
 * locale.
 */
#include "library/controls/calculator/CalculatorMachine.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Types the keys into a machine whose display starts with Start, as the pane does.
QString Type(CalculatorMachine &machine, const QString &start, const QString &keys)
{
    QString text = start;
    for (QChar typed : keys) {
        // A character without a key is skipped and leaves the display as it was.
        const std::optional<CalculatorKey> key = CalculatorKeyFor(typed);
        if (key)
            text = machine.Apply(key->action, text, key->digit);
    }
    return text;
}

FormatSettings WithSeparator(QChar separator)
{
    FormatSettings settings;
    settings.DecimalSeparator = separator;
    return settings;
}

} // namespace

TEST(CalculatorMachineTest, KeySequencesGiveTheirResults)
{
    FormatSettingsScope point(WithSeparator(QLatin1Char('.')));
    const struct
    {
        const char *start;
        const char *keys;
        const char *expected;
    } cases[] = {
        {"12", "+3\r", "15"},
        {"12", "+3=", "15"},   // "=" is equals, not another addition
        {"7", "/0\r", "0"},
        {"2", "^10\r", "1024"},
        {"9", "s", "3"},
        {"-9", "q", "3"},
        {"0", "n", "-0"},
        {"4", "x", "0.25"},
        {"0", "x", "0"},
        {"1", "+2+", "3"},
        {"1", "+2+5", "5"},    // the next digit starts a new number
        {"1", "+2+5\r", "8"},
        {"10", "^9999\r", "0"}, // no finite number
        {"5", "*.5\r", "2.5"},
        {"0", "1.2.3", "1.23"},
        {"abc", "+1\r", "1"},  // an unreadable display counts as 0
        {"1", "/3\r", "0.33333333"},
    };
    for (const auto &c : cases) {
        // A new machine for each row, so that no pending operation reaches the next one.
        CalculatorMachine machine;
        EXPECT_EQ(Type(machine, QString::fromLatin1(c.start), QString::fromLatin1(c.keys)), c.expected)
            << c.start << " then " << c.keys;
    }
}

TEST(CalculatorMachineTest, ClearForgetsThePendingOperationAndBackspaceStopsAtZero)
{
    FormatSettingsScope point(WithSeparator(QLatin1Char('.')));
    CalculatorMachine machine;
    // Leaves an addition to 5 pending. Had Clear kept it, typing 3 and Enter would give 8 instead
    // of 3.
    QString text = Type(machine, QStringLiteral("0"), QStringLiteral("5+"));
    text = machine.Apply(CalculatorAction::Clear, text);
    EXPECT_EQ(text, "0");
    text = Type(machine, text, QStringLiteral("3\r"));
    EXPECT_EQ(text, "3");
    EXPECT_EQ(machine.Apply(CalculatorAction::Backspace, QStringLiteral("35")), "3");
    // Removing the last digit leaves "0" and not an empty display.
    EXPECT_EQ(machine.Apply(CalculatorAction::Backspace, QStringLiteral("3")), "0");
}

TEST(CalculatorMachineTest, WritesAndReadsTheLocaleSeparator)
{
    FormatSettingsScope comma(WithSeparator(QLatin1Char(',')));
    CalculatorMachine machine;
    // Point and comma are both accepted as typed separators, even within one calculation; the
    // display uses the one from the settings.
    EXPECT_EQ(Type(machine, QStringLiteral("0"), QStringLiteral("1.5+1,5\r")), "3");
    EXPECT_EQ(Type(machine, QStringLiteral("0"), QStringLiteral("1.5")), "1,5");
    EXPECT_EQ(Type(machine, QStringLiteral("1"), QStringLiteral("/4\r")), "0,25");
}

TEST(CalculatorMachineTest, KeysFlashTheirButtons)
{
    EXPECT_EQ(CalculatorKeyFor(QLatin1Char('\r'))->flashCaption, "=");
    EXPECT_EQ(CalculatorKeyFor(QLatin1Char('='))->action, CalculatorAction::Equals);
    // Letters are recognised in upper case too, and the caption is that of the button, not the
    // typed character.
    EXPECT_EQ(CalculatorKeyFor(QLatin1Char('Q'))->flashCaption, "sqrt");
    EXPECT_EQ(CalculatorKeyFor(QLatin1Char('_'))->flashCaption, "_") << "no button has it: nothing flashes";
    EXPECT_EQ(CalculatorKeyFor(QLatin1Char(','))->flashCaption, ".");
    EXPECT_FALSE(CalculatorKeyFor(QLatin1Char('a')));
}
