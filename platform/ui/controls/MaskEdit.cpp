/*
 * A line edit that runs user input through an edit mask when one is set and otherwise leaves it to
 * QLineEdit. Under a mask, keys, pastes and input method text take the window's text and selection
 * as a state, a mask step computes the next state, and ApplyEdit writes it back as the user's
 * change. SetText, SetEditText and Reset go through WriteText instead, which clears the modified
 * flag and renews savedText, the text Esc returns to. Entering the edit renews savedText as well,
 * and leaving it validates a modified text. The mask object always exists; an empty one means no
 * mask.
 */
#include "platform/ui/controls/MaskEdit.h"

#include "platform/ui/controls/EditMask.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

namespace {

const QChar EscapeChar(0x1B);
// QLineEdit's own limit, which stands for "no limit".
const int LineEditMaxLength = 32767;

// Keys with which QLineEdit would change the text behind the mask's back.
bool ChangesTextPastTheMask(QKeyEvent *event)
{
    for (QKeySequence::StandardKey key : {QKeySequence::Undo, QKeySequence::Redo,
                                          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteStartOfWord,
                                          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteCompleteLine})
        if (event->matches(key))
            return true;
    // Text of several characters does not pass through KeyPress, so its first character is tested
    // here.
    const QString text = event->text();
    return !text.isEmpty() && text.front().isPrint();
}

} // namespace

