/*
 * Shows the file dialog that a TOpenDialog's fields describe and reports whether files were
 * chosen. Execute calls the runner installed by a FileDialogRunnerScope or, when there is none,
 * RunDesktopDialog, which copies the fields into a QFileDialog and the chosen paths back. The
 * runner is shared by the whole process, and each scope restores the one before it, so scopes must
 * end in reverse order.
 */
#include "platform/ui/FileDialogs.h"

#include <QDir>
#include "platform/ui/WindowCentering.h"

#include <QFileDialog>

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
    // A file to be saved need not exist yet, so the options are not asked for the save kinds.
    if (IsSaveKind(dialog.Kind()))
        return QFileDialog::AnyFile;
    if (dialog.Options & ofAllowMultiSelect)
        return QFileDialog::ExistingFiles;
    return dialog.Options & ofFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

QString StartPath(const TOpenDialog &dialog)
{
    if (dialog.InitialDir.isEmpty())
        return dialog.FileName;
    // An absolute FileName comes back unchanged, without InitialDir in front.
    return QDir(dialog.InitialDir).filePath(dialog.FileName);
}

// The desktop's own dialog, set up from the platform dialog's fields.
bool RunDesktopDialog(TOpenDialog &dialog)
{
    QFileDialog desktop(dialog.Owner(), dialog.Title);
    desktop.setAcceptMode(IsSaveKind(dialog.Kind()) ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    desktop.setFileMode(FileModeOf(dialog));
    desktop.setDefaultSuffix(dialog.DefaultExt);
    desktop.setOption(QFileDialog::DontConfirmOverwrite, !(dialog.Options & ofOverwritePrompt));
    const QStringList filters = DialogFilterToNameFilters(dialog.Filter);
    if (!filters.isEmpty()) {
        desktop.setNameFilters(filters);
        // FilterIndex counts from 1, and 0 or less is taken as 1: a value of 2 selects filters[1].
        // A value past the end selects nothing.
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
    desktop.adjustSize();
    CenterWindow(desktop);
    // On cancel FileName keeps its value, while Files stays empty from Execute.
    if (desktop.exec() != QDialog::Accepted)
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
    // Cleared first, so that a cancelled run does not leave the files of an earlier one.
    Files.clear();
    const FileDialogRunner &runner = InstalledRunner();
    return runner ? runner(*this) : RunDesktopDialog(*this);
}

TOpenDialogClass OpenDialogClass(TFileDialogKind kind)
{
    return [kind](QWidget *owner) { return std::make_unique<TOpenDialog>(owner, kind); };
}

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
    // Reads pairs of description and masks: "Images|*.bmp;*.png|All|*" gives "Images (*.bmp
    // *.png)" and "All (*)". A last part without a partner is dropped, so an empty filter gives an
    // empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        result.append(QStringLiteral("%1 (%2)").arg(parts[i], masks));
    }
    return result;
}
