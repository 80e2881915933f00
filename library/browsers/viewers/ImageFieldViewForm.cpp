/*
 * Shows the picture held in one field in a scrolling window, with commands to load, save, print,
 * cut, copy, paste and delete it. Show, Detach and dataset changes lead to LoadImage, which
 * decodes the field into picture and refreshes the label, size, status line and actions. Commands
 * that edit write to the field and leave picture alone; the data source's change event brings the
 * new content back. They leave the record in edit, to be posted or cancelled from the navigator.
 * Most handlers use field unchecked and rely on UpdateActions having disabled them.
 */
#include "library/browsers/viewers/ImageFieldViewForm.h"

#include "library/browsers/viewers/ViewerFiles.h"
#include "library/browsers/viewers/ViewerTexts.h"
#include "platform/ui/forms/FileDialogs.h"
#include "platform/ui/forms/MessageDlg.h"
#include "platform/ui/graphics/GraphicBlob.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the window is closed and deleted, so the next Show makes a new one.
QPointer<TImageFieldViewForm> instance;

const QString pictureFilter = QStringLiteral("Рисунки Windows (*.BMP)|*.BMP");
// Runs parallel to the captions below. A scale number from 1 to 5 is the index plus one, so 3
// means View_1_1 and "1:1".
const char *const scaleActions[] = {"View_4_1", "View_2_1", "View_1_1", "View_1_2", "View_1_4"};
const char *const scaleCaptions[] = {"4:1", "2:1", "1:1", "1:2", "1:4"};

}

