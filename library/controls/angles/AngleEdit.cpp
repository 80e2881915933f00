/*
 * Joins three number fields into one angle: the control's own text holds the degrees, and two
 * child edits in its postfix area hold minutes and seconds. GetAngle adds the three up and takes
 * the sign from the degrees text, while WriteAngle splits a value back into three texts. SetAngle
 * is WriteAngle followed by a notification; changes are recognised by comparing the joined texts
 * with those last reported. The constructor calls base setters before CreateParts, so several
 * overrides check minutesEdit for null. The layout depends on the precision, and the layingOut
 * flag stops it from re-entering itself.
 */
#include "library/controls/angles/AngleEdit.h"

#include "library/controls/calculator/Calculator.h"
#include "library/controls/edits/ComplexEditLayout.h"
#include "library/controls/edits/PostfixControl.h"
#include "library/controls/panes/AnglePanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <cmath>
#include <numbers>

namespace {

// Keeps the joined texts unambiguous: without it 1 and 23 would read the same as 12 and 3.
const QChar PartSeparator(0);

// Drops the other modifier bits, such as the keypad one, so that a keypad key still counts as
// pressed alone.
Qt::KeyboardModifiers Pressed(Qt::KeyboardModifiers shift)
{
    return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// Set while an angle edit lays out its parts: resizing the postfix area lays out again.
bool layingOut = false;

} // namespace

TAngleEdit::TAngleEdit(QWidget *parent) : TCustomFloatEdit(parent)
{
    SetKeepTypedText(true);
    SetPostfixWidth(50);
    SetAlignment(Qt::AlignRight);
    SetButtonHint(QString());
    SetButtonShow(false);
    SetRoundUpDown(false);
    // Matches the initial arUnlimited; SetRange turns the check on for the bounded ranges.
    SetRangeCheck(false);
    CreateParts();
    LayoutButtons();
}

// The parts notify through this edit: a notice pending on one of them is delivered while this
// edit still stands.
TAngleEdit::~TAngleEdit()
{
    minutesEdit->FinishPendingModify();
    secondsEdit->FinishPendingModify();
    FinishPendingModify();
}

void TAngleEdit::CreateParts()
{
    QWidget *area = PostfixControl();
    minutesEdit = new TMinutesEdit(this, area);
    minutesEdit->setObjectName(QStringLiteral("MinutesEdit"));
    secondsEdit = new TSecondsEdit(this, area);
    secondsEdit->setObjectName(QStringLiteral("SecondsEdit"));
    SetLeadingZeros(leadingZeros);
    const auto sign = [area](const QString &name, const QString &text) {
        auto *label = new QLabel(text, area);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    degreeSign = sign(QStringLiteral("DegreeSign"), QString(QChar(0x00B0)));
    minuteSign = sign(QStringLiteral("MinuteSign"), QStringLiteral("'"));
    secondSign = sign(QStringLiteral("SecondSign"), QStringLiteral("\""));
    WriteAngle(0);
    // Records the initial zero as already reported, so ForwardModify does not announce it as a
    // change.
    SetLastModifyText(GetModifyText());
}

// Texts of -5, 30 and 0 give -(5 + 30/60) = -5.5. The sign comes from the text because the number
// 0 cannot carry it: -0 with 30 minutes is -0.5.
long double TAngleEdit::GetAngle() const
{
    if (!minutesEdit)
        return 0;
    const long double angle = std::fabs(TCustomFloatEdit::GetValue()) + minutesEdit->GetValue() / 60
                              + secondsEdit->GetValue() / 3600;
    return EditText().trimmed().startsWith(QLatin1Char('-')) ? -angle : angle;
}

void TAngleEdit::SetAngle(long double value)
{
    if (!minutesEdit)
        return;
    WriteAngle(value);
    Modify(mrManual);
}

void TAngleEdit::WriteAngle(long double value)
{
    const std::optional<AngleParts> parts = SplitAngle(value, range);
    if (!parts) {
        SetNone(true);
        return;
    }
    const QString degrees = FormatValue(parts->degrees);
    // The minus is added by hand since the degrees part may be 0: an angle between -1 and 0 shows
    // as -0, which GetAngle reads back as negative.
    WriteTextByProgram(parts->negative ? QLatin1Char('-') + degrees : degrees);
    minutesEdit->WriteTextByProgram(minutesEdit->FormatValue(parts->minutes));
    secondsEdit->WriteTextByProgram(secondsEdit->FormatValue(parts->seconds));
}

long double TAngleEdit::GetRadians() const
{
    return GetAngle() / 180 * std::numbers::pi_v<long double>;
}

void TAngleEdit::SetRadians(long double value)
{
    if (std::isnan(value) || std::isinf(value)) {
        SetNone(true);
        return;
    }
    SetAngle(value / std::numbers::pi_v<long double> * 180);
}

long double TAngleEdit::Degrees() const
{
    return TCustomFloatEdit::GetValue();
}

long double TAngleEdit::Minutes() const
{
    return minutesEdit->GetValue();
}

long double TAngleEdit::Seconds() const
{
    return secondsEdit->GetValue();
}

// A part written alone is range-checked by its edit, then the whole angle is normalised and
// notified once.
void TAngleEdit::SetDegrees(long double value)
{
    SetValueInternal(value);
    SetAngle(GetAngle());
}

void TAngleEdit::SetMinutes(long double value)
{
    minutesEdit->SetValueInternal(value);
    SetAngle(GetAngle());
}

void TAngleEdit::SetSeconds(long double value)
{
    secondsEdit->SetValueInternal(value);
    SetAngle(GetAngle());
}

void TAngleEdit::SetRange(TAngleRange value)
{
    if (value == range)
        return;
    // Both are read before the range changes, so that nothing the new bounds do to the degrees
    // text can alter the angle. It is written back only after the bounds are set, and None stays
    // None.
    const bool none = GetNone();
    const long double angle = GetAngle();
    range = value;
    const AngleRangeBounds bounds = GetRangeBounds(range);
    SetRangeCheck(range != arUnlimited);
    SetMinValue(bounds.lo);
    SetMaxValue(bounds.hi);
    if (!none)
        SetAngle(angle);
}

void TAngleEdit::SetPrecision(TAnglePrecision value)
{
    precision = value;
    LayoutButtons();
}

void TAngleEdit::SetLeadingZeros(bool value)
{
    leadingZeros = value;
    minutesEdit->SetLeadingDigits(value ? 2 : 0);
    secondsEdit->SetLeadingDigits(value ? 2 : 0);
}

void TAngleEdit::SetSecondsDigits(int value)
{
    // Only values above 0 reserve width in LayoutButtons; -1 and 0 give the same layout.
    secondsDigits = std::clamp(value, -1, 3);
    LayoutButtons();
}

// None needs all three texts empty; a single filled part already makes an angle.
bool TAngleEdit::GetNone() const
{
    return TCustomFloatEdit::GetNone() && minutesEdit && minutesEdit->EditText().isEmpty()
           && secondsEdit->EditText().isEmpty();
}

void TAngleEdit::SetNone(bool value)
{
    if (!minutesEdit)
        return;
    // Where None is not allowed, the call sets the angle to 0 whichever value was passed.
    if (!AllowNone()) {
        SetAngle(0);
        return;
    }
    if (value) {
        WriteTextByProgram(QString());
        minutesEdit->WriteTextByProgram(QString());
        secondsEdit->WriteTextByProgram(QString());
        // Marks the cleared texts as reported, so a later ForwardModify does not announce them.
        SetLastModifyText(GetModifyText());
        update();
    } else if (GetNone()) {
        // Leaving None needs some angle to show, and that is 0; an angle already present is only
        // reformatted.
        WriteAngle(0);
    } else {
        ReformatText();
    }
}

// This setter and the similar ones below repeat the setting on both parts, so that the three
// fields behave as one control. They need the parts to exist already.
void TAngleEdit::SetAllowNone(bool value)
{
    TCustomFloatEdit::SetAllowNone(value);
    minutesEdit->SetAllowNone(value);
    secondsEdit->SetAllowNone(value);
}

void TAngleEdit::SetModifyByUpDown(bool value)
{
    TCustomFloatEdit::SetModifyByUpDown(value);
    minutesEdit->SetModifyByUpDown(value);
    secondsEdit->SetModifyByUpDown(value);
}

void TAngleEdit::SetButtonKey(TShortCut value)
{
    if (value == ButtonKey())
        return;
    TCustomFloatEdit::SetButtonKey(value);
    minutesEdit->SetButtonKey(value);
    secondsEdit->SetButtonKey(value);
}

void TAngleEdit::SetReadOnly(bool value)
{
    TCustomFloatEdit::SetReadOnly(value);
    // Naming the class calls its own setter directly, past any override or same-named method in
    // the parts' classes.
    minutesEdit->TCustomComplexEdit::SetReadOnly(value);
    secondsEdit->TCustomComplexEdit::SetReadOnly(value);
    UpdateMargins();
}

void TAngleEdit::SetModifyTimeout(int value)
{
    TCustomFloatEdit::SetModifyTimeout(value);
    minutesEdit->TCustomComplexEdit::SetModifyTimeout(value);
    secondsEdit->TCustomComplexEdit::SetModifyTimeout(value);
}

void TAngleEdit::SetModifyByReturn(TModifyByReturn value)
{
    TCustomFloatEdit::SetModifyByReturn(value);
    minutesEdit->TCustomComplexEdit::SetModifyByReturn(value);
    secondsEdit->TCustomComplexEdit::SetModifyByReturn(value);
}

void TAngleEdit::SetLimitValue(TLimitValue kind)
{
    // The limits do not depend on the range; SetAngle then fits 180 or 0 to it.
    SetAngle(kind == lvMaximum ? 180 : 0);
}

void TAngleEdit::Loaded()
{
    // Assigning the current value looks idle, but it hands the setting on to the two parts.
    SetModifyByUpDown(ModifyByUpDown());
    SetLeadingZeros(leadingZeros);
    // What was loaded counts as the reported state, so it is not taken for a change by the user.
    SetLastModifyText(GetModifyText());
    TCustomFloatEdit::Loaded();
}

QString TAngleEdit::GetModifyText() const
{
    if (!minutesEdit)
        return EditText();
    return EditText() + PartSeparator + minutesEdit->EditText() + PartSeparator + secondsEdit->EditText();
}

void TAngleEdit::ForwardModify(TModifyReason reason)
{
    if (GetModifyText() == LastModifyText())
        return;
    // Stored before DoModify, so that a handler leading back here with the same texts stops at the
    // comparison above.
    SetLastModifyText(GetModifyText());
    DoModify(reason);
}

void TAngleEdit::ReformatText()
{
    TCustomFloatEdit::ReformatText();
    if (!minutesEdit)
        return;
    minutesEdit->ReformatText();
    secondsEdit->ReformatText();
}

// No notification here: UpDown reports the change.
void TAngleEdit::StepValue(TUpDownDirection direction)
{
    if (!minutesEdit || !Enabled() || ReadOnly())
        return;
    // A set steppingPart wins over the focus; with neither, the degrees are stepped.
    TMinSecEdit *part = steppingPart;
    if (!part && minutesEdit->hasFocus())
        part = minutesEdit;
    if (!part && secondsEdit->hasFocus())
        part = secondsEdit;
    const bool up = IsUpDirection(direction);
    const bool large = direction == uddLargeUp || direction == uddLargeDown;
    if (part) {
        const long double step = part->PartStep(large);
        // The step is reversed below zero so that going up raises the shown part: one minute up
        // from -5°30' gives -5°31', a smaller number.
        StepBy(GetAngle() < 0 ? -step : step, up);
        return;
    }
    StepBy(large ? 10 : 1, up);
}

void TAngleEdit::StepBy(long double amount, bool up)
{
    // The first step from None only brings up 0; the amount counts from the next step on.
    if (GetNone()) {
        WriteAngle(0);
        return;
    }
    WriteAngle(StepAngle(GetAngle(), amount, up, RoundUpDown()));
}

QWidget *TAngleEdit::CreatePopupControl()
{
    return new TAnglePanel(this);
}

void TAngleEdit::ShowCalculatorDialog()
{
    if (IsDroppedDown())
        CloseUp(false);
    const long double angle = GetAngle();
    const long double result = ExecuteCalculator(QString(), angle);
    // An unchanged result is not written back, so it causes no notification.
    if (result != angle)
        SetAngle(result);
}

void TAngleEdit::Change()
{
    TCustomFloatEdit::Change();
    // Keeps an open dial in step with text changes while the drop-down is shown.
    if (IsDroppedDown())
        if (auto *pane = qobject_cast<TAnglePanel *>(PopupControl()))
            pane->UpdateDial();
    repaint();
}

void TAngleEdit::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (minutesEdit && Enabled() && Pressed(shift) == Qt::NoModifier && precision != apDegrees) {
        // Right leaves the degrees only from the end of the text with nothing selected; elsewhere
        // it still moves the caret. Space moves on from any position.
        const bool atEnd = !hasSelectedText() && cursorPosition() == EditText().size();
        if (key == Qt::Key_Space || (key == Qt::Key_Right && atEnd)) {
            FocusPart(minutesEdit, key == Qt::Key_Right ? 0 : -1);
            // A zero key marks the press as used up, and the base class does not see it.
            key = 0;
            return;
        }
    }
    TCustomFloatEdit::KeyDown(key, shift);
}

// Caret -1 keeps what the focus change selected.
void TAngleEdit::FocusPart(TCustomComplexEdit *part, int caret)
{
    part->setFocus(Qt::TabFocusReason);
    if (caret >= 0) {
        part->deselect();
        part->setCursorPosition(caret);
    }
}

namespace {

bool TakesFocus(const QWidget *widget, Qt::FocusPolicy policy)
{
    // The whole policy must be contained: StrongFocus passes for both TabFocus and ClickFocus,
    // NoFocus for neither.
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & policy) == policy;
}

} // namespace

