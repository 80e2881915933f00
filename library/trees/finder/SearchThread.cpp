/*
 * Searches from the likeliest folders outward to whole volumes. SearchMask lists one folder's
 * matches and records the folder, SearchTree descends and uses that record to avoid listing a
 * folder twice, and SearchDrives starts a tree walk on the volumes of one kind. Hits and progress
 * pass through the control's RunOnUi, which blocks, so the search runs no faster than the dialog
 * takes them. Loops and recursion poll the control, which is how a pause or stop takes effect.
 */
#include "library/trees/finder/SearchThread.h"

#include "library/trees/finder/FileNameSpelling.h"
#include "library/trees/finder/FindFileForm.h"
#include "library/trees/finder/SearchControl.h"

#include <QDirIterator>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// Uses lstat, so a symbolic link is judged by itself and not by its target. The device is written
// only on success.
bool DeviceOf(const QString &path, dev_t &device)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    device = status.st_dev;
    return true;
}

QString FolderKey(const QString &folder)
{
    return folder.toCaseFolded();
}

} // namespace

TSearchThread::TSearchThread(TFindFileForm &form, std::shared_ptr<TSearchControl> control, TSearchPlan plan)
    : form(&form), control(std::move(control)), plan(std::move(plan))
{
}

void TSearchThread::run()
{
    if (!plan.FilePath.isEmpty())
        SearchMask(plan.FilePath);
    // The required file's folder may also be a recent one; it has just been searched, so it is
    // skipped here.
    for (const QString &folder : plan.RecentFolders)
        if (folder.compare(plan.FilePath, Qt::CaseInsensitive) != 0)
            SearchMask(folder);
    for (const TSearchVolume &volume : plan.Volumes) {
        if (volume.Kind != TVolumeKind::Fixed || volume.Root == plan.DriveRoot)
            continue;
        // With RelPath "maps/old/" and a volume at "/mnt/b/", this tries "/mnt/b/maps/old/" before
        // any full walk.
        const QString folder = volume.Root + plan.RelPath;
        if (InRecentFolders(folder))
            continue;
        ShowSearchFolder(folder);
        SearchMask(folder);
    }
    // The required file's own volume is walked first; SearchDrives later leaves it out.
    dev_t device = 0;
    if (!plan.DriveRoot.isEmpty() && DeviceOf(plan.DriveRoot, device))
        SearchTree(plan.DriveRoot, device);
    SearchDrives(TVolumeKind::Fixed);
    for (const TSearchVolume &volume : plan.Volumes) {
        if (volume.Kind != TVolumeKind::Network)
            continue;
        ShowSearchFolder(volume.Root + plan.RelPath);
        SearchMask(volume.Root + plan.RelPath);
    }
    SearchDrives(TVolumeKind::Network);
    SearchDrives(TVolumeKind::Optical);
    SearchDrives(TVolumeKind::Ram);
    TFindFileForm *dialog = form;
    control->RunOnUi(dialog, [dialog] { dialog->ShowFoundCount(); });
}

bool TSearchThread::InRecentFolders(const QString &folder) const
{
    for (const QString &recent : plan.RecentFolders)
        if (recent.compare(folder, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TSearchThread::IsFolderSearched(const QString &folder) const
{
    // A stop also counts as searched, so that a stopped walk starts no further mask search.
    return control->Stopped() || InRecentFolders(folder) || searchedFolders.count(FolderKey(folder)) != 0;
}

void TSearchThread::ShowSearchFolder(const QString &folder)
{
    // The lambda takes copies instead of this, since RunOnUi can return on a stop while the queued
    // call still exists.
    TFindFileForm *dialog = form;
    control->RunOnUi(dialog, [dialog, folder] { dialog->ShowSearchFolder(folder); });
}

void TSearchThread::AddFoundFile(const TFoundFile &file)
{
    TFindFileForm *dialog = form;
    control->RunOnUi(dialog, [dialog, file] { dialog->AddFoundFile(file); });
}

void TSearchThread::SearchMask(const QString &folder)
{
    if (!control->Proceed())
        return;
    const QString onDisk = SpellAsOnDisk(folder);
    // Recorded before the listing starts and in the on-disk spelling, case-folded, so that a later
    // tree walk finds the folder under the same key.
    searchedFolders.insert(FolderKey(onDisk));
    QDirIterator entries(onDisk, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext() && control->Proceed()) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        if (!MatchesMask(info.fileName(), plan.Mask))
            continue;
        AddFoundFile({info.fileName(), onDisk, info.isFile() ? info.size() : 0, info.lastModified()});
    }
}

void TSearchThread::SearchTree(const QString &folder, dev_t device)
{
    if (!control->Proceed())
        return;
    ShowSearchFolder(folder);
    // Only the listing is skipped for a folder already searched; its subfolders are still walked
    // below.
    if (!IsFolderSearched(folder))
        SearchMask(folder);
    // Dot folders are hidden and left out; symbolic links are not followed.
    QDirIterator subfolders(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    while (subfolders.hasNext() && control->Proceed()) {
        const QString subfolder = subfolders.next();
        dev_t subDevice = 0;
        // A subfolder on another device is a mount point. It is left to the walk of its own
        // volume, if that is in the plan, and a subfolder that cannot be examined is passed over.
        if (DeviceOf(subfolder, subDevice) && subDevice == device)
            SearchTree(subfolder + u'/', device);
    }
}

void TSearchThread::SearchDrives(TVolumeKind kind)
{
    for (const TSearchVolume &volume : plan.Volumes) {
        if (control->Stopped())
            return;
        dev_t device = 0;
        if (volume.Kind == kind && volume.Root != plan.DriveRoot && DeviceOf(volume.Root, device))
            SearchTree(volume.Root, device);
    }
}
