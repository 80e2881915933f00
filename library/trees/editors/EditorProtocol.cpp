/*
 * Shared steps for editors placed over a cell: width, placement, settings, commit notification and
 * key forwarding. AttachEditor sets only one of the two callbacks, so DetachEditor has to run
 * before a switch of mode, or the earlier commit stays attached.
 */
#include "library/trees/editors/EditorProtocol.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

int EditorWidthIn(int Limit, int CellWidth)
{
    return Limit > 0 && Limit < CellWidth ? Limit : CellWidth;
}

int EditorWidthForText(const TCustomComplexEdit &Edit, const QString &Text, int Limit, int CellWidth)
{
    // With a limit of 60 and a text needing 90, a cell of 200 gives 90, while a cell of 80 cuts it
    // to 80.
    return std::min(std::max(EditorWidthIn(Limit, CellWidth), Edit.WidthForText(Text)), CellWidth);
}

void PlaceEditor(QWidget *Editor, QWidget *Parent, const QRect &Cell, int Width)
{
    // setParent hides the widget, so it is called only for a new parent and show has to follow.
    if (Editor->parentWidget() != Parent)
        Editor->setParent(Parent);
    Editor->setGeometry(Cell.left(), Cell.top(), Width, Cell.height());
    Editor->show();
    Editor->repaint();
}

void PrepareComplexEditor(TCustomComplexEdit *Edit, bool ModifyByUpDown)
{
    Edit->SetAutoSize(false);
    Edit->SetModifyByReturn(mbrEnableDialogEnter);
    if (ModifyByUpDown)
        Edit->SetModifyByUpDown(true);
}

void DetachEditor(TCustomComplexEdit *Edit)
{
    Edit->OnChange = nullptr;
    Edit->OnModify = nullptr;
}

void AttachEditor(TCustomComplexEdit *Edit, bool Interactive, const std::function<void()> &Commit)
{
    if (Interactive)
        Edit->OnChange = [Commit](QObject *) { Commit(); };
    else
        Edit->OnModify = [Commit](QObject *, TModifyReason) { Commit(); };
}

void ForwardKeyToEditor(QWidget *Editor, int &Key, const QString &Extra)
{
    if (!Editor || Editor->hasFocus())
        return;
    const bool digit = Key >= Qt::Key_0 && Key <= Qt::Key_9;
    if (!digit && !(Key > 0 && Key < 0x80 && Extra.contains(QChar(Key))))
        return;
    Editor->setFocus(Qt::OtherFocusReason);
    // The event is queued, so the editor handles the key after this function returns; Qt then
    // deletes the event.
    QCoreApplication::postEvent(Editor, new QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier, QString(QChar(Key))));
    Key = 0;
}
