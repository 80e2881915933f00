/*
 * Connects a number edit to its drop-down calculator. Keys typed while the pane is open and
 * actions from the pane both end in DoCalculatorAction, which runs the current text through the
 * calculator and writes the result back as the user's change. The More action is posted as a
 * message instead and comes back through event, which opens the dialog.
 */
#include "library/controls/edits/NumericEdit.h"

#include "library/controls/calculator/CalculatorPanel.h"

TNumericEdit::TNumericEdit(QWidget *parent) : TCustomUpDownEdit(parent)
{
    WriteTextByProgram(QStringLiteral("0"));
    SetLastModifyText(GetModifyText());
    SetButtonShow(false);
    SetButtonHint(DefaultButtonHint());
}

QString TNumericEdit::DefaultButtonHint()
{
    return QStringLiteral("Калькулятор");
}

void TNumericEdit::SetRangeCheck(bool value)
{
    if (value == rangeCheck)
        return;
    rangeCheck = value;
    // While the edit is loading only the flag is stored, and the text is left as it is.
    if (!IsLoading())
        ReformatText();
}

void TNumericEdit::SetLeadingDigits(int value)
{
    value = std::max(value, 0);
    if (value == leadingDigits)
        return;
    leadingDigits = value;
    ReformatText();
    update();
}

void TNumericEdit::ShowSpecialText(bool show)
{
    if (show && !specialText.isEmpty())
        WriteTextByProgram(specialText);
}

void TNumericEdit::DropDown()
{
    calculator.ForgetPending();
    TCustomUpDownEdit::DropDown();
}

QWidget *TNumericEdit::CreatePopupControl()
{
    auto *panel = new TCalculatorPanel(this);
    panel->hide();
    panel->OnAction = [this](CalculatorAction action, QChar digit) { DoCalculatorAction(action, digit); };
    return panel;
}

TCalculatorPanel *TNumericEdit::CalculatorPanel() const
{
    // The cast also gives nullptr when a descendant supplies another kind of popup, and keys then
    // take the ordinary path.
    return IsDroppedDown() ? qobject_cast<TCalculatorPanel *>(PopupControl()) : nullptr;
}

void TNumericEdit::KeyPress(QChar &key)
{
    TCalculatorPanel *panel = CalculatorPanel();
    const std::optional<CalculatorKey> calculatorKey = panel ? CalculatorKeyFor(key) : std::nullopt;
    if (!calculatorKey) {
        TCustomUpDownEdit::KeyPress(key);
        return;
    }
    // The key is passed by reference; clearing it keeps the caller from seeing a character the
    // calculator has already used.
    key = QChar();
    panel->FlashButton(calculatorKey->flashCaption);
    DoCalculatorAction(calculatorKey->action, calculatorKey->digit);
}

void TNumericEdit::DoCalculatorAction(CalculatorAction action, QChar digit)
{
    if (action == CalculatorAction::More) {
        PostMessage(this, WM_SHOW_CALCULATOR); // the dialog opens once the click has finished
        return;
    }
    WriteTextByUser(calculator.Apply(action, EditText(), digit));
    setCursorPosition(int(EditText().size()));
}

void TNumericEdit::ShowCalculatorDialog()
{
}

void TNumericEdit::RunCalculatorDialog()
{
    try {
        ShowCalculatorDialog();
    } catch (const EAbort &) {
        // cancelled: the value stays as it was
    }
}

bool TNumericEdit::event(QEvent *event)
{
    // The type is tested first because only an event of that type may be cast to TMessageEvent.
    if (event->type() == TMessageEvent::EventType()
        && static_cast<TMessageEvent *>(event)->Msg == WM_SHOW_CALCULATOR) {
        RunCalculatorDialog();
        return true;
    }
    return TCustomUpDownEdit::event(event);
}
