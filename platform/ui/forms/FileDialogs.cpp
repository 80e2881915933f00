/*
 * Runs open and save dialogs described by a TOpenDialog. Execute hands the dialog to the installed
 * runner, or else builds a QFileDialog from its fields, shows it and writes the chosen names back.
 * A dialog with an extra pane has that pane placed inside the Qt dialog for the showing, with its
 * handlers called as the selection and filter change. The installed runner is shared by all
 * dialogs, and scopes swap it in and out.
 */
#include "platform/ui/forms/FileDialogs.h"

#include <QDir>
#include "platform/ui/forms/WindowCentering.h"

#include <QFileDialog>
#include <QGridLayout>

namespace {

FileDialogRunner &InstalledRunner()
{
    static FileDialogRunner runner;
    return runner;
}

bool IsSaveKind(TFileDialogKind kind)
{
    return kind == TFileDialogKind::Save || kind == TFileDialogKind::SavePicture;
}

QFileDialog::FileMode FileModeOf(const TOpenDialog &dialog)
{
    // Saving ignores the multi-select and must-exist options, since the name may be a new one.
    if (IsSaveKind(dialog.Kind()))
        return QFileDialog::AnyFile;
    // Multi-select wins over ofFileMustExist; ExistingFiles asks for existing names anyway.
    if (dialog.Options & ofAllowMultiSelect)
        return QFileDialog::ExistingFiles;
    return dialog.Options & ofFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

QString StartPath(const TOpenDialog &dialog)
{
    if (dialog.InitialDir.isEmpty())
        return dialog.FileName;
    // An absolute FileName is kept as it is; a relative one is placed under InitialDir.
    return QDir(dialog.InitialDir).filePath(dialog.FileName);
}

} // namespace

// Tells the platform dialog which desktop dialog shows it, for as long as it is shown.
class TDialogWindowScope
{
public:
    // The class stands outside the unnamed namespaces because the friend declaration in
    // TOpenDialog names it at global scope.
    TDialogWindowScope(TOpenDialog &dialog, QFileDialog &window) : dialog(dialog)
    {
        dialog.window = &window;
    }
    ~TDialogWindowScope() { dialog.window = nullptr; }
    TDialogWindowScope(const TDialogWindowScope &) = delete;
    TDialogWindowScope &operator=(const TDialogWindowScope &) = delete;

private:
    TOpenDialog &dialog;
};

namespace {

// Puts the pane to the right of the desktop dialog's controls and routes its events to the
// dialog's handlers. Qt's own dialog is needed: a native one has no layout to extend.
void AttachExtraPane(TOpenDialog &dialog, QFileDialog &desktop, QWidget &pane)
{
    // Must come before the layout is read below.
    desktop.setOption(QFileDialog::DontUseNativeDialog, true);
    // Columns count from 0, so columnCount() is the first free one: with three columns the pane
    // goes to column 3, spanning all rows.
    if (auto *grid = qobject_cast<QGridLayout *>(desktop.layout()))
        grid->addWidget(&pane, 0, grid->columnCount(), grid->rowCount(), 1);
    // A pane that was in an earlier dialog comes back hidden.
    pane.show();
    // The Qt dialog is the context object, so the connection ends with it.
    QObject::connect(&desktop, &QFileDialog::currentChanged, &desktop,
                     [&dialog](const QString &path) { dialog.DoSelectionChange(path); });
    QObject::connect(&desktop, &QFileDialog::filterSelected, &desktop,
                     [&dialog, &desktop](const QString &filter) {
                         // Back to counting from 1: the first filter gives 1, and a text not in
                         // the list gives -1 + 1 = 0. Set before DoTypeChange, which reads it.
                         dialog.FilterIndex = int(desktop.nameFilters().indexOf(filter)) + 1;
                         dialog.DoTypeChange();
                     });
}

// The desktop's own dialog, set up from the platform dialog's fields.
bool RunDesktopDialog(TOpenDialog &dialog)
{
    QFileDialog desktop(dialog.Owner(), dialog.Title);
    // Declared after the Qt dialog and so destroyed before it: Window() is back to nullptr by the
    // time the dialog goes.
    TDialogWindowScope windowScope(dialog, desktop);
    // With ofOldStyleDialog the pane isn't even asked for, and DoShow and DoClose are skipped with
    // it.
    QWidget *pane = dialog.Options & ofOldStyleDialog ? nullptr : dialog.ExtraPane();
    if (pane)
        AttachExtraPane(dialog, desktop, *pane);
    desktop.setAcceptMode(IsSaveKind(dialog.Kind()) ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    desktop.setFileMode(FileModeOf(dialog));
    desktop.setDefaultSuffix(dialog.DefaultExt);
    // The two options are opposites: Qt asks before overwriting unless told not to.
    desktop.setOption(QFileDialog::DontConfirmOverwrite, !(dialog.Options & ofOverwritePrompt));
    const QStringList filters = DialogFilterToNameFilters(dialog.Filter);
    if (!filters.isEmpty()) {
        desktop.setNameFilters(filters);
        // FilterIndex 0 and 1 both give entry 0. With two filters, 3 gives 2, which fails the
        // check below and leaves the dialog's own choice.
        const int index = std::max(dialog.FilterIndex, 1) - 1;
        if (index < filters.size())
            desktop.selectNameFilter(filters[index]);
    }
    const QString start = StartPath(dialog);
    if (!start.isEmpty())
        desktop.selectFile(start);
    if (!dialog.InitialDir.isEmpty())
        desktop.setDirectory(dialog.InitialDir);
    ModalOwnerScope owner;
    // Sized before centring, so that the centring works on the size with the pane included.
    desktop.adjustSize();
    CenterWindow(desktop);
    if (pane)
        dialog.DoShow();
    const bool accepted = desktop.exec() == QDialog::Accepted;
    // Runs after OK and Cancel alike, while the pane is still in the dialog and Window() still
    // answers.
    if (pane) {
        dialog.DoClose();
        // The pane outlives the desktop dialog.
        pane->setParent(nullptr);
    }
    // On Cancel, FileName keeps its starting value and Files stays empty.
    if (!accepted)
        return false;
    dialog.Files = desktop.selectedFiles();
    dialog.FileName = dialog.Files.value(0);
    return !dialog.Files.isEmpty();
}

} // namespace

TOpenDialog::TOpenDialog(QWidget *owner, TFileDialogKind kind) : owner(owner), kind(kind)
{
}

bool TOpenDialog::Execute()
{
    // Names from an earlier run must not survive a cancelled one.
    Files.clear();
    const FileDialogRunner &runner = InstalledRunner();
    return runner ? runner(*this) : RunDesktopDialog(*this);
}

TOpenDialogClass OpenDialogClass(TFileDialogKind kind)
{
    return [kind](QWidget *owner) { return std::make_unique<TOpenDialog>(owner, kind); };
}

// Keeps the runner that was installed so the destructor can put it back; scopes must therefore end
// in the reverse order of their creation. An empty runner brings the desktop dialog back for the
// scope's life.
FileDialogRunnerScope::FileDialogRunnerScope(FileDialogRunner runner)
    : previous(std::exchange(InstalledRunner(), std::move(runner)))
{
}

FileDialogRunnerScope::~FileDialogRunnerScope()
{
    InstalledRunner() = std::move(previous);
}

QStringList DialogFilterToNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Takes the parts in pairs and drops a last description without masks: "Text|*.txt;*.log|All"
    // gives just "Text (*.txt *.log)". An empty filter splits into one part and gives an empty
    // list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The two-argument arg fills both places in one pass, so a "%2" inside a description stays
        // as text.
        result.append(QStringLiteral("%1 (%2)").arg(parts[i], masks));
    }
    return result;
}
