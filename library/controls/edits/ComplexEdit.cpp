/*
 * Runs an edit with buttons and a drop-down pane, and decides when a change of its text is
 * reported. Typing goes through Change, which starts a pause timer; steps, button clicks, Return
 * and leaving the edit call Modify directly. Modify reformats the text, compares it with the last
 * text reported and calls the handler only when the two differ. Keys pass KeyDown first and
 * KeyPress after it, and either one clears the key to consume it. The edit's own enabled and
 * read-only flags decide what may be changed, and while it is unfocused or None it paints its
 * value itself.
 */
#include "library/controls/edits/ComplexEdit.h"

#include "library/controls/edits/ComboSpeedButton.h"
#include "library/controls/edits/ComplexEditLayout.h"
#include "library/controls/edits/ModifyTimer.h"
#include "library/controls/edits/PopupListBox.h"
#include "platform/base/Color.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

const QChar ReturnChar(0x0D);
const QChar EscapeChar(0x1B);

// Set while any complex edit's notification runs: a notification that starts meanwhile, on
// this edit or another, is dropped.
bool modifyGuard = false;

// The flag ends as false whatever it was before, so a scope must not be opened while the flag is
// already set; Modify tests it first.
class FlagScope
{
public:
    explicit FlagScope(bool &flag) : flag(flag) { flag = true; }
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &flag;
};

// Keeps a value and puts it back at the end of the scope, also when an exception leaves it.
template <typename T>
class RestoreScope
{
public:
    explicit RestoreScope(T &value) : value(value), saved(value) {}
    ~RestoreScope() { value = std::move(saved); }
    RestoreScope(const RestoreScope &) = delete;
    RestoreScope &operator=(const RestoreScope &) = delete;

private:
    T &value;
    T saved;
};

// Home is left out because it steps only together with Ctrl, which KeyDown tests separately; plain
// Home still moves the caret.
bool IsStepKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

bool IsPopupNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

bool MatchesShortCut(int key, Qt::KeyboardModifiers shift, TShortCut shortCut)
{
    const QKeySequence sequence = ShortCutToKeySequence(shortCut);
    // Only Shift, Ctrl and Alt count, so another modifier, such as the keypad one, does not
    // prevent a match.
    const Qt::KeyboardModifiers modifiers =
        shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Only the first chord of the sequence is compared, and an empty shortcut matches no key.
    return !sequence.isEmpty() && sequence[0].toCombined() == (key | int(modifiers));
}

// Ctrl is tested before Shift, so Ctrl+Shift+Up is a large step. Up alone gives uddUp, Shift+Up
// uddSmallUp, Page Up uddLargeUp and Shift+Page Up uddUp again.
std::optional<TUpDownDirection> StepDirection(int key, Qt::KeyboardModifiers shift)
{
    const bool up = key == Qt::Key_Up || key == Qt::Key_PageUp;
    const bool page = key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (shift & Qt::ControlModifier) {
        if (page)
            return std::nullopt; // Ctrl with Page Up and Page Down sets a limit
        return up ? uddLargeUp : uddLargeDown;
    }
    if (shift & Qt::ShiftModifier) {
        if (page)
            return up ? uddUp : uddDown;
        return up ? uddSmallUp : uddSmallDown;
    }
    if (page)
        return up ? uddLargeUp : uddLargeDown;
    return up ? uddUp : uddDown;
}

} // namespace

TCustomComplexEdit::TCustomComplexEdit(QWidget *parent) : TCustomMaskEdit(parent)
{
    setClearButtonEnabled(false);
    ApplyEnabledColors();
    AdjustSize();
}

// A descendant's overrides no longer apply at this point, so the pending pause is dropped without
// a notice. A change that still has to be told must go through FinishPendingModify before
// destruction begins.
TCustomComplexEdit::~TCustomComplexEdit()
{
    if (popupWindow)
        popupWindow->ForgetOwner();
    CloseUp(false);
    DropModifyTimer(this);
    delete popupWindow.data();
}

void TCustomComplexEdit::FinishPendingModify()
{
    StopModifyTimer(this);
    // The handler or a value setter it calls may start a new pause on this edit: the edit is
    // going, and that pause has nothing new to tell.
    DropModifyTimer(this);
}

bool TCustomComplexEdit::IsLoading() const
{
    const auto *form = qobject_cast<const TForm *>(window());
    return form && form->isLoading();
}

void TCustomComplexEdit::Loaded()
{
    AdjustSize();
    UpdatePartsEnabled();
    LayoutButtons();
    // The loaded text becomes the base for comparison, so the first Modify after loading does not
    // report it as a change.
    lastModifyText = GetModifyText();
}

