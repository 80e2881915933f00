#pragma once

#include "library/trees/finder/SearchVolumes.h"

#include <QDateTime>
#include <QStringList>
#include <QThread>

#include <memory>
#include <set>
#include <sys/types.h>

class TSearchControl;
class TFindFileForm;

// One hit of the search: a file or folder whose name matches the mask.
struct TFoundFile
{
    QString Name;
    QString Folder; // with a trailing "/"
    qint64 Bytes = 0;
    QDateTime Modified;
};

// What the worker searches, copied when the search is set up so that it never reads the
// dialog: the mask, the required file's folder (empty when it has none here), its folder
// relative to its volume, the volume's root (empty when none), the recent folders and the
// volumes.
struct TSearchPlan
{
    QString Mask;
    QString FilePath;
    QString RelPath;
    QString DriveRoot;
    QStringList RecentFolders;
    TSearchVolumes Volumes;
};

// The finder's worker: searches the required file's folder, the recent folders and the same
// relative folder on the other volumes by the mask, then walks the plan's folders and volumes and hands every hit to the dialog
// on the UI thread, waiting until it is listed. Tree walks follow no symbolic links, stay on
// their volume and skip dot folders.
class TSearchThread : public QThread
{
    Q_OBJECT
public:
    TSearchThread(TFindFileForm &form, std::shared_ptr<TSearchControl> control, TSearchPlan plan);

protected:
    void run() override;

private:
    void SearchMask(const QString &folder);
    void SearchTree(const QString &folder, dev_t device);
    void SearchDrives(TVolumeKind kind);
    // A folder already searched by its mask in this run, or a recent one, is not searched
    // again by a tree walk.
    bool IsFolderSearched(const QString &folder) const;
    bool InRecentFolders(const QString &folder) const;
    void ShowSearchFolder(const QString &folder);
    void AddFoundFile(const TFoundFile &file);

    TFindFileForm *form;
    std::shared_ptr<TSearchControl> control;
    TSearchPlan plan;
    std::set<QString> searchedFolders; // case-folded
};