// The next control after this edit in the window's tab order: a tab stop among the window's
// own children first, then any focusable child of the window, then a tab stop at any depth.
void TAngleEdit::FocusNextControl()
{
    QWidget *form = window();
    if (!form || form == this)
        return;
    const auto search = [&](const std::function<bool(QWidget *)> &fits) -> QWidget * {
        // The focus chain is a ring, so the walk ends when it comes back to this edit. Widgets
        // inside the edit are skipped, or the search would stop at its own minutes or seconds.
        for (QWidget *next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain())
            if (!IsWidgetWithin(next, this) && fits(next))
                return next;
        return nullptr;
    };
    QWidget *next = search([&](QWidget *w) { return w->parentWidget() == form && TakesFocus(w, Qt::TabFocus); });
    if (!next)
        next = search([&](QWidget *w) { return w->parentWidget() == form && TakesFocus(w, Qt::ClickFocus); });
    if (!next)
        next = search([&](QWidget *w) { return TakesFocus(w, Qt::TabFocus); });
    if (next)
        next->setFocus(Qt::TabFocusReason);
}

void TAngleEdit::changeEvent(QEvent *event)
{
    TCustomFloatEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        ApplyPartsEnabled();
}

void TAngleEdit::ApplyPartsEnabled()
{
    if (!minutesEdit)
        return;
    // Parts the precision leaves out are only moved off the visible area, so they are also
    // disabled to keep the focus from reaching them.
    minutesEdit->SetEnabled(Enabled() && precision != apDegrees);
    secondsEdit->SetEnabled(Enabled() && precision == apDegreesMinutesSeconds);
}