// --- The change notification ---

void TCustomComplexEdit::Modify(TModifyReason reason)
{
    if (modifyGuard || IsLoading())
        return;
    FlagScope guard(modifyGuard);
    // Reformatting comes before the comparison, so an entry that only differs in form from the
    // last reported one, and is reformatted to the same text, raises no notice.
    ReformatText();
    if (GetModifyText() == lastModifyText)
        return;
    // Stored before the handler runs, so the same text is not reported again even if the handler
    // throws.
    lastModifyText = GetModifyText();
    DoModify(reason);
}

void TCustomComplexEdit::DoModify(TModifyReason reason)
{
    if (OnModify)
        OnModify(this, reason);
}

QString TCustomComplexEdit::GetModifyText() const
{
    return EditText();
}

void TCustomComplexEdit::SetModifyTimeout(int value)
{
    // Out-of-range values are clamped, not refused: -5 becomes 0.
    modifyTimeout = std::clamp(value, 0, 1000000);
}

void TCustomComplexEdit::Change()
{
    // A write made by the program or during loading neither reaches the change handler nor starts
    // the pause; only other edits do.
    if (IsLoading() || programmaticChange)
        return;
    TCustomMaskEdit::Change();
    StartModifyTimer(this);
}

void TCustomComplexEdit::WriteTextByProgram(const QString &text)
{
    // The former value is put back rather than false, so a write nested in another one, or in
    // SetEnabled, does not end the outer suppression early.
    RestoreScope<bool> restore(programmaticChange);
    programmaticChange = true;
    SetText(text);
}

// Makes one step and reports it at most once. Both handlers are taken away while StepValue runs,
// so the text writes inside it stay silent, and the text before and after decides whether there is
// anything to tell.
void TCustomComplexEdit::UpDown(TUpDownDirection direction)
{
    const QString before = GetModifyText();
    {
        // The saved handlers come back at the end of this block, before the notices below. A
        // handler assigned during StepValue is therefore overwritten.
        RestoreScope<std::function<void(QObject *)>> change(OnChange);
        RestoreScope<TModifyEvent> modify(OnModify);
        OnChange = nullptr;
        OnModify = nullptr;
        StepValue(direction);
    }
    if (GetModifyText() == before)
        return;
    // The inherited Change is called so that the pause timer is not started: a step is reported at
    // once through Modify, or is left to a later Modify when modifyByUpDown is off.
    TCustomMaskEdit::Change();
    if (modifyByUpDown)
        Modify(mrUpDown);
}

void TCustomComplexEdit::PerformButtonClick()
{
    FocusEdit();
    // Only a change made before ButtonClick returns is noticed here. If it merely opens a pane,
    // the text is still the same and nothing is reported.
    const QString before = EditText();
    ButtonClick();
    if (EditText() == before)
        return;
    TCustomMaskEdit::Change();
    if (modifyByUpDown)
        Modify(mrUpDown);
}

// Does by call what the Return key does, without a key event: KeyPress gets the character first,
// so an open pane picks and closes, and Modify then reports the resulting text. The editor counts
// as enabled only during KeyPress.
void TCustomComplexEdit::PressReturn()
{
    {
        RestoreScope<bool> restore(editorEnabled);
        editorEnabled = true;
        QChar key = ReturnChar;
        KeyPress(key);
    }
    Modify(mrEnter);
}

// --- Operations that descendants fill in ---

void TCustomComplexEdit::ReformatText()
{
}

// A descendant that does not override this gets no notices from stepping, since UpDown finds the
// text unchanged.
void TCustomComplexEdit::StepValue(TUpDownDirection)
{
}

bool TCustomComplexEdit::IsValidChar(QChar)
{
    return true;
}

void TCustomComplexEdit::ButtonClick()
{
    DropDown();
}

void TCustomComplexEdit::SetLimitValue(TLimitValue)
{
}

void TCustomComplexEdit::SetButtonKey(TShortCut value)
{
    buttonKey = value;
}

void TCustomComplexEdit::SetModifyByUpDown(bool value)
{
    modifyByUpDown = value;
}

QString TCustomComplexEdit::GetValueText() const
{
    return EditText();
}

// --- None ---

bool TCustomComplexEdit::GetNone() const
{
    return allowNone && EditText().isEmpty();
}

