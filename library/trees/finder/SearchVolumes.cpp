/*
 * Turns the system's mount table into the list of volumes to search. MountedSearchVolumes asks
 * VolumeKindOf for each ready volume's kind, drops those without one and gives the roots a
 * trailing slash. VolumeOfFolder relies on that slash when it matches folders to roots.
 */
#include "library/trees/finder/SearchVolumes.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

bool IsOneOf(const QByteArray &type, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (type == name)
            return true;
    return false;
}

// Whether the block device behind a volume is removable, as the kernel reports it for the
// device or, for a partition, its disk.
bool IsRemovableDevice(const QByteArray &device)
{
    // Sources such as "tmpfs" or "server:/share" have no block device and count as not removable.
    if (!device.startsWith("/dev/"))
        return false;
    const QString block = QStringLiteral("/sys/class/block/") + QString::fromLocal8Bit(device.mid(5));
    // A partition such as sda1 has no removable file of its own. Its entry is a link into the
    // disk's directory, so "/.." leads to that of sda. The first file that opens decides.
    for (const QString &path : {block + QStringLiteral("/removable"), block + QStringLiteral("/../removable")}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return file.readAll().trimmed() == "1";
    }
    return false;
}

} // namespace

std::optional<TVolumeKind> VolumeKindOf(const QByteArray &FileSystemType, bool Removable)
{
    const QByteArray type = FileSystemType.toLower();
    if (IsOneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "afs", "ceph", "glusterfs"}))
        return TVolumeKind::Network;
    if (IsOneOf(type, {"iso9660", "udf"}))
        return TVolumeKind::Optical;
    if (IsOneOf(type, {"tmpfs", "ramfs"}))
        return TVolumeKind::Ram;
    // Tested after the optical types and before the disk types: a disc in a removable drive is
    // still Optical, while a vfat stick gets no kind.
    if (Removable)
        return std::nullopt;
    if (IsOneOf(type, {"ext2", "ext3", "ext4", "xfs", "btrfs", "zfs", "f2fs", "jfs", "reiserfs", "ntfs", "ntfs3",
                       "fuseblk", "vfat", "exfat", "overlay"}))
        return TVolumeKind::Fixed;
    return std::nullopt;
}

TSearchVolumes MountedSearchVolumes()
{
    TSearchVolumes volumes;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady())
            continue;
        const auto kind = VolumeKindOf(storage.fileSystemType(), IsRemovableDevice(storage.device()));
        if (!kind)
            continue;
        QString root = storage.rootPath();
        if (!root.endsWith(u'/'))
            root += u'/';
        volumes.push_back({root, *kind});
    }
    return volumes;
}

// Returns a reference, so assigning to it replaces the provider for later callers.
TVolumeProvider &SearchVolumeProvider()
{
    static TVolumeProvider provider = MountedSearchVolumes;
    return provider;
}

const TSearchVolume *VolumeOfFolder(const TSearchVolumes &Volumes, const QString &Folder)
{
    const TSearchVolume *best = nullptr;
    // With roots "/" and "/home/", folder "/home/maps/" gives "/home/", but "/home" without its
    // slash gives "/". The result points into Volumes and lasts only as long as that vector is
    // unchanged.
    for (const TSearchVolume &volume : Volumes)
        if (Folder.startsWith(volume.Root) && (!best || volume.Root.size() > best->Root.size()))
            best = &volume;
    return best;
}
