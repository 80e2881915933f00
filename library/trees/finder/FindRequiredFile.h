#pragma once

#include "library/core/files/FileManagerHooks.h"

#include <QString>
#include <functional>

class TFindFileForm;

// The finder's own entry; the core's FindRequiredFile (of the same arguments, in the global
// namespace) reaches it through the hook that the finder's start-up installs.
namespace FileFinder {

// The full name of an existing required file. A name without wildcards that exists is
// returned at once, spelled as on disk. Otherwise the missing-file dialog searches for it
// while the user waits, picks a hit or browses; the found file's folder becomes the first
// recent folder. An empty name asks with the open dialog (title ChooseTitle). Cancelling
// raises EFileFindException.
QString FindRequiredFile(const QString &FileName, const QString &DefaultExt, const QString &Filter,
                         const QString &NotFoundTitle, const QString &ChooseTitle);

} // namespace FileFinder

// Raises EFileFindException: "Требуемое имя файла не задано" for an empty name, else
// "Требуемый файл "%s" не найден".
[[noreturn]] void RaiseFileNotFound(const QString &FileName);

// How the dialog is shown: by default modally; tests drive it instead. Gives the modal result.
using TFindFileDialogRunner = std::function<int(TFindFileForm &Form)>;
class FindFileDialogRunnerScope
{
public:
    explicit FindFileDialogRunnerScope(TFindFileDialogRunner runner);
    ~FindFileDialogRunnerScope();
    FindFileDialogRunnerScope(const FindFileDialogRunnerScope &) = delete;
    FindFileDialogRunnerScope &operator=(const FindFileDialogRunnerScope &) = delete;

private:
    TFindFileDialogRunner previous;
};

// The finder unit's start-up: an empty recent-folder list, and the finder installed as the
// file manager's way to find a required file. Its finalization empties the list again.
void InitializeFileFinder();
void FinalizeFileFinder();