// Without allowNone the wanted state is always false and so is GetNone, so the call does nothing.
void TCustomComplexEdit::SetNone(bool value)
{
    const bool wanted = allowNone && value;
    if (wanted == GetNone())
        return;
    if (wanted) {
        WriteTextByProgram(QString());
        // Clearing by program counts as already reported, so the next Modify does not announce it.
        lastModifyText = GetModifyText();
    } else if (allowNone) {
        // Switching allowNone off runs ReformatText, where a descendant can replace the empty text
        // with a value; switching it back on keeps that value. With the empty ReformatText of this
        // class the text stays empty.
        SetAllowNone(false);
        SetAllowNone(true);
    }
    update();
}

void TCustomComplexEdit::SetAllowNone(bool value)
{
    if (value == allowNone)
        return;
    allowNone = value;
    if (!value)
        ReformatText();
}

// --- Enabled, read-only, appearance ---

bool TCustomComplexEdit::CanEdit() const
{
    // Takes only the edit's own flags, not the state of its parents; whether the text part accepts
    // typing is a separate matter, held in editorEnabled.
    return ownEnabled && !ownReadOnly;
}

bool TCustomComplexEdit::EditCanModify() const
{
    return CanEdit();
}

void TCustomComplexEdit::SetReadOnly(bool value)
{
    ownReadOnly = value;
    TCustomMaskEdit::SetReadOnly(value);
    UpdatePartsEnabled();
}

void TCustomComplexEdit::SetEnabled(bool value)
{
    // The flag set below also blocks a nested call, and it keeps changes raised while the parts
    // are updated from counting as the user's.
    if (value == ownEnabled || programmaticChange)
        return;
    RestoreScope<bool> restore(programmaticChange);
    programmaticChange = true;
    ownEnabled = value;
    UpdatePartsEnabled();
    ApplyEnabledColors();
    UpdateMargins();
}

void TCustomComplexEdit::ApplyEnabledColors()
{
    QPalette colors = palette();
    const QColor text = ColorToQColor(ownEnabled ? Colors::clWindowText : Colors::clGrayText);
    const QColor base = ColorToQColor(ownEnabled ? Colors::clWindow : Colors::clBtnFace);
    // All three groups get the same colours, so the look follows ownEnabled and not the group Qt
    // picks, for instance when a parent is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Text, text);
        colors.setColor(group, QPalette::Base, base);
    }
    setPalette(colors);
}

void TCustomComplexEdit::UpdatePartsEnabled()
{
    // Equality here means disagreement, as one side says disabled and the other enabled. The test
    // also ends the recursion: setEnabled raises EnabledChange, which calls this method again
    // through changeEvent, and by then the two agree.
    if (testAttribute(Qt::WA_Disabled) == ownEnabled)
        setEnabled(ownEnabled);
    if (button)
        button->setEnabled(CanEdit());
    // The arrows also need editorEnabled, while the button does not: a pick-only edit can still
    // open its pane.
    if (arrows)
        arrows->setEnabled(CanEdit() && editorEnabled);
}

void TCustomComplexEdit::changeEvent(QEvent *event)
{
    TCustomMaskEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdatePartsEnabled();
}

void TCustomComplexEdit::SetAutoSize(bool value)
{
    autoSize = value;
    // AdjustSize fixes the height by setting both minimum and maximum, so both must be released or
    // the edit would keep its last height.
    if (!value) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    AdjustSize();
}

void TCustomComplexEdit::AdjustSize()
{
    if (autoSize)
        setFixedHeight(AutoSizeHeight(logicalDpiY(), hasFrame()));
}

void TCustomComplexEdit::SetBorderStyle(TBorderStyle value)
{
    // The frame enters into both the automatic height and the place of the buttons, so both are
    // worked out again.
    setFrame(value != bsNone);
    AdjustSize();
    LayoutButtons();
}

void TCustomComplexEdit::SetAlignment(Qt::Alignment value)
{
    setAlignment(value | Qt::AlignVCenter);
    update();
}

// --- Focus ---

void TCustomComplexEdit::FocusEdit()
{
    // Focus on a child of the edit counts as focus in it and is left there.
    QWidget *focus = QApplication::focusWidget();
    if (focus && IsWidgetWithin(focus, this))
        return;
    setFocus(Qt::OtherFocusReason);
}

