/*
 * Shows the text of one memo-like field and writes each edit straight back to its dataset. Text
 * comes in through LoadText, run by Show, Detach and DataChanged, and goes out through MemoChange,
 * run by the memo's textChanged signal. Two flags keep the directions apart: loading silences
 * MemoChange while a field value is put into the editor, and updating silences DataChanged while
 * the editor's text is being stored. Both directions end in UpdateStatus and UpdateActions, so the
 * status bar and the commands follow the field.
 */
#include "library/browsers/viewers/MemoFieldViewForm.h"

#include "library/browsers/viewers/ViewerFiles.h"
#include "library/browsers/viewers/ViewerTexts.h"
#include "platform/ui/forms/FileDialogs.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the viewer is destroyed, so Instance then reports no viewer
// and Show builds a new one.
QPointer<TMemoFieldViewForm> instance;

const QString textFilter = QStringLiteral("Текстовые файлы (*.txt)|*.TXT|Все файлы (*.*)|*.*");

}

TMemoFieldViewForm::TMemoFieldViewForm(QWidget *parent)
    : TFieldViewForm(parent), toolBar(new TViewerToolBar(this)), memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("MemoFieldViewForm"));
    setMinimumSize(341, 200);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    memo->setObjectName(QStringLiteral("Memo"));
    // With this policy Qt passes a right click on to the parent form instead of opening the
    // editor's own menu.
    memo->setContextMenuPolicy(Qt::NoContextMenu);
    toolBar->addWidget(navigator);
    AddAction(QStringLiteral("EditLoad"), QStringLiteral("Загрузить..."), Qt::Key_F3);
    AddAction(QStringLiteral("EditSave"), QStringLiteral("Сохранить как..."), Qt::Key_F2);
    AddAction(QStringLiteral("EditPrint"), QStringLiteral("Печать..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    AddAction(QStringLiteral("EditCut"), QStringLiteral("Вырезать"), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    AddAction(QStringLiteral("EditCopy"), QStringLiteral("Копировать"), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    AddAction(QStringLiteral("EditPaste"), QStringLiteral("Вставить"), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    AddAction(QStringLiteral("EditDelete"), QStringLiteral("Удалить"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    AddAction(QStringLiteral("EditUndo"), QStringLiteral("Отменить"), QKeySequence(Qt::ALT | Qt::Key_Backspace));
    AddAction(QStringLiteral("EditSelectAll"), QStringLiteral("Выделить все"), QKeySequence(Qt::CTRL | Qt::Key_A));
    // Undo and select all get no button; they are reached by shortcut or through the popup menu.
    for (const char *name : {"EditLoad", "EditSave", "EditPrint", "EditCut", "EditCopy", "EditPaste", "EditDelete"})
        toolBar->addAction(Action(QString::fromLatin1(name)));
    connect(Action(QStringLiteral("EditLoad")), &QAction::triggered, this, &TMemoFieldViewForm::ButtonLoadClick);
    connect(Action(QStringLiteral("EditSave")), &QAction::triggered, this, &TMemoFieldViewForm::ButtonSaveClick);
    connect(Action(QStringLiteral("EditPrint")), &QAction::triggered, this, &TMemoFieldViewForm::ButtonPrintClick);
    connect(Action(QStringLiteral("EditCut")), &QAction::triggered, memo, &QPlainTextEdit::cut);
    connect(Action(QStringLiteral("EditCopy")), &QAction::triggered, memo, &QPlainTextEdit::copy);
    connect(Action(QStringLiteral("EditPaste")), &QAction::triggered, memo, &QPlainTextEdit::paste);
    // Works on a copy of the cursor, which still edits the memo's document; without a selection
    // nothing is removed.
    connect(Action(QStringLiteral("EditDelete")), &QAction::triggered, this, [this] { memo->textCursor().removeSelectedText(); });
    connect(Action(QStringLiteral("EditUndo")), &QAction::triggered, memo, &QPlainTextEdit::undo);
    connect(Action(QStringLiteral("EditSelectAll")), &QAction::triggered, memo, &QPlainTextEdit::selectAll);
    BuildPopupMenu({QStringLiteral("EditLoad"), QStringLiteral("EditSave"), QStringLiteral("EditPrint"), QString(),
                    QStringLiteral("EditCut"), QStringLiteral("EditCopy"), QStringLiteral("EditPaste"),
                    QStringLiteral("EditDelete"), QStringLiteral("EditSelectAll"), QStringLiteral("EditUndo")});
    connect(memo, &QPlainTextEdit::textChanged, this, &TMemoFieldViewForm::MemoChange);
    connect(memo, &QPlainTextEdit::selectionChanged, this, &TMemoFieldViewForm::UpdateActions);
    connect(memo, &QPlainTextEdit::undoAvailable, this, &TMemoFieldViewForm::UpdateActions);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(memo, 1);
    layout->addWidget(statusBar);
    // Must follow the AddAction calls, because LoadText ends in UpdateActions, which looks the
    // actions up by name. With no field yet, the memo starts empty and read-only.
    LoadText();
    storage->SetStoredProps({QStringLiteral("StatusBar.Visible")});
    loaded();
}

TMemoFieldViewForm::~TMemoFieldViewForm()
{
    // The data source is inherited and outlives this destructor's body, so its handlers are
    // cleared to keep it from calling into a half-destroyed viewer.
    DoDestroy();
    dataSource.OnDataChange = nullptr;
    dataSource.OnStateChange = nullptr;
}

TMemoFieldViewForm *TMemoFieldViewForm::Instance()
{
    return instance;
}

// Ignores the dataset argument and takes the dataset from the field. A null field or a type the
// memo cannot show empties an open viewer and returns null, and no viewer is created for it.
TMemoFieldViewForm *TMemoFieldViewForm::Show(TDataSet *, TField *newField, bool showNavigation)
{
    if (!newField || !IsMemoViewerType(newField->DataType())) {
        if (instance)
            instance->Detach();
        return nullptr;
    }
    if (!instance)
        instance = new TMemoFieldViewForm();
    TMemoFieldViewForm &form = *instance;
    // Set before the dataset, so that any notice raised by the switch is already compared with the
    // new field.
    form.field = newField;
    form.dataSource.SetDataSet(newField->DataSet());
    form.LoadText();
    form.ShowNavigation(showNavigation);
    // Seven buttons with navigation, three without, each a toolbar button wide.
    const int buttonWidth = form.toolBar->iconSize().width() + 8;
    // With 16-pixel icons a button counts as 24 pixels, which gives 168 with navigation and 72
    // without.
    form.navigator->setFixedWidth((showNavigation ? 7 : 3) * buttonWidth);
    form.memo->setEnabled(true);
    form.ShowForField(newField->DisplayName());
    form.UpdateActions();
    return &form;
}

// Leaves the window open but empty. The field must be null before LoadText, which then clears the
// memo instead of reading a value.
void TMemoFieldViewForm::Detach()
{
    dataSource.SetDataSet(nullptr);
    field = nullptr;
    LoadText();
    setWindowTitle(QString());
    memo->setEnabled(false);
}

bool TMemoFieldViewForm::AcceptsType(TFieldType type) const
{
    return IsMemoViewerType(type);
}

// A null argument counts as a change of the shown field too; a change of another field is ignored.
void TMemoFieldViewForm::DataChanged(TField *changed)
{
    if ((changed && changed != field) || updating)
        return;
    LoadText();
}

void TMemoFieldViewForm::LoadText()
{
    // setPlainText emits textChanged, and without this flag merely showing a record would put its
    // dataset into edit mode.
    loading = true;
    if (HasField()) {
        memo->setReadOnly(field->ReadOnly());
        // A value that cannot be read as text leaves the memo empty instead of stopping the
        // viewer.
        try {
            memo->setPlainText(MemoTextFromField(field->AsString()));
        } catch (const std::exception &) {
            memo->clear();
            memo->setReadOnly(true);
        }
    } else {
        memo->clear();
        memo->setReadOnly(true);
    }
    loading = false;
    UpdateStatus();
    UpdateActions();
}

void TMemoFieldViewForm::UpdateStatus()
{
    // Counts the text in its field form, where a line break is two characters: "ab" and "cd" on
    // two lines make 6.
    const int characters = int(MemoTextToField(memo->toPlainText()).size());
    statusBar->SetSimpleText(MemoStatusText(characters, !field || field->ReadOnly()));
}

void TMemoFieldViewForm::MemoChange()
{
    if (loading || !HasField())
        return;
    // Edit and the assignment may raise data-change notices; a reload in the middle would replace
    // what the user has just typed.
    updating = true;
    try {
        field->DataSet()->Edit();
        const QString text = memo->toPlainText();
        if (text.isEmpty())
            field->Clear();
        else
            field->SetAsString(MemoTextToField(text));
    } catch (...) {
        // The flag has to fall on failure as well, or every later data change would be ignored.
        updating = false;
        throw;
    }
    updating = false;
    UpdateStatus();
    UpdateActions();
}

// The first three flags narrow step by step: a non-NULL field, then some text in the memo, then a
// selection in it. Commands that change the text also need a writable field, while copying, saving
// and printing do not.
void TMemoFieldViewForm::UpdateActions()
{
    const bool hasText = HasField() && !field->IsNull();
    const bool notEmpty = hasText && !memo->toPlainText().isEmpty();
    const bool selection = notEmpty && memo->textCursor().hasSelection();
    const bool writable = FieldWritable();
    Action(QStringLiteral("EditSave"))->setEnabled(notEmpty);
    Action(QStringLiteral("EditPrint"))->setEnabled(notEmpty);
    Action(QStringLiteral("EditSelectAll"))->setEnabled(notEmpty);
    Action(QStringLiteral("EditDelete"))->setEnabled(selection && writable);
    Action(QStringLiteral("EditCut"))->setEnabled(selection && writable);
    Action(QStringLiteral("EditCopy"))->setEnabled(selection);
    Action(QStringLiteral("EditPaste"))->setEnabled(hasText && !QApplication::clipboard()->text().isEmpty() && writable);
    memo->setEnabled(hasText);
    memo->setReadOnly(!field || field->ReadOnly());
    Action(QStringLiteral("EditLoad"))->setEnabled(hasText && writable);
    Action(QStringLiteral("EditUndo"))->setEnabled(hasText && !memo->isReadOnly() && memo->document()->isUndoAvailable());
}

void TMemoFieldViewForm::ButtonLoadClick()
{
    auto dialog = OpenDialogClass(TFileDialogKind::Open)(this);
    dialog->Filter = textFilter;
    dialog->DefaultExt = QStringLiteral("*.txt");
    dialog->Options |= ofFileMustExist;
    if (!dialog->Execute())
        return;
    // The loading flag is down here, so the resulting textChanged runs MemoChange and the file's
    // text, read as UTF-8, goes into the field.
    memo->setPlainText(MemoTextFromField(QString::fromUtf8(ReadWholeFile(dialog->FileName))));
}

void TMemoFieldViewForm::ButtonSaveClick()
{
    auto dialog = OpenDialogClass(TFileDialogKind::Save)(this);
    dialog->Filter = textFilter;
    dialog->DefaultExt = QStringLiteral("*.txt");
    dialog->Options |= ofOverwritePrompt;
    if (!dialog->Execute())
        return;
    // The file gets the field's form of the text, with CR LF line breaks, encoded as UTF-8.
    WriteWholeFile(dialog->FileName, MemoTextToField(memo->toPlainText()).toUtf8());
}

void TMemoFieldViewForm::ButtonPrintClick()
{
    // Checked again although the action is disabled for an empty text, because this public method
    // can also be called directly.
    if (!field || field->IsNull() || memo->toPlainText().isEmpty()) {
        MessageDlg(QStringLiteral("Поле пустое, печать невозможна"), mtWarning, mbOK);
        return;
    }
    QPrinter printer;
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        memo->print(&printer);
}