// Switching windows or opening a popup, such as the context menu, must neither renew savedText nor
// start a validation.
bool IsFocusMove(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

TCustomMaskEdit::TCustomMaskEdit(QWidget *parent)
    : QLineEdit(parent), mask(std::make_unique<::EditMask>())
{
    // Serves QLineEdit's own changes as well as the signal ApplyEdit emits, so OnChange is called
    // from one place.
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

// Defined where EditMask is a complete type, as unique_ptr needs to delete it.
TCustomMaskEdit::~TCustomMaskEdit() = default;

void TCustomMaskEdit::SetEditMask(const QString &value)
{
    if (value == maskText)
        return;
    auto newMask = std::make_unique<::EditMask>(value);
    // Reads the window through the old mask, so it must come before mask is replaced.
    const QString kept = KeptText(*newMask);
    maskText = value;
    mask = std::move(newMask);
    // Depends on the new mask, and comes before the text is written, so that a limit for unmasked
    // text does not cut the masked one.
    ApplyMaxLength();
    // QLineEdit would insert a dropped text itself, past the mask.
    setAcceptDrops(!IsMasked());
    SetText(kept);
}

// The text to write under a new mask: the old Text, with or without the literals as the new
// mask's save flag wants it.
QString TCustomMaskEdit::KeptText(const ::EditMask &newMask) const
{
    if (!IsMasked() || newMask.IsEmpty())
        return Text();
    // From "12-34" a new mask that saves literals gets "12-34", any other "1234", the forms its
    // FormatText expects.
    return newMask.SavesLiterals() ? mask->TextWithLiterals(EditText())
                                   : mask->TextWithoutLiterals(EditText());
}

bool TCustomMaskEdit::IsMasked() const
{
    return !mask->IsEmpty();
}

QString TCustomMaskEdit::EditText() const
{
    return QLineEdit::text();
}

void TCustomMaskEdit::SetEditText(const QString &value)
{
    // Goes by position with the literals counted, whatever the save flag says; SetText follows the
    // flag.
    WriteText(IsMasked() ? mask->FitEditText(value) : value);
}

QString TCustomMaskEdit::Text() const
{
    return IsMasked() ? mask->Text(EditText()) : EditText();
}

void TCustomMaskEdit::SetText(const QString &value)
{
    WriteText(IsMasked() ? mask->FormatText(value) : value);
}

void TCustomMaskEdit::SetUnformattedText(const QString &value)
{
    // Nothing is fitted here; the next mask step fits what it finds in the window.
    WriteText(value);
}

void TCustomMaskEdit::Clear()
{
    SetText(QString());
}

void TCustomMaskEdit::WriteText(const QString &windowText)
{
    // QLineEdit::setText clears the modified flag and signals a changed text before savedText is
    // renewed. The text is read back because QLineEdit may have cut it to the maximum length.
    setText(windowText);
    savedText = EditText();
}

void TCustomMaskEdit::ValidateEdit()
{
    if (!IsMasked())
        return;
    const int invalid = mask->FirstInvalidPosition(EditText());
    if (invalid < 0)
        return;
    setCursorPosition(invalid);
    // Arranged before the throw, which ends the method. The caret already marks the position that
    // failed.
    if (isVisible())
        TakeFocusBack(invalid);
    throw EDBEditError(QStringLiteral("Недопустимое значение. Нажмите Esc для отмены изменений"));
}

// The focus is leaving while the validation fails: it comes back once the move is over.
void TCustomMaskEdit::TakeFocusBack(int caret)
{
    // Tells DoEnter that the coming focus is a return, so savedText keeps the text from before the
    // changes and Esc can still restore it.
    reentering = true;
    QMetaObject::invokeMethod(
        this,
        [this, caret] {
            // Runs later from the event loop, when the focus change under way is over. With this
            // as the context object, the call is dropped if the edit is destroyed first.
            setFocus(Qt::OtherFocusReason);
            reentering = false;
            setCursorPosition(caret);
        },
        Qt::QueuedConnection);
}

void TCustomMaskEdit::CheckCursor()
{
    // A selection is left alone, since setCursorPosition would drop it.
    if (!IsMasked() || hasSelectedText())
        return;
    const int caret = cursorPosition();
    if (caret >= mask->Length() || !mask->Position(caret).IsLiteral())
        return;
    // Looks forward only; on closing literals there is no next input position and the caret stays.
    const int next = mask->NextInputPosition(caret);
    if (next >= 0)
        setCursorPosition(next);
}

void TCustomMaskEdit::SetMaxLength(int value)
{
    // Zero and below mean no limit. The value is remembered under a mask too and applies again
    // once the mask is removed.
    maxLength = std::max(value, 0);
    ApplyMaxLength();
}

void TCustomMaskEdit::ApplyMaxLength()
{
    setMaxLength(!IsMasked() && maxLength > 0 ? maxLength : LineEditMaxLength);
}

int TCustomMaskEdit::SelStart() const
{
    // selectionStart is -1 without a selection, and with one the cursor may stand at either end.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TCustomMaskEdit::SetSelStart(int value)
{
    // This drops a selection, so a caller that sets both must set the start first and the length
    // after it.
    setCursorPosition(value);
}

int TCustomMaskEdit::SelLength() const
{
    return selectionLength();
}

void TCustomMaskEdit::SetSelLength(int value)
{
    setSelection(SelStart(), value);
}

// Unlike the clipboard methods, this one does not ask EditCanModify itself.
void TCustomMaskEdit::SetSelText(const QString &value)
{
    if (IsMasked())
        TypeThroughMask(value);
    else
        insert(value);
}

void TCustomMaskEdit::CutToClipboard()
{
    if (!hasSelectedText() || !EditCanModify())
        return;
    // Copying comes first, as the deletion ends the selection.
    CopyToClipboard();
    DeleteSelection();
}

void TCustomMaskEdit::DeleteSelection()
{
    if (!EditCanModify())
        return;
    // Without a selection ClearSelection changes no text, but del() would remove the character
    // right of the cursor; the callers here make sure there is a selection.
    if (IsMasked())
        ApplyMaskStep(&::EditMask::ClearSelection);
    else
        del();
}

void TCustomMaskEdit::CopyToClipboard()
{
    copy();
}

void TCustomMaskEdit::PasteFromClipboard()
{
    if (!EditCanModify())
        return;
    // QLineEdit's paste would insert the text and shift the rest, breaking the rule of one
    // character per position.
    if (IsMasked())
        TypeThroughMask(QGuiApplication::clipboard()->text());
    else
        paste();
}

bool TCustomMaskEdit::EditCanModify() const
{
    return !isReadOnly();
}

MaskEditState TCustomMaskEdit::CurrentState() const
{
    return {EditText(), SelStart(), SelLength()};
}

// Puts the result of a mask step into the window as the user's change.
void TCustomMaskEdit::ApplyEdit(const MaskEditState &after)
{
    // An equal text sends no signal and leaves the modified flag as it is; only the caret or
    // selection is set.
    if (after.text != EditText()) {
        {
            // Modified is already set when the change is announced.
            const QSignalBlocker blocker(this);
            // Clears the modified flag, which is why it is set again right after, with the signals
            // still held back.
            setText(after.text);
            setModified(true);
        }
        emit textChanged(after.text);
    }
    // Has to follow setText, which moves the cursor to the end. A selection remains when a refused
    // character returned the state unchanged.
    if (after.selLength > 0)
        setSelection(after.selStart, after.selLength);
    else
        setCursorPosition(after.selStart);
}

// Takes an EditMask method that maps one state to the next, such as Backspace, and does nothing in
// a read-only edit.
void TCustomMaskEdit::ApplyMaskStep(MaskEditState (::EditMask::*step)(const MaskEditState &) const)
{
    if (EditCanModify())
        ApplyEdit(((*mask).*step)(CurrentState()));
}

void TCustomMaskEdit::TypeThroughMask(const QString &text)
{
    ApplyEdit(mask->TypeText(CurrentState(), text));
}

void TCustomMaskEdit::Reset()
{
    // This also clears the modified flag, so a second Esc is passed on.
    WriteText(savedText);
}

// Sets key to 0 for a key it has dealt with, and keyPressEvent then stops. Backspace and Delete
// are consumed in a read-only edit too, though nothing changes.
void TCustomMaskEdit::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (!IsMasked())
        return;
    switch (key) {
    case Qt::Key_Backspace:
        ApplyMaskStep(&::EditMask::Backspace);
        key = 0;
        break;
    case Qt::Key_Delete:
        if (shift & Qt::ShiftModifier)
            return; // Shift+Delete cuts.
        ApplyMaskStep(&::EditMask::Delete);
        key = 0;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (shift & (Qt::ShiftModifier | Qt::ControlModifier))
            return; // Selecting and word steps work as in any edit.
        MoveCaret(key);
        key = 0;
        break;
    default:
        break;
    }
}

// Left and Right step from input position to input position, over the literals.
void TCustomMaskEdit::MoveCaret(int key)
{
    const int start = SelStart();
    const int length = SelLength();
    if (length > 0) {
        // A plain arrow key first gives up the selection, at the side it points to, without taking
        // a step.
        setCursorPosition(key == Qt::Key_Left ? start : start + length);
        return;
    }
    if (key == Qt::Key_Left) {
        const int previous = mask->PreviousInputPosition(start);
        setCursorPosition(previous < 0 ? start : previous);
    } else {
        // In "00-00" Right goes from 1 to 3, and from 4 to the end at 5; Left goes from 3 back to
        // 1.
        const int next = mask->NextInputPosition(start + 1);
        setCursorPosition(next < 0 ? EditText().size() : next);
    }
}

void TCustomMaskEdit::KeyPress(QChar &key)
{
    if (!IsMasked())
        return;
    if (key == EscapeChar) {
        // Esc abandons the changes; an unchanged edit leaves it to the form.
        if (Modified()) {
            Reset();
            key = QChar();
        }
        return;
    }
    // Enter and many Ctrl combinations arrive as control characters and are left to keyPressEvent.
    if (key.unicode() < 0x20)
        return;
    if (EditCanModify())
        ApplyEdit(mask->TypeChar(CurrentState(), key));
    // Consumed even when the mask refused it or the edit is read-only; otherwise it would travel
    // on as unhandled input.
    key = QChar();
}

void TCustomMaskEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TCustomMaskEdit::DoEnter()
{
    if (!reentering)
        savedText = EditText();
}

void TCustomMaskEdit::DoExit()
{
    // A text the user has not changed is not checked, so an incomplete value set by the program
    // does not hold the focus.
    if (IsMasked() && Modified())
        ValidateEdit();
}

bool TCustomMaskEdit::HandleClipboardKey(QKeyEvent *event)
{
    // Matched before QLineEdit sees the key, as its own cut and paste would bypass the mask. The
    // key counts as handled even when a read-only edit ignored it.
    if (event->matches(QKeySequence::Cut))
        CutToClipboard();
    else if (event->matches(QKeySequence::Copy))
        CopyToClipboard();
    else if (event->matches(QKeySequence::Paste))
        PasteFromClipboard();
    else
        return false;
    event->accept();
    return true;
}

void TCustomMaskEdit::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    // The order matters: editing keys by code first, then the clipboard keys, then typed
    // characters, and QLineEdit gets what is left.
    KeyDown(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    if (HandleClipboardKey(event))
        return;
    const QString text = event->text();
    if (text.size() == 1) {
        QChar typed = text.front();
        KeyPress(typed);
        if (typed.isNull()) {
            event->accept();
            return;
        }
        // KeyPress may hand back another character. QLineEdit then gets a copy of the event
        // carrying it, and the accepted state is copied back because Qt passes an ignored key on
        // to the parent.
        if (typed != text.front()) {
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(typed));
            QLineEdit::keyPressEvent(&replaced);
            event->setAccepted(replaced.isAccepted());
            return;
        }
    }
    if (IsMasked() && ChangesTextPastTheMask(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCustomMaskEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (IsFocusMove(event->reason()))
        DoEnter();
}

void TCustomMaskEdit::focusOutEvent(QFocusEvent *event)
{
    // The base class finishes its own focus handling first, because DoExit can throw.
    QLineEdit::focusOutEvent(event);
    if (IsFocusMove(event->reason()))
        DoExit();
}

// Our own menu, so that its commands take the same paths as the keys do.
void TCustomMaskEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const bool selected = hasSelectedText();
    const bool canModify = EditCanModify();
    QMenu menu;
    menu.addAction(QStringLiteral("Вырезать"), this, [this] { CutToClipboard(); })
        ->setEnabled(selected && canModify);
    menu.addAction(QStringLiteral("Копировать"), this, [this] { CopyToClipboard(); })->setEnabled(selected);
    menu.addAction(QStringLiteral("Вставить"), this, [this] { PasteFromClipboard(); })
        ->setEnabled(canModify && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(QStringLiteral("Удалить"), this, [this] { DeleteSelection(); })
        ->setEnabled(selected && canModify);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Выделить все"), this, [this] { SelectAll(); })
        ->setEnabled(!EditText().isEmpty());
    // Returns only when the menu has closed, so the local QMenu lives as long as it is shown.
    menu.exec(event->globalPos());
}

void TCustomMaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (IsMasked() && event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        // The X11 selection paste goes through the mask like any other.
        if (EditCanModify())
            TypeThroughMask(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TCustomMaskEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!IsMasked()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Only committed text is typed. The composition in progress does not reach QLineEdit, so the
    // window keeps one character per position.
    if (!event->commitString().isEmpty() && EditCanModify())
        TypeThroughMask(event->commitString());
    event->accept();
}
