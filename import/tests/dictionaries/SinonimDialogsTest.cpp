/*
 * Drives the selection dialog and its confirmation through their widgets and checks the answers
 * they give. The forms are built directly from a question and clicked without an event loop, so no
 * database or operator is needed. ScriptedPrompts answers the confirmation that the add button
 * asks for and counts how often it was asked.
 */
#include "import/tests/ScriptedPrompts.h"
#include "import/dictionaries/AlwaysAddConfirmationForm.h"
#include "import/dictionaries/SelectSinonimForm.h"
#include "platform/testing/QtPrinters.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// With -1 no name is selected at first; 1 selects "Асфальтобетон".
TSinonimQuestion Question(int preselected = -1)
{
    TSinonimQuestion question;
    question.Value = QStringLiteral("АСФАЛЬТ");
    question.DictionaryName = QStringLiteral("Справочник_типов_событий");
    question.CaptionSuffix = QStringLiteral("Ограждения");
    question.Choices = {QStringLiteral("Щебень"), QStringLiteral("Асфальтобетон")};
    question.PreselectedIndex = preselected;
    return question;
}

} // namespace

TEST(SelectSinonimForm, ShowsTheQuestionAndEnablesReplaceOnlyForAChoice)
{
    ScriptedPrompts prompts;
    TSelectSinonimForm form(Question());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Выбор значения"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("АСФАЛЬТ"));
    EXPECT_EQ(form.Label4->text(), QStringLiteral("Справочник_типов_событий (Ограждения)"));
    EXPECT_TRUE(form.CheckBox1->isChecked());
    // Nothing is preselected, so there is nothing to replace with yet.
    EXPECT_FALSE(form.OKBtn->isEnabled());
    EXPECT_FALSE(form.CancelButton->isEnabled());
    EXPECT_FALSE(form.CustomValueEdit->isEnabled());

    // Switches the source of the answer from the list to the edit field. The button stays disabled
    // until the field holds text.
    form.CustomRadioButton->click();
    EXPECT_TRUE(form.CustomValueEdit->isEnabled());
    EXPECT_FALSE(form.ListBox1->isEnabled());
    EXPECT_FALSE(form.OKBtn->isEnabled());
    form.CustomValueEdit->setText(QStringLiteral("Гравий"));
    EXPECT_TRUE(form.OKBtn->isEnabled());
    // The box starts out checked, so it has to be cleared to show that Remember follows it.
    form.CheckBox1->setChecked(false);
    form.OKBtn->click();
    const TSinonimAnswer answer = form.Answer();
    EXPECT_EQ(answer.Outcome, TSinonimOutcome::Replace);
    EXPECT_EQ(answer.Chosen, QStringLiteral("Гравий"));
    EXPECT_FALSE(answer.Remember);
}

TEST(SelectSinonimForm, APreselectedNameIsReplacedWithAndClosingIsCancel)
{
    ScriptedPrompts prompts;
    TSelectSinonimForm chosen(Question(1));
    EXPECT_TRUE(chosen.OKBtn->isEnabled());
    // Calls the double-click handler directly; it accepts the current row, here the preselected
    // one.
    chosen.ListBox1DblClick();
    EXPECT_EQ(chosen.Answer().Outcome, TSinonimOutcome::Replace);
    EXPECT_EQ(chosen.Answer().Chosen, QStringLiteral("Асфальтобетон"));

    TSelectSinonimForm closed(Question(1));
    closed.show();
    // Closing the window must not count as a choice, even though a name is selected.
    closed.close();
    EXPECT_EQ(closed.Answer().Outcome, TSinonimOutcome::Cancel);
}

TEST(SelectSinonimForm, AddAsksTheConfirmationOnceAndItsCancelKeepsTheDialogOpen)
{
    ScriptedPrompts prompts;
    TSelectSinonimForm form(Question());
    // Shown so that isVisible can tell an open dialog from an accepted one; a form never shown
    // would be invisible from the start.
    form.show();
    // No confirmation answer has been set yet, and the script's default acts as a cancel: the
    // dialog stays open and the choice undecided.
    form.AddDictButton->click();
    EXPECT_EQ(prompts.confirmations, 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(AlwaysAddChoice(), TAlwaysAddChoice::Undecided);

    // AskAlways adds the value this time and settles the choice.
    prompts.confirmation = TAlwaysAddAnswer::AskAlways;
    form.AddDictButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Answer().Outcome, TSinonimOutcome::AddToDictionary);
    EXPECT_EQ(AlwaysAddChoice(), TAlwaysAddChoice::AlwaysAsk);

    TSelectSinonimForm next(Question());
    next.show();
    next.AddDictButton->click();
    // Still 2, not 3: once the choice is settled, another form adds without the confirmation.
    EXPECT_EQ(prompts.confirmations, 2);
    EXPECT_EQ(next.Answer().Outcome, TSinonimOutcome::AddToDictionary);
}

TEST(AlwaysAddConfirmationForm, OkWaitsForAnAnswerAndCancelAnswersNothing)
{
    TAlwaysAddConfirmationForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Вопрос"));
    EXPECT_FALSE(form.OKButton->isEnabled());
    EXPECT_FALSE(form.AddAlwaysRadioButton->isChecked());
    EXPECT_FALSE(form.AskAlwaysRadioButton->isChecked());
    form.AddAlwaysRadioButton->click();
    EXPECT_TRUE(form.OKButton->isEnabled());
    form.OKButton->click();
    EXPECT_EQ(form.Answer(), TAlwaysAddAnswer::AddAlways);

    TAlwaysAddConfirmationForm cancelled;
    // A selected radio button must not leak into the answer when the dialog is cancelled.
    cancelled.AskAlwaysRadioButton->click();
    cancelled.CancelButton->click();
    EXPECT_EQ(cancelled.Answer(), TAlwaysAddAnswer::Cancel);
}
