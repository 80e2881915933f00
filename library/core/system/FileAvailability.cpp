#include "library/core/system/FileAvailability.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/statfs.h>

#include <algorithm>
#include <array>

namespace {

// The f_type magic numbers of the network file systems of Linux.
constexpr std::array<unsigned long, 11> NetworkFileSystemTypes = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x65735546, // FUSE (sshfs, network storage clients)
    0x5346414F, // AFS
    0x6B414653, // kernel AFS
    0x73757245, // Coda
    0x564C,     // NCP
    0x01021997, // 9P
    0x00C36400, // Ceph
};

std::optional<long> StatFileSystemType(const QString &path)
{
    struct statfs info {};
    if (statfs(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return long(info.f_type);
}

// The path itself when it exists, else its nearest existing folder: the file system that holds
// a missing file is the one of the folder it would be in.
QString ExistingPlace(const QString &fileName)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()));
    while (!info.exists() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    return info.absoluteFilePath();
}

} // namespace

TFileSystemTypeProbe &FileSystemTypeProbe()
{
    static TFileSystemTypeProbe probe = StatFileSystemType;
    return probe;
}

bool IsNetworkFileSystemType(long type)
{
    const auto magic = static_cast<unsigned long>(type) & 0xFFFFFFFFul;
    return std::find(NetworkFileSystemTypes.begin(), NetworkFileSystemTypes.end(), magic)
        != NetworkFileSystemTypes.end();
}

bool IsFileAvailable(const QString &fileName, bool fixedOnly)
{
    if (fileName.isEmpty())
        return false;
    const std::optional<long> type = FileSystemTypeProbe()(ExistingPlace(fileName));
    if (!type)
        return false;
    if (IsNetworkFileSystemType(*type))
        return !fixedOnly;
    return QFileInfo::exists(fileName);
}
