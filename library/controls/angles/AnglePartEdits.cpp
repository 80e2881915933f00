/*
 * Ties the minutes and seconds edits to the angle edit that owns them. Drop-down, limits, button
 * clicks, steps and change notices are handed on to the angle edit, which answers for the angle as
 * a whole. A key passes from event (Tab) or the base class into KeyDown, which first offers it to
 * MoveByKey of the concrete part and then falls back to the float edit. Leaving is decided in
 * DoExit from where the focus went, so a move between parts is not reported as an exit.
 */
#include "library/controls/angles/AnglePartEdits.h"

#include "library/controls/angles/AngleEdit.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

Qt::KeyboardModifiers Pressed(Qt::KeyboardModifiers shift)
{
    // Other modifier bits are dropped: Enter on the numeric keypad arrives with KeypadModifier and
    // would otherwise not compare equal to NoModifier.
    return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool IsTabKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

bool IsBackTab(int key, Qt::KeyboardModifiers shift)
{
    // Key_Backtab goes backwards whatever the modifiers; a plain Key_Tab does so only with Shift.
    return key == Qt::Key_Backtab || (shift & Qt::ShiftModifier);
}

} // namespace

TMinSecEdit::TMinSecEdit(TAngleEdit *angleEdit, QWidget *parent) : TFloatEdit(parent), angleEdit(angleEdit)
{
    // The sign belongs to the whole angle, as in AngleParts::negative, so a part takes no minus.
    SetAllowMinus(false);
    SetAutoSize(false);
    SetAlignment(Qt::AlignRight);
    SetBorderStyle(bsNone);
    SetArrowsShow(false);
    SetMaxValue(60);
    SetRoundUpDown(true);
    setFocusPolicy(angleEdit->focusPolicy());
}

void TMinSecEdit::DropDown()
{
    angleEdit->DropDown();
}

void TMinSecEdit::CloseUp(bool valueSelected)
{
    angleEdit->CloseUp(valueSelected);
}

void TMinSecEdit::SetLimitValue(TLimitValue kind)
{
    angleEdit->SetLimitValue(kind);
}

void TMinSecEdit::ButtonClick()
{
    angleEdit->ButtonClick();
}

// The whole angle steps by this part's unit; the angle edit reports the change.
void TMinSecEdit::StepValue(TUpDownDirection direction)
{
    angleEdit->steppingPart = this;
    // The destructor clears steppingPart on every way out, also when UpDown throws; steppingPart
    // must be set before UpDown runs and must not outlast it.
    struct Reset
    {
        TAngleEdit *edit;
        ~Reset() { edit->steppingPart = nullptr; }
    } reset{angleEdit};
    angleEdit->UpDown(direction);
}

void TMinSecEdit::DoModify(TModifyReason reason)
{
    // A part's own mrExit is held back because the focus may only be moving to a sibling part;
    // DoExit sends mrExit once the focus is really outside.
    if (reason != mrExit && !angleEdit->IsLoading())
        angleEdit->ForwardModify(reason);
}

void TMinSecEdit::Change()
{
    TFloatEdit::Change();
    angleEdit->Change();
}

// Leaving a part for a control outside the angle edit leaves the angle edit: the whole angle's
// change is notified then.
void TMinSecEdit::DoExit()
{
    TFloatEdit::DoExit();
    const QWidget *next = QApplication::focusWidget();
    // No focus widget at all, as when the application loses the focus, counts as leaving too.
    if (!next || !IsWidgetWithin(next, angleEdit))
        angleEdit->Modify(mrExit);
}

void TMinSecEdit::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // Tab is offered to MoveByKey even when the angle edit is disabled or modifiers are held;
    // other keys need an enabled edit and no Shift, Ctrl or Alt.
    if (IsTabKey(key) || (angleEdit->Enabled() && Pressed(shift) == Qt::NoModifier)) {
        if (MoveByKey(key, shift)) {
            // Zero marks the key as used up for the caller, which holds it by reference.
            key = 0;
            return;
        }
    }
    if (angleEdit->Enabled() && Pressed(shift) == Qt::NoModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The angle edit sees Enter first; if it leaves the key nonzero, the float edit still
            // gets it below.
            angleEdit->KeyDown(key, shift);
            if (key == 0)
                return;
        } else if (key == Qt::Key_Escape && angleEdit->IsDroppedDown()) {
            angleEdit->CloseUp(false);
            key = 0;
            return;
        }
    }
    TFloatEdit::KeyDown(key, shift);
}

// The part answers Tab itself rather than letting the window move the focus.
bool TMinSecEdit::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (IsTabKey(keyEvent->key()) && !(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            int key = keyEvent->key();
            // KeyDown needs a variable it can zero. Both parts' MoveByKey return true for Tab, so
            // it does not reach the float edit.
            KeyDown(key, keyEvent->modifiers());
            return true;
        }
    }
    return TFloatEdit::event(event);
}

bool TMinutesEdit::MoveByKey(int key, Qt::KeyboardModifiers shift)
{
    TAngleEdit *angle = AngleEdit();
    // Without seconds precision this is the last part, so Tab leaves for the next control, and
    // Space and Right are not taken here.
    const bool allParts = angle->Precision() == apDegreesMinutesSeconds;
    if (IsTabKey(key)) {
        if (IsBackTab(key, shift))
            TAngleEdit::FocusPart(angle, -1);
        else if (allParts)
            TAngleEdit::FocusPart(angle->SecondsEdit(), -1);
        else
            angle->FocusNextControl();
        return true;
    }
    if (allParts && (key == Qt::Key_Space || (key == Qt::Key_Right && CaretAtEnd()))) {
        TAngleEdit::FocusPart(angle->SecondsEdit(), key == Qt::Key_Right ? 0 : -1);
        return true;
    }
    // With selected text CaretAtStart is false, so Left goes on to the float edit. The length
    // passed is the position behind the last character, 3 for a three-character text.
    if (key == Qt::Key_Left && CaretAtStart()) {
        TAngleEdit::FocusPart(angle, int(angle->EditText().size()));
        return true;
    }
    return false;
}

bool TSecondsEdit::MoveByKey(int key, Qt::KeyboardModifiers shift)
{
    TAngleEdit *angle = AngleEdit();
    if (IsTabKey(key)) {
        if (IsBackTab(key, shift))
            TAngleEdit::FocusPart(angle->MinutesEdit(), -1);
        else
            angle->FocusNextControl();
        return true;
    }
    // Seconds are the last part: only Left crosses to a neighbour, and Right at the end of the
    // text stays with the float edit.
    if (key == Qt::Key_Left && CaretAtStart()) {
        TAngleEdit::FocusPart(angle->MinutesEdit(), int(angle->MinutesEdit()->EditText().size()));
        return true;
    }
    return false;
}
