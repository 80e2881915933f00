/*
 * Checks the plain text edit's None state, its change notices and its event hooks, and the arrow
 * events of the general edit. The fixture gives the edit the focus, so keys go straight into its
 * text.
 */
#include "library/controls/tests/edits/ValueEditsTesting.h"
#include "library/controls/edits/TextEdit.h"
#include "library/controls/edits/UpDownEdit.h"
#include "platform/testing/QtPrinters.h"

using TextEditTest = ValueEditTest<TTextEdit>;

TEST_F(TextEditTest, StartsWithoutPartsAndWithTheNoneText)
{
    EXPECT_FALSE(edit->ArrowsShow());
    EXPECT_FALSE(edit->ButtonShow());
    EXPECT_EQ(edit->NoneText(), "(нет)");
    EXPECT_FALSE(edit->GetNone());
}

TEST_F(TextEditTest, NoneShowsTheNoneTextUntilTheTextChanges)
{
    edit->SetText(QStringLiteral("abc"));
    edit->SetNone(true);
    EXPECT_TRUE(edit->GetNone());
    // The real text stays empty under None; the none text comes from GetValueText alone, so it
    // cannot be mistaken for typed content.
    EXPECT_EQ(edit->EditText(), "");
    EXPECT_EQ(edit->GetValueText(), "(нет)") << "also while focused";
    EXPECT_TRUE(edit->hasFocus());

    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_FALSE(edit->GetNone()) << "typing ends None";
    EXPECT_EQ(edit->GetValueText(), "x");

    edit->SetNone(true);
    edit->SetText(QStringLiteral("y"));
    EXPECT_FALSE(edit->GetNone()) << "the program's text ends None too";
}

TEST_F(TextEditTest, WritingTextIsTheProgramsChange)
{
    int changes = 0;
    edit->OnChange = [&](QObject *) { ++changes; };
    // A program's write changes the text without OnChange; the typed d then raises it once.
    edit->SetText(QStringLiteral("abc"));
    EXPECT_EQ(edit->GetText(), "abc");
    EXPECT_EQ(changes, 0);
    QTest::keyClicks(edit, QStringLiteral("d"));
    EXPECT_EQ(changes, 1);
}

TEST_F(TextEditTest, EventsCheckCharactersValuesAndTheButton)
{
    // Runs for each typed character and can refuse it through the reference, so a1b2 leaves 12.
    edit->OnCharValidate = [](QObject *, QChar key, bool &valid) { valid = key.isDigit(); };
    int checks = 0;
    edit->OnCheckValue = [&](QObject *) { ++checks; };
    int clicks = 0;
    edit->OnButtonClick = [&](QObject *) { ++clicks; };
    QTest::keyClicks(edit, QStringLiteral("a1b2"));
    EXPECT_EQ(edit->EditText(), "12");
    Leave();
    EXPECT_GE(checks, 1);
    edit->PerformButtonClick();
    EXPECT_EQ(clicks, 1);
}

TEST(ComplexEditEventsTest, ArrowsStepThroughOnUpDown)
{
    // Built without the fixture and never shown; the keys are sent to it directly. Up reports a
    // normal step and PageDown a large one, in the order pressed.
    TComplexEdit edit;
    EXPECT_TRUE(edit.ArrowsShow());
    EXPECT_TRUE(edit.ButtonShow());
    std::vector<TUpDownDirection> steps;
    edit.OnUpDown = [&](QObject *, TUpDownDirection direction) { steps.push_back(direction); };
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_PageDown);
    EXPECT_EQ(steps, (std::vector<TUpDownDirection>{uddUp, uddLargeDown}));
}
