/*
 * Holds a date, a time or both as the text of an edit, so the text is the only store of the value.
 * Reads parse the text by the current style; writes turn a value into text and replace the old one
 * if it differs. SetDateTime adds a change notification to the write, while stepping and
 * reformatting write without one. The part setters read the whole value, replace one part and
 * write it back. A change of the text also refreshes the calendar or clock while it is dropped
 * down.
 */
#include "library/controls/datetime/DateTimeEdit.h"

#include "library/controls/datetime/DateTimeFields.h"
#include "library/controls/panes/DatePanel.h"
#include "library/controls/panes/TimePanel.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

TCustomDateTimeEdit::TCustomDateTimeEdit(QWidget *parent) : TCustomUpDownEdit(parent)
{
    SetButtonShow(false);
    SetEditMask(DateTimeEditMask(style));
    SetUnformattedText(DateTimeInitialText(style));
    // Comes after the initial text is set, because it records the modify text as it stands at this
    // moment.
    SetLastModifyText(GetModifyText());
}

TDateTime TCustomDateTimeEdit::GetDateTime() const
{
    return DateTimeFromText(style, EditText());
}

void TCustomDateTimeEdit::SetDateTime(TDateTime value)
{
    WriteDateTime(value);
    Modify(mrManual);
}

// The text goes into the window as it is, not through the mask: a time without seconds is
// shorter than the mask.
void TCustomDateTimeEdit::WriteDateTime(TDateTime value)
{
    const DateTimeWrite written = WriteDateTimeText(style, timeView, AllowNone(), value);
    // An equal text is left alone, so a difference too small for the layout, such as 0.4 s where
    // only whole seconds show, does not touch the edit.
    if (written.text != EditText())
        SetUnformattedText(written.text);
}

void TCustomDateTimeEdit::SetStyle(TDateTimeStyle value)
{
    if (value == style)
        return;
    // The state and the value are read before the style changes, because GetDateTime parses the
    // text by the current style.
    const bool none = GetNone();
    TDateTime kept = GetDateTime();
    // A time alone is only a fraction of a day. It gets the date that DateYear, DateMonth and
    // DateDay report in the time style, so 14:30 becomes 01-01-2000 14:30.
    if (style == dtTime)
        kept += EncodeDate(2000, 1, 1);
    style = value;
    SetEditMask(DateTimeEditMask(style));
    if (none)
        SetUnformattedText(QString());
    else
        SetDateTime(kept);
}

void TCustomDateTimeEdit::SetTimeView(TTimeViewStyle value)
{
    if (value == timeView)
        return;
    timeView = value;
    // Rewrites the text in the new layout. Digits the new view drops are lost: 10:20:30 cut to
    // 10:20 comes back as 10:20:00.
    if (!GetNone())
        SetDateTime(GetDateTime());
    update();
}

int TCustomDateTimeEdit::DateYear() const
{
    return style == dtTime ? 2000 : DecodeDateTime(GetDateTime()).year;
}

int TCustomDateTimeEdit::DateMonth() const
{
    return style == dtTime ? 1 : DecodeDateTime(GetDateTime()).month;
}

int TCustomDateTimeEdit::DateDay() const
{
    return style == dtTime ? 1 : DecodeDateTime(GetDateTime()).day;
}

int TCustomDateTimeEdit::TimeHour() const
{
    return DecodeDateTime(GetDateTime()).hour;
}

int TCustomDateTimeEdit::TimeMinute() const
{
    return DecodeDateTime(GetDateTime()).minute;
}

int TCustomDateTimeEdit::TimeSecond() const
{
    return DecodeDateTime(GetDateTime()).second;
}

int TCustomDateTimeEdit::TimeMSecond() const
{
    return DecodeDateTime(GetDateTime()).millisecond;
}

void TCustomDateTimeEdit::SetDatePart(TDateTime (*write)(TDateTime, int), int value)
{
    // A date part has no place in a time text, so the write is ignored there. Otherwise it counts
    // as a manual change, since it goes through SetDateTime.
    if (style != dtTime)
        SetDateTime(write(GetDateTime(), value));
}

void TCustomDateTimeEdit::SetTimePart(TDateTime (*write)(TDateTime, int), int value)
{
    if (style != dtDate)
        SetDateTime(write(GetDateTime(), value));
}

void TCustomDateTimeEdit::SetDateYear(int value)
{
    SetDatePart(WithDateYear, value);
}