// The postfix area holds the signs and the part edits: about three sevenths of the room are
// left to the degrees, two sevenths to each part.
void TAngleEdit::LayoutButtons()
{
    // A nested call returns at once, and before the parts exist only the base layout runs.
    if (layingOut || !minutesEdit) {
        if (!layingOut)
            TCustomFloatEdit::LayoutButtons();
        return;
    }
    layingOut = true;
    // Lowers the flag on each way out, exceptions included; left up, it would block the layout of
    // all angle edits.
    struct Done
    {
        ~Done() { layingOut = false; }
    } done;
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    const ComplexEditParts parts{ArrowsShow(), ArrowsWidth(), ButtonShow(), ButtonWidth(), 0, hasFrame()};
    const int room = width() - 2 * frame - PartsWidth(parts);
    const QFontMetrics metrics(degreeSign->font());
    const int wd = metrics.horizontalAdvance(degreeSign->text());
    const int wm = metrics.horizontalAdvance(minuteSign->text());
    const int ws = metrics.horizontalAdvance(secondSign->text());
    int w = 0;
    int e = 0;
    if (precision == apDegreesMinutesSeconds) {
        // Two digits reserve the width of ",00" for the seconds edit alone.
        e = secondsDigits > 0 ? metrics.horizontalAdvance(QLatin1Char(',') + QString(secondsDigits, QLatin1Char('0'))) : 0;
        const int c = wd + wm + ws + 3 + e;
        // With a room of 120 and c of 15, each part gets 105 / 7 * 2 = 30; the postfix area takes
        // 75 and the degrees keep 45.
        w = std::max(0, int(std::trunc((room - c) / 7.0 * 2)));
        SetPostfixWidth(2 * w + c);
    } else if (precision == apDegreesMinutes) {
        const int c = wd + wm + 2;
        // Without seconds the split is two fifths to the minutes and three to the degrees: a room
        // of 110 and c of 10 give 40 and 60.
        w = std::max(0, int(std::trunc((room - c) / 5.0 * 2)));
        SetPostfixWidth(c + w);
    } else {
        SetPostfixWidth(wd + 1);
    }
    TCustomFloatEdit::LayoutButtons();
    // Follows the base layout, because the parts take their height from the postfix area.
    LayoutParts(w, e);
    ApplyPartsEnabled();
    SetLeadingZeros(leadingZeros);
}

