/*
 * Keeps one process-wide list behind Folders(), which the other functions share without a lock.
 * Remembering and looking up both add a missing trailing slash first, so "/data" and "/DATA/" meet
 * as the same entry.
 */
#include "library/trees/finder/RecentFolders.h"

namespace {

QStringList &Folders()
{
    static QStringList folders;
    return folders;
}

qsizetype IndexOfFolder(const QString &folder)
{
    const QStringList &folders = Folders();
    for (qsizetype index = 0; index < folders.size(); ++index)
        if (folders[index].compare(folder, Qt::CaseInsensitive) == 0)
            return index;
    return -1;
}

} // namespace

const QStringList &RecentFolders()
{
    return Folders();
}

void RememberRecentFolder(const QString &Folder)
{
    // This copy is made before the list changes, so Folder may itself refer to an entry of the
    // list.
    const QString folder = Folder.endsWith(u'/') ? Folder : Folder + u'/';
    if (const qsizetype index = IndexOfFolder(folder); index >= 0)
        Folders().removeAt(index);
    Folders().prepend(folder);
    while (Folders().size() > MaxRecentFolders)
        Folders().removeLast();
}

bool IsRecentFolder(const QString &Folder)
{
    return IndexOfFolder(Folder.endsWith(u'/') ? Folder : Folder + u'/') >= 0;
}

void ClearRecentFolders()
{
    Folders().clear();
}
