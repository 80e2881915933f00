/*
 * Turns a required file name into the full name of a file, asking the user when it has to. An
 * empty name goes to the open dialog and an existing plain name is returned directly; the rest go
 * to the search dialog with a plan made from the name's parts, the recent folders and the volumes.
 * Cancelling either dialog ends in RaiseFileNotFound. The dialog runner and the core hook are
 * global state, replaced by the scope class and the start-up functions.
 */
#include "library/trees/finder/FindRequiredFile.h"

#include "library/core/files/FileNames.h"
#include "library/trees/finder/FileNameSpelling.h"
#include "library/trees/finder/FindFileForm.h"
#include "library/trees/finder/RecentFolders.h"
#include "library/trees/finder/RequiredFileName.h"
#include "library/trees/finder/SearchVolumes.h"
#include "platform/ui/forms/FileDialogs.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QFileInfo>

namespace {

// Returned by reference so that the scope class can swap it in place. An empty runner means the
// dialog is shown modally.
TFindFileDialogRunner &DialogRunner()
{
    static TFindFileDialogRunner runner;
    return runner;
}

QString BareExtension(const QString &extension)
{
    return extension.startsWith(u'.') ? extension.mid(1) : extension;
}

QString AskForName(const QString &DefaultExt, const QString &Filter, const QString &ChooseTitle)
{
    TOpenDialog dialog(nullptr, TFileDialogKind::Open);
    dialog.Filter = Filter;
    dialog.DefaultExt = BareExtension(DefaultExt);
    dialog.Title = ChooseTitle;
    // RaiseFileNotFound does not return, so the code below runs only after a file was picked.
    if (!dialog.Execute())
        RaiseFileNotFound(QString());
    return ExpandFileName(dialog.FileName);
}

TSearchPlan PlanFor(const TRequiredFile &file)
{
    TSearchPlan plan;
    plan.Mask = file.Name;
    plan.FilePath = file.Folder;
    plan.RecentFolders = RecentFolders();
    plan.Volumes = SearchVolumeProvider()();
    plan.RelPath = file.RelativeFolder;
    // When the folder lies on a listed volume, the relative path is worked out again from that
    // volume's root; otherwise the one from the split name stays and DriveRoot is left unset.
    if (const TSearchVolume *drive = VolumeOfFolder(plan.Volumes, file.Folder)) {
        plan.DriveRoot = drive->Root;
        plan.RelPath = FolderBelowRoot(file.Folder, drive->Root);
    }
    return plan;
}

QString SearchWithDialog(const QString &FileName, const QString &shownName, const TRequiredFile &file,
                         const QString &DefaultExt, const QString &Filter, const QString &NotFoundTitle,
                         const QString &ChooseTitle)
{
    TFindFileForm form;
    form.ShowRequiredName(shownName);
    form.FileName = file.Name;
    form.FilePath = file.Folder;
    form.DefaultExt = DefaultExt;
    form.Filter = Filter;
    form.NotFoundTitle = NotFoundTitle;
    form.ChooseTitle = ChooseTitle;
    // Only creates the worker; the search begins when the runner or ShowModal shows the form.
    form.PrepareSearch(PlanFor(file));
    const int result = DialogRunner() ? DialogRunner()(form) : form.ShowModal();
    // The error quotes the name as the caller gave it, not the expanded one shown in the dialog.
    if (result != mrOk)
        RaiseFileNotFound(FileName);
    const QString found = ExpandFileName(form.ChosenName());
    RememberRecentFolder(QFileInfo(found).absolutePath());
    return found;
}

} // namespace

void RaiseFileNotFound(const QString &FileName)
{
    if (FileName.isEmpty())
        throw EFileFindException(QStringLiteral("Требуемое имя файла не задано"));
    throw EFileFindException(QStringLiteral("Требуемый файл \"%1\" не найден").arg(FileName));
}

QString FileFinder::FindRequiredFile(const QString &FileName, const QString &DefaultExt, const QString &Filter,
                                     const QString &NotFoundTitle, const QString &ChooseTitle)
{
    if (FileName.isEmpty())
        return AskForName(DefaultExt, Filter, ChooseTitle);
    const TRequiredFile file = SplitRequiredFile(FileName);
    // A name in Windows form is shown unchanged and skips the existence check, so it always leads
    // to the dialog.
    const QString fullName = file.WindowsForm ? FileName : file.Folder + file.Name;
    // isFile is false for a folder, so a folder of the required name does not satisfy the request.
    if (!file.WindowsForm && !HasWildcards(fullName) && QFileInfo(fullName).isFile())
        return fullName;
    return SearchWithDialog(FileName, fullName, file, DefaultExt, Filter, NotFoundTitle, ChooseTitle);
}

// Keeps the replaced runner and puts it back on destruction, so nested scopes have to end in
// reverse order: after an inner scope ends, the outer one's runner is in force again.
FindFileDialogRunnerScope::FindFileDialogRunnerScope(TFindFileDialogRunner runner)
    : previous(std::exchange(DialogRunner(), std::move(runner)))
{
}

FindFileDialogRunnerScope::~FindFileDialogRunnerScope()
{
    DialogRunner() = std::move(previous);
}

void InitializeFileFinder()
{
    ClearRecentFolders();
    // The core hook names the titles Title (the open dialog's) and Caption (the not-found one).
    FindRequiredFileHook = [](const QString &FileName, const QString &DefaultExt, const QString &Filter,
                              const QString &Title, const QString &Caption) {
        // The two titles change places here: Caption is passed as NotFoundTitle and Title as
        // ChooseTitle. Both are strings, so the compiler would not notice a mix-up.
        return FileFinder::FindRequiredFile(FileName, DefaultExt, Filter, Caption, Title);
    };
}

void FinalizeFileFinder()
{
    FindRequiredFileHook = nullptr;
    ClearRecentFolders();
}