void TAngleEdit::LayoutParts(int w, int e)
{
    // Gives 2 with a frame and normal height, 1 without a frame, and 0 when the frameless edit is
    // also lower than 19 pixels.
    const int top = 2 - (hasFrame() ? 0 : 1) - (height() < 19 ? 1 : 0);
    const int h = std::max(0, PostfixControl()->height() - top);
    const QFontMetrics metrics(degreeSign->font());
    const auto place = [top, h](QWidget *widget, int left, int width) { widget->setGeometry(left, top, width, h); };
    // Moves a widget out of sight without hiding it, so a later change of precision only has to
    // place it again.
    const auto away = [](QWidget *widget) { widget->setGeometry(-1000, -1000, 0, 0); };
    const int wd = metrics.horizontalAdvance(degreeSign->text());
    const int wm = metrics.horizontalAdvance(minuteSign->text());
    const int ws = metrics.horizontalAdvance(secondSign->text());
    place(degreeSign, 0, wd);
    if (precision == apDegrees) {
        away(minutesEdit);
        away(minuteSign);
        away(secondsEdit);
        away(secondSign);
        AlignSigns();
        return;
    }
    place(minutesEdit, wd + 1, w);
    place(minuteSign, wd + 1 + w, wm);
    if (precision == apDegreesMinutes) {
        away(secondsEdit);
        away(secondSign);
        AlignSigns();
        return;
    }
    // The two ones are gaps after the degree and minute signs; the third pixel counted in c stays
    // free at the right end.
    const int secondsLeft = wd + 1 + w + wm + 1;
    place(secondsEdit, secondsLeft, w + e);
    place(secondSign, secondsLeft + w + e, ws);
    AlignSigns();
}

// A sign stands on the line of the part edits' text, which they centre in their height.
void TAngleEdit::AlignSigns()
{
    // Read after the parts are placed, since the position of a centred line depends on the edit's
    // height. A negative top counts as 0.
    const int lineTop = minutesEdit->inputMethodQuery(Qt::ImCursorRectangle).toRect().top();
    for (QLabel *sign : {degreeSign, minuteSign, secondSign})
        sign->setContentsMargins(0, std::max(0, lineTop), 0, 0);
}