void TCustomDateTimeEdit::SetDateMonth(int value)
{
    SetDatePart(WithDateMonth, value);
}

void TCustomDateTimeEdit::SetDateDay(int value)
{
    SetDatePart(WithDateDay, value);
}

void TCustomDateTimeEdit::SetTimeHour(int value)
{
    SetTimePart(WithTimeHour, value);
}

void TCustomDateTimeEdit::SetTimeMinute(int value)
{
    SetTimePart(WithTimeMinute, value);
}

void TCustomDateTimeEdit::SetTimeSecond(int value)
{
    SetTimePart(WithTimeSecond, value);
}

void TCustomDateTimeEdit::SetTimeMSecond(int value)
{
    SetTimePart(WithTimeMSecond, value);
}

void TCustomDateTimeEdit::SetLimitValue(TLimitValue)
{
    // The kind of limit makes no difference: the edit takes the current moment.
    SetDateTime(Now());
}

// The mask would refill an empty text with blanks: None writes the empty text as it is.
void TCustomDateTimeEdit::SetNone(bool value)
{
    // Leaving None, or an edit that does not allow it, is left to the base class.
    if (!AllowNone() || !value) {
        TCustomUpDownEdit::SetNone(value);
        return;
    }
    if (GetNone())
        return;
    SetUnformattedText(QString());
    // The empty text becomes the recorded modify text; unlike SetDateTime, this path does not call
    // Modify.
    SetLastModifyText(GetModifyText());
    update();
}

void TCustomDateTimeEdit::Loaded()
{
    SetLastModifyText(GetModifyText());
    TCustomUpDownEdit::Loaded();
}

// No notification here: UpDown reports the change. A year step past 9999 raises the
// invalid-date error and leaves the value as it was.
void TCustomDateTimeEdit::StepValue(TUpDownDirection direction)
{
    if (!Enabled() || ReadOnly())
        return;
    const DateTimeStep step = StepDateTimeField(style, GetDateTime(), SelStart(), direction);
    WriteDateTime(step.value);
    // The selection is set after the write, which may replace the text. With the caret at 4 in
    // 31-01-2000, a step up gives 29-02-2000 with "02" selected.
    setSelection(step.selStart, step.selLength);
}

// The text in its normal form: parts out of range clamped, the layout restored. The exit and
// Return notifications that call this report the change themselves.
void TCustomDateTimeEdit::ReformatText()
{
    if (!GetNone())
        WriteDateTime(GetDateTime());
}

bool TCustomDateTimeEdit::IsValidChar(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

void TCustomDateTimeEdit::ButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
    else
        DropDown();
}

QWidget *TCustomDateTimeEdit::CreatePopupControl()
{
    // UpdateOpenPane recognizes the pane by these two classes, so a new kind of pane needs a
    // branch there too.
    if (style == dtTime)
        return new TTimePanel(this);
    return new TDatePanel(this);
}

void TCustomDateTimeEdit::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // The keypad flag is masked out, so Delete on the numeric pad works like the main key.
    const Qt::KeyboardModifiers modifiers = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (AllowNone() && key == Qt::Key_Delete && modifiers == Qt::NoModifier && SelStart() == 0
        && SelLength() == EditText().size() && CanEdit()) {
        SetNone(true);
        // Marks the key as used; the base class does not see this Delete.
        key = 0;
        return;
    }
    // A digit of the main row typed into None ends None first and is then handled as ordinary
    // typing. Digits with the keypad flag skip this step.
    if (AllowNone() && key >= Qt::Key_0 && key <= Qt::Key_9 && !(shift & Qt::KeypadModifier) && GetNone())
        SetNone(false);
    TCustomUpDownEdit::KeyDown(key, shift);
}

void TCustomDateTimeEdit::Change()
{
    TCustomUpDownEdit::Change();
    UpdateOpenPane();
    repaint();
}

void TCustomDateTimeEdit::UpdateOpenPane()
{
    if (!IsDroppedDown())
        return;
    if (auto *calendar = qobject_cast<TDatePanel *>(PopupControl()))
        calendar->UpdateCaptions();
    else if (auto *clock = qobject_cast<TTimePanel *>(PopupControl()))
        clock->UpdateDial();
}

void TCustomDateTimeEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // Together with contextMenuEvent this swallows the right click, so neither event reaches the
    // base class or the parent widget.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    TCustomUpDownEdit::mouseReleaseEvent(event);
}

void TCustomDateTimeEdit::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