TImageFieldViewForm::TImageFieldViewForm(QWidget *parent)
    : TFieldViewForm(parent), toolbarPanel(new TViewerBarPanel(this)), scrollBox(new QScrollArea(this)),
      image(new QLabel), labelEmpty(new QLabel(QStringLiteral("Запись пустая")))
{
    setObjectName(QStringLiteral("ImageFieldViewForm"));
    setMinimumSize(248, 98);
    toolbarPanel->setObjectName(QStringLiteral("ToolbarPanel"));
    scrollBox->setObjectName(QStringLiteral("ScrollBox"));
    image->setObjectName(QStringLiteral("Image"));
    // The pixmap is stretched to the label's size, so ApplyScale zooms by resizing the label and
    // leaves the pixmap as it is.
    image->setScaledContents(true);
    labelEmpty->setObjectName(QStringLiteral("LabelEmpty"));
    QFont bold = labelEmpty->font();
    bold.setBold(true);
    labelEmpty->setFont(bold);
    auto *view = new QWidget;
    auto *viewLayout = new QVBoxLayout(view);
    viewLayout->setContentsMargins(2, 2, 2, 2);
    viewLayout->addWidget(labelEmpty, 0, Qt::AlignLeft | Qt::AlignTop);
    viewLayout->addWidget(image, 0, Qt::AlignLeft | Qt::AlignTop);
    // The stretch takes up spare height, which keeps the label and the picture at the top.
    viewLayout->addStretch(1);
    scrollBox->setWidget(view);
    scrollBox->setWidgetResizable(true);

    auto *toolBar1 = new QToolBar(toolbarPanel);
    toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *toolBar2 = new QToolBar(toolbarPanel);
    toolBar2->setObjectName(QStringLiteral("ToolBar2"));
    auto *panelLayout = new QHBoxLayout(toolbarPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(toolBar1);
    panelLayout->addWidget(toolBar2);
    panelLayout->addStretch(1);
    toolBar1->addWidget(navigator);

    AddAction(QStringLiteral("EditLoad"), QStringLiteral("Загрузить..."), Qt::Key_F3);
    AddAction(QStringLiteral("EditSave"), QStringLiteral("Сохранить как..."), Qt::Key_F2);
    AddAction(QStringLiteral("EditPrint"), QStringLiteral("Печать..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    AddAction(QStringLiteral("EditCut"), QStringLiteral("Вырезать"), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    AddAction(QStringLiteral("EditCopy"), QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    AddAction(QStringLiteral("EditPaste"), QStringLiteral("Вставить"), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    AddAction(QStringLiteral("EditDelete"), QStringLiteral("Удалить"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    AddAction(QStringLiteral("ViewAdjustWindow"), QStringLiteral("Подогнать под изображение"), Qt::Key_0, "View");
    auto *scales = new QActionGroup(this);
    auto *scaleMenu = new QMenu(QStringLiteral("Масштаб"), this);
    scaleMenu->setObjectName(QStringLiteral("ScaleMenu"));
    for (int tag = 1; tag <= 5; ++tag) {
        // The shortcut is the digit of the scale number: tag 3 gives the key 3 for 1:1. Key 0
        // belongs to ViewAdjustWindow.
        QAction *action = AddAction(QString::fromLatin1(scaleActions[tag - 1]), QString::fromLatin1(scaleCaptions[tag - 1]),
                                    QKeySequence(Qt::Key_0 + tag), "View");
        action->setData(tag);
        action->setCheckable(true);
        scales->addAction(action);
        scaleMenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, tag] { SetScale(tag); });
    }
    // The toolbars look actions up by name, so this has to follow the AddAction calls.
    for (const char *name : {"EditLoad", "EditSave", "EditPrint"})
        toolBar1->addAction(Action(QString::fromLatin1(name)));
    toolBar2->addAction(Action(QStringLiteral("ViewAdjustWindow")));
    for (const char *name : scaleActions)
        toolBar2->addAction(Action(QString::fromLatin1(name)));
    for (const char *name : {"EditCut", "EditCopy", "EditPaste", "EditDelete"})
        toolBar2->addAction(Action(QString::fromLatin1(name)));
    connect(Action(QStringLiteral("EditLoad")), &QAction::triggered, this, &TImageFieldViewForm::ButtonLoadClick);
    connect(Action(QStringLiteral("EditSave")), &QAction::triggered, this, &TImageFieldViewForm::ButtonSaveClick);
    connect(Action(QStringLiteral("EditPrint")), &QAction::triggered, this, &TImageFieldViewForm::ButtonPrintClick);
    connect(Action(QStringLiteral("EditCut")), &QAction::triggered, this, &TImageFieldViewForm::ButtonCutClick);
    connect(Action(QStringLiteral("EditCopy")), &QAction::triggered, this, &TImageFieldViewForm::ButtonCopyClick);
    connect(Action(QStringLiteral("EditPaste")), &QAction::triggered, this, &TImageFieldViewForm::ButtonPasteClick);
    connect(Action(QStringLiteral("EditDelete")), &QAction::triggered, this, &TImageFieldViewForm::ButtonClearClick);
    connect(Action(QStringLiteral("ViewAdjustWindow")), &QAction::triggered, this, &TImageFieldViewForm::AdjustWindow);
    BuildPopupMenu({QStringLiteral("EditLoad"), QStringLiteral("EditSave"), QStringLiteral("EditPrint"), QString(),
                    QStringLiteral("EditCut"), QStringLiteral("EditCopy"), QStringLiteral("EditPaste"),
                    QStringLiteral("EditDelete"), QString(), QStringLiteral("*"), QStringLiteral("ViewAdjustWindow")},
                   scaleMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbarPanel);
    layout->addWidget(scrollBox, 1);
    layout->addWidget(statusBar);
    // Puts the form into its empty state. It must come after the actions are made, because it ends
    // in UpdateActions, which uses them without a check.
    LoadImage();
    // The names refer to the object names given to the panel and the status bar; renaming either
    // one loses its stored visibility. They must be set before loaded().
    storage->SetStoredProps({QStringLiteral("ToolbarPanel.Visible"), QStringLiteral("StatusBar.Visible")});
    loaded();
}

TImageFieldViewForm::~TImageFieldViewForm()
{
    DoDestroy();
    // The data source belongs to the base class and outlives this part of the object. An event
    // raised while it is torn down would call hooks that no longer have an implementation.
    dataSource.OnDataChange = nullptr;
    dataSource.OnStateChange = nullptr;
}

TImageFieldViewForm *TImageFieldViewForm::Instance()
{
    return instance;
}

TImageFieldViewForm *TImageFieldViewForm::Show(TDataSet *dataSet, TField *newField, bool showNavigation)
{
    // A missing field or one of another type never opens a window; one already open is emptied
    // instead of showing the old picture.
    if (!newField || !IsImageViewerType(newField->DataType())) {
        if (instance)
            instance->Detach(newField);
        return nullptr;
    }
    if (!instance)
        instance = new TImageFieldViewForm();
    TImageFieldViewForm &form = *instance;
    // The field is set before the dataset, since attaching the dataset can raise a change event
    // that already reads it.
    form.field = newField;
    form.dataSource.SetDataSet(dataSet);
    // Loads explicitly, so a switch to another field of the same dataset shows up without
    // depending on an event.
    form.LoadImage();
    form.ShowNavigation(showNavigation);
    if (showNavigation) {
        // Undoes the fixed width that an earlier call without navigation may have left on the
        // shared window.
        form.navigator->setMinimumWidth(0);
        form.navigator->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        form.navigator->setFixedWidth(72);
    }
    form.ShowForField(newField->DisplayName());
    form.UpdateActions();
    return &form;
}

void TImageFieldViewForm::Detach(TField *newField)
{
    // With no dataset HasField is false, so LoadImage shows the empty state even if newField is
    // set. The field is assigned afterwards because detaching can raise the event that resets it.
    dataSource.SetDataSet(nullptr);
    field = newField;
    LoadImage();
}

bool TImageFieldViewForm::AcceptsType(TFieldType type) const
{
    return IsImageViewerType(type);
}

void TImageFieldViewForm::DataChanged(TField *changed)
{
    // A null argument means that more than one field may have changed, for example on a move to
    // another record, so the picture is reloaded. A change to a different field is ignored.
    if (changed && changed != field)
        return;
    LoadImage();
}

// Gives the raw stored bytes, including a header if there is one; ButtonSaveClick strips it.
QByteArray TImageFieldViewForm::FieldBytes() const
{
    return field ? field->Value().toByteArray() : QByteArray();
}

void TImageFieldViewForm::LoadImage()
{
    // Cleared first, so a null field or a closed dataset doesn't keep the previous record's
    // picture.
    picture = QImage();
    if (HasField() && !field->IsNull())
        picture = ReadGraphicBlob(FieldBytes());
    // The label depends on the decoded picture, so a value that yields no image is also shown as
    // empty.
    labelEmpty->setVisible(picture.isNull());
    image->setVisible(!picture.isNull());
    image->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    ApplyScale();
    UpdateStatus();
    UpdateActions();
}

void TImageFieldViewForm::SetScale(int value)
{
    // Out-of-range values are pulled to the nearest scale: 0 becomes 1 and 9 becomes 5.
    scale = std::clamp(value, 1, 5);
    ApplyScale();
    UpdateStatus();
    UpdateActions();
}

void TImageFieldViewForm::ApplyScale()
{
    // The size is worked out from the original picture each time, so repeated scale changes don't
    // add up.
    image->setFixedSize(ScaledImageSize(picture.size(), scale));
}

void TImageFieldViewForm::UpdateStatus()
{
    statusBar->SetSimpleText(ImageStatusText(picture.size(), field && field->ReadOnly()));
}

void TImageFieldViewForm::UpdateActions()
{
    const bool hasField = HasField();
    // HasField must be tested first, since it also rules out a null field pointer.
    const bool hasImage = hasField && !field->IsNull();
    const bool writable = FieldWritable();
    for (const char *name : {"EditSave", "EditPrint", "ViewAdjustWindow", "EditCopy"})
        Action(QString::fromLatin1(name))->setEnabled(hasImage);
    for (int tag = 1; tag <= 5; ++tag) {
        QAction *action = Action(QString::fromLatin1(scaleActions[tag - 1]));
        action->setEnabled(hasImage);
        // setChecked doesn't emit triggered, so marking the current scale doesn't call SetScale
        // again.
        action->setChecked(tag == scale);
    }
    Action(QStringLiteral("EditDelete"))->setEnabled(hasImage && writable);
    Action(QStringLiteral("EditCut"))->setEnabled(hasImage && writable);
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    // Paste depends on the clipboard as well; the base form calls UpdateActions whenever its
    // content changes.
    Action(QStringLiteral("EditPaste"))->setEnabled(hasField && clip && clip->hasImage() && writable);
    Action(QStringLiteral("EditLoad"))->setEnabled(hasField && writable);
}

void TImageFieldViewForm::AdjustWindow()
{
    const bool empty = !field || field->IsNull();
    // The 4 is the view's 2-pixel margin on both sides. A label of 300 by 200 with a 30-pixel
    // toolbar and a 20-pixel status bar gives a window of 304 by 254. The image size is the scaled
    // one, and the form's minimum of 248 by 98 still holds.
    int height = empty ? labelEmpty->sizeHint().height() + 6 : image->height() + 4;
    if (!toolbarPanel->isHidden())
        height += toolbarPanel->sizeHint().height();
    if (!statusBar->isHidden())
        height += statusBar->sizeHint().height();
    resize(image->width() + 4, height);
}

void TImageFieldViewForm::ButtonLoadClick()
{
    auto dialog = OpenDialogClass(TFileDialogKind::OpenPicture)(this);
    dialog->Filter = pictureFilter;
    dialog->DefaultExt = QStringLiteral("*.bmp");
    dialog->Options |= ofFileMustExist;
    if (!dialog->Execute())
        return;
    // The file is read before Edit, so the record isn't touched until its bytes are at hand. They
    // are stored as read, with no header added.
    const QByteArray bytes = ReadWholeFile(dialog->FileName);
    field->DataSet()->Edit();
    field->SetValue(bytes);
}

void TImageFieldViewForm::ButtonSaveClick()
{
    auto dialog = OpenDialogClass(TFileDialogKind::SavePicture)(this);
    dialog->Filter = pictureFilter;
    dialog->DefaultExt = QStringLiteral("*.bmp");
    dialog->Options |= ofOverwritePrompt;
    if (!dialog->Execute())
        return;
    // A stored header is no part of a picture file.
    WriteWholeFile(dialog->FileName, StripGraphicHeader(FieldBytes()));
}

void TImageFieldViewForm::ButtonPrintClick()
{
    if (!field || field->IsNull()) {
        MessageDlg(QStringLiteral("Поле пустое, печать невозможна"), mtError, mbOK);
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    // Prints the decoded picture; the scale chosen for the window plays no part.
    painter.drawImage(QPoint(0, 0), picture);
}

void TImageFieldViewForm::ButtonCutClick()
{
    field->DataSet()->Edit();
    // The picture must reach the clipboard before Clear, because the change that Clear causes
    // makes LoadImage reset it.
    QApplication::clipboard()->setImage(picture);
    field->Clear();
}

void TImageFieldViewForm::ButtonCopyClick()
{
    // Copies the picture at its original size, not as scaled on screen.
    QApplication::clipboard()->setImage(picture);
}

void TImageFieldViewForm::ButtonPasteClick()
{
    field->DataSet()->Edit();
    // The clipboard image is encoded into the field; the window shows it only after the change
    // event has decoded it again.
    field->SetValue(WriteGraphicBlob(QApplication::clipboard()->image()));
}

void TImageFieldViewForm::ButtonClearClick()
{
    field->DataSet()->Edit();
    field->Clear();
}
