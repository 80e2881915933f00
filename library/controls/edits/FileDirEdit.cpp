/*
 * Adds a dialog button to a complex edit and lets it take a file dropped on it. A button click
 * ends in ExecuteDialog, which does nothing unless a descendant overrides it. A drop that holds a
 * local file goes to AddDroppedFile and then to OnDropFiles, while other drops are left to the
 * base edit.
 */
#include "library/controls/edits/FileDirEdit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// The first local file of a drop, or an empty string.
QString FirstDroppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    // Links to anything but local files are passed over, so a web link followed by a file still
    // yields the file.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return QString();
}

} // namespace

TCustomFileDirEdit::TCustomFileDirEdit(QWidget *parent) : TCustomComplexEdit(parent)
{
    WriteTextByProgram(QString());
    SetButtonShow(true);
    SetButtonHint(DefaultButtonHint());
    // Setting the hint may have created the button, which starts hidden; this call places and
    // shows it.
    LayoutButtons();
}

QString TCustomFileDirEdit::DefaultButtonHint()
{
    return QStringLiteral("Выбрать файл в диалоге");
}

void TCustomFileDirEdit::SetAcceptFiles(bool value)
{
    acceptFiles = value;
    // Turning the option off leaves the widget's drops on, so the base edit can still receive
    // dropped text.
    if (value)
        setAcceptDrops(true);
}

void TCustomFileDirEdit::ButtonClick()
{
    ExecuteDialog();
}

void TCustomFileDirEdit::ExecuteDialog()
{
}

void TCustomFileDirEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptFiles && !FirstDroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else if (IsMasked())
        event->ignore(); // dropped text would pass the mask by
    else
        TCustomComplexEdit::dragEnterEvent(event);
}

void TCustomFileDirEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptFiles && !FirstDroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        TCustomComplexEdit::dragMoveEvent(event);
}

// Only the first of several dropped files is taken, with its whole name however long.
void TCustomFileDirEdit::dropEvent(QDropEvent *event)
{
    const QString fileName = acceptFiles ? FirstDroppedFile(event->mimeData()) : QString();
    if (fileName.isEmpty()) {
        TCustomComplexEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    AddDroppedFile(fileName);
    if (OnDropFiles)
        OnDropFiles(this);
}
