/*
 * Routes Tab between in-place property editors and their tree, and holds the memo's text to its
 * limit. An editor's event handler asks IsTabPress about each event and calls TabPressed, which
 * either focuses a neighbouring part or goes through HandTabToTree. In the memo, typing and
 * program writes both raise textChanged, and the writing flag tells them apart.
 */
#include "library/trees/editors/PropertyEditors.h"

#include "library/trees/properties/PropertyTree.h"

#include <QCoreApplication>
#include <QScrollBar>

void HandTabToTree(const TProperty *Property, bool Back)
{
    TPropertyTree *tree = Property ? Property->Tree() : nullptr;
    if (!tree)
        return;
    tree->setFocus(Qt::TabFocusReason);
    // The event queue takes ownership of the posted event, so it has to come from new and must not
    // be deleted here.
    QCoreApplication::postEvent(tree, new QKeyEvent(QEvent::KeyPress, Back ? Qt::Key_Backtab : Qt::Key_Tab,
                                                    Back ? Qt::ShiftModifier : Qt::NoModifier));
}

bool IsTabPress(const QEvent *Event, bool &Back)
{
    if (Event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(Event);
    // Tab with Ctrl or Alt is not claimed, so it goes on to the base class's event handling.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    Back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    return true;
}

TMemoInProperty::TMemoInProperty(TProperty *Owner) : TInPropertyEditor(Owner)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
}

void TMemoInProperty::SetMaxLength(int Value)
{
    maxLength = std::max(Value, 0);
}

void TMemoInProperty::SetText(const QString &Value)
{
    // setPlainText emits textChanged before it returns; the flag keeps that from reaching
    // OnChange.
    writing = true;
    setPlainText(maxLength > 0 ? Value.left(maxLength) : Value);
    writing = false;
}

// Typing past the limit is cut back to it, the caret kept where the typing stopped.
void TMemoInProperty::TextChanged()
{
    if (writing)
        return;
    if (maxLength > 0 && toPlainText().size() > maxLength) {
        QTextCursor cursor = textCursor();
        // With a limit of 5, a letter typed at the end of "abcde" leaves the caret at 6, and it is
        // brought back to 5.
        const int caret = std::min(cursor.position(), maxLength);
        writing = true;
        setPlainText(toPlainText().left(maxLength));
        writing = false;
        cursor = textCursor();
        cursor.setPosition(caret);
        setTextCursor(cursor);
    }
    if (OnChange)
        OnChange(this);
}

void TAngleEditInProperty::FocusNextControl()
{
    HandTabToTree(OwnerProperty, false);
}

void TAngleEditInProperty::TabPressed(bool Back)
{
    if (Back || Precision() == apDegrees || !MinutesEdit())
        HandTabToTree(OwnerProperty, Back);
    else
        MinutesEdit()->setFocus(Qt::TabFocusReason);
}