void TCustomComplexEdit::DoEnter()
{
    // With the left button down the focus came from a click, and selecting everything would work
    // against the caret placement or drag under way.
    if (autoSelect && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        selectAll();
    focused = true;
    update();
    TCustomMaskEdit::DoEnter();
}

void TCustomComplexEdit::DoExit()
{
    // Reported before the inherited exit notice, so whoever handles that one finds the text
    // reformatted and the change already told.
    Modify(mrExit);
    focused = false;
    CheckCursor();
    update();
    TCustomMaskEdit::DoExit();
}

// When the focus moves to another control the exit notice (DoExit) reformats the text and
// reports that change with mrExit; only a loss of the window focus reformats here.
void TCustomComplexEdit::focusOutEvent(QFocusEvent *event)
{
    if (!IsFocusMove(event->reason()))
        ReformatText();
    ClosePopupOnFocusLoss();
    TCustomMaskEdit::focusOutEvent(event);
}

// --- Keys ---

void TCustomComplexEdit::keyPressEvent(QKeyEvent *event)
{
    // Cleared before the key is handled and read after it, so the answer belongs to this key
    // alone.
    passKeyToForm = false;
    TCustomMaskEdit::keyPressEvent(event);
    if (passKeyToForm)
        event->ignore(); // the form's default or cancel button reacts
    passKeyToForm = false;
}

// The order matters. An open pane gets navigation keys before they can step the value, and the
// button key works even with editorEnabled off. Deleting keys are swallowed when editing is not
// allowed, and only then come stepping and Return.
void TCustomComplexEdit::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (ForwardToPopup(key, shift) || HandleButtonKey(key, shift)) {
        key = 0;
        return;
    }
    if (!CanEdit() || !editorEnabled) {
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
            key = 0;
        return;
    }
    if (IsStepKey(key) || (key == Qt::Key_Home && (shift & Qt::ControlModifier))) {
        HandleStepKey(key, shift);
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !IsDroppedDown()) {
        // With a pane open, Return reaches KeyPress, which picks and closes the pane.
        key = 0;
        HandleReturnKey();
        return;
    }
    TCustomMaskEdit::KeyDown(key, shift);
}

// Only navigation keys go to the pane; characters, Return and Escape stay with the edit, so typing
// goes on while the pane is open.
bool TCustomComplexEdit::ForwardToPopup(int key, Qt::KeyboardModifiers shift)
{
    if (!IsDroppedDown() || !popupControl || !IsPopupNavigationKey(key))
        return false;
    QKeyEvent forwarded(QEvent::KeyPress, key, shift);
    // sendEvent delivers before it returns, so an event on the stack is enough.
    QCoreApplication::sendEvent(popupControl, &forwarded);
    return true;
}

