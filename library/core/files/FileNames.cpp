/*
 * Checks, normalises and varies file names, asking the disk where the text alone cannot tell.
 * IsLocalDiskFile bases its test on the form that ExpandFileName gives, and ExtractFileExt decides
 * for ChangeFileExt and MakeUniqueFileName where the base name ends.
 */
#include "library/core/files/FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <sys/vfs.h>

namespace {

// File system magic numbers of network file systems as statfs reports them.
bool IsNetworkFileSystem(long type)
{
    switch (static_cast<unsigned long>(type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x564C:      // NCP
    case 0x5346414F:  // AFS
    case 0x73757245:  // CODA
    case 0x00C36400:  // Ceph
    case 0x47504653:  // GPFS
        return true;
    default:
        return false;
    }
}

}  // namespace

bool IsValidFileName(const QString &Name)
{
    if (Name.isEmpty())
        return false;
    for (QChar c : Name)
        if (QStringLiteral("*?<>|\"").contains(c))
            return false;
    return true;
}

QString ExpandFileName(const QString &FileName)
{
    if (FileName.isEmpty())
        return FileName;
    const QFileInfo info(FileName);
    // canonicalFilePath is empty for a file that does not exist; such a name is made absolute and
    // its "." and ".." parts are removed.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool IsLocalDiskFile(const QString &FileName)
{
    // The folder is tested, so the file itself may be missing; a missing folder makes statfs fail
    // and gives false.
    const QString folder = QFileInfo(ExpandFileName(FileName)).absolutePath();
    struct statfs info {};
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return !IsNetworkFileSystem(info.f_type);
}

QString ExtractFileExt(const QString &FileName)
{
    const int slash = FileName.lastIndexOf('/');
    // A dot inside a folder name does not count: in "/maps.old/road" the last slash comes after
    // the dot, so there is no extension.
    const int dot = FileName.lastIndexOf('.');
    return dot > slash ? FileName.mid(dot) : QString();
}

QString ChangeFileExt(const QString &FileName, const QString &Extension)
{
    const QString current = ExtractFileExt(FileName);
    return FileName.left(FileName.size() - current.size()) + Extension;
}

QString MakeUniqueFileName(const QString &FileName)
{
    const QString extension = ExtractFileExt(FileName);
    QString base = FileName.left(FileName.size() - extension.size());
    int digits = 0;
    // isDigit also accepts digits of other scripts, so the limit of 128 keeps the count to 0-9.
    while (digits < base.size() && base[base.size() - 1 - digits].isDigit()
           && base[base.size() - 1 - digits].unicode() < 128)
        ++digits;
    qlonglong number = digits > 0 ? base.right(digits).toLongLong() : 0;
    base.chop(digits);
    QString name = FileName;
    while (QFileInfo::exists(name))
        name = base + QString::number(++number) + extension;
    return name;
}