bool TCustomComplexEdit::HandleButtonKey(int key, Qt::KeyboardModifiers shift)
{
    const bool buttonKeyPressed = (key == Qt::Key_F4 && !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
                                  || MatchesShortCut(key, shift, buttonKey);
    // When editing is not allowed the key is not consumed and goes on through KeyDown.
    if (!buttonKeyPressed || !CanEdit())
        return false;
    PerformButtonClick();
    return true;
}

void TCustomComplexEdit::HandleStepKey(int &key, Qt::KeyboardModifiers shift)
{
    const int pressed = key;
    // Consumed before anything else, even when no step follows, so the base class does not also
    // move the caret.
    key = 0;
    // The Ctrl combinations with Page Up, Page Down and Home must be settled here: StepDirection
    // gives no direction for the page keys and would take Home for a downward step.
    if (shift & Qt::ControlModifier) {
        if (pressed == Qt::Key_PageUp)
            return SetLimitValue(lvMaximum);
        if (pressed == Qt::Key_PageDown)
            return SetLimitValue(lvMinimum);
        if (pressed == Qt::Key_Home)
            return SetLimitValue(lvZero);
    }
    if (const std::optional<TUpDownDirection> direction = StepDirection(pressed, shift))
        UpDown(*direction);
}

void TCustomComplexEdit::HandleReturnKey()
{
    if (modifyByReturn == mbrNone) {
        PassToForm();
        return;
    }
    // The change is reported before the form gets the key, so a default button acts on the value
    // already told. With mbrNone the form gets the key without any report.
    Modify(mrEnter);
    if (modifyByReturn == mbrEnableDialogEnter)
        PassToForm();
}

void TCustomComplexEdit::KeyPress(QChar &key)
{
    if (key == EscapeChar) {
        key = QChar();
        if (IsDroppedDown())
            CloseUp(false);
        else
            PassToForm();
        return;
    }
    // Tested before CanEdit, so Return closes an open pane in a read-only edit too.
    if (key == ReturnChar && PickInOpenPane()) {
        key = QChar();
        return;
    }
    // Control characters lie below 0x20 and skip this filter: Backspace, 0x08, is not put to
    // IsValidChar but is still stopped by the CanEdit test below.
    if (key.unicode() >= 0x20 && (!editorEnabled || !IsValidChar(key))) {
        key = QChar();
        return;
    }
    if (!CanEdit()) {
        key = QChar();
        return;
    }
    TCustomMaskEdit::KeyPress(key);
}

// Return while a pane is open picks in it and closes it: the list takes its selected item; a
// pane that picks as the user moves in it just closes.
bool TCustomComplexEdit::PickInOpenPane()
{
    if (!IsDroppedDown())
        return false;
    // The item is taken while the list is still open; closing comes after it.
    if (IsComboListShown())
        ComboItemSelected(ComboList());
    CloseUp(true);
    return true;
}

void TCustomComplexEdit::CutToClipboard()
{
    if (CanEdit())
        TCustomMaskEdit::CutToClipboard();
}

void TCustomComplexEdit::PasteFromClipboard()
{
    if (CanEdit())
        TCustomMaskEdit::PasteFromClipboard();
}

// --- The mouse wheel ---

void TCustomComplexEdit::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (IsComboListShown()) {
        // Wheel and list run in opposite senses: a delta of 120 moves the selection by -1, up the
        // list, and -120 moves it by 1.
        ComboList()->StepSelection(delta < 1 ? 1 : -1);
        event->ignore();
        return;
    }
    // The wheel still counts a little outside the edit: at 100 by 20 pixels, x may run from -30 to
    // 129 and y from -50 to 69.
    const QRect area = rect().adjusted(-30, -50, 30, 50);
    if (!CanEdit() || !editorEnabled || delta == 0 || !area.contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers shift = event->modifiers();
    // Shift is tested before Ctrl here, so with both held the wheel makes a small step, unlike the
    // arrow keys.
    if (delta > 0)
        UpDown(shift & Qt::ShiftModifier ? uddSmallUp : shift & Qt::ControlModifier ? uddLargeUp : uddUp);
    else
        UpDown(shift & Qt::ShiftModifier ? uddSmallDown : shift & Qt::ControlModifier ? uddLargeDown : uddDown);
    update();
    event->accept();
}

// --- Messages ---

bool TCustomComplexEdit::event(QEvent *event)
{
    if (event->type() == TMessageEvent::EventType()) {
        if (static_cast<TMessageEvent *>(event)->Msg == WM_CLOSEUP_PANE)
            CloseUp(false);
        // Every message event ends here, including those with another Msg; the base class does not
        // see them.
        return true;
    }
    return TCustomMaskEdit::event(event);
}

// --- Painting ---

int TCustomComplexEdit::FrameWidth() const
{
    return hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
}

QRect TCustomComplexEdit::ClientRect() const
{
    const int frame = FrameWidth();
    return rect().adjusted(frame, frame, -frame, -frame);
}

void TCustomComplexEdit::paintEvent(QPaintEvent *event)
{
    // The base class paints only a focused edit that has a value. Otherwise GetValueText is drawn,
    // so a descendant can show a text that differs from the one being edited.
    if (focused && !GetNone()) {
        TCustomMaskEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), ColorToQColor(ownEnabled ? Colors::clWindow : Colors::clBtnFace));
    if (hasFrame()) {
        QStyleOptionFrame frame;
        initStyleOption(&frame);
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
    }
    PaintValueText(painter);
}

void TCustomComplexEdit::PaintValueText(QPainter &painter)
{
    QString text = GetValueText();
    if (echoMode() != QLineEdit::Normal)
        text = QString(text.size(), QChar(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, this)));
    const bool grey = GetNone() || !ownEnabled;
    painter.setFont(font());
    painter.setPen(ColorToQColor(grey ? Colors::clGrayText : Colors::clWindowText));
    const QRect client = ClientRect();
    const QFontMetrics metrics(font());
    const int border = hasFrame() ? 1 : 0;
    const int left = ValueTextLeft(Alignment(), client.width(), RightTextMargin(Parts()),
                                   metrics.horizontalAdvance(text), hasFrame());
    // A text too tall for the client area moves up instead of losing its bottom: with a frame, a
    // height of 18 and a 15-high font give 1, while a height of 14 gives -1.
    const int top = std::min(border, client.height() - metrics.height());
    const QRect textRect(client.left() + left, client.top() + top,
                         client.width() - PostfixWidth() - left, client.height() - top);
    // Keeps the text off the frame, which is already painted, when it is too long or starts above
    // the client area.
    painter.setClipRect(client);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}
