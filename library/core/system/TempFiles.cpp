/*
 * Makes uniquely named files in one subfolder of the system's temporary folder and opens them as
 * locked, already unlinked descriptors. Each new name passes through GetTempDirectory, which
 * creates the subfolder on demand. CreateTempFile joins the two halves: it can throw while the
 * name is made, yet returns InvalidFileHandle when the opening fails.
 */
#include "library/core/system/TempFiles.h"

#include "platform/base/Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString TempSubfolder = QStringLiteral("Corvanith");

QString DottedExtension(const QString &extension)
{
    if (extension.isEmpty() || extension.startsWith(QLatin1Char('.')))
        return extension;
    return QLatin1Char('.') + extension;
}

// Creates "<folder>/<prefix>XXXXXX<extension>" exclusively and keeps it.
QString CreateUniqueFile(const QString &prefix, const QString &extension)
{
    QTemporaryFile file(QDir(GetTempDirectory()).filePath(prefix + QStringLiteral("XXXXXX")
                                                          + DottedExtension(extension)));
    // Otherwise the file would be deleted when the local object goes out of scope, and the
    // returned name would be free again.
    file.setAutoRemove(false);
    if (!file.open())
        throw Exception(QStringLiteral("Ошибка получения имени временного файла"));
    return file.fileName();
}

} // namespace

QString GetTempDirectory()
{
    // An empty path means the system's temporary folder does not exist.
    const QString systemPath = QDir::tempPath();
    QDir system(systemPath);
    // QDir takes an empty path for the current folder, so the path is tested by itself. mkpath
    // also succeeds when the subfolder is already there.
    if (systemPath.isEmpty() || !system.exists() || !system.mkpath(TempSubfolder))
        throw Exception(QStringLiteral("Ошибка получения каталога для хранения временного файла"));
    return system.filePath(TempSubfolder);
}

QString GetTempFileNameIn(const QString &prefix)
{
    return CreateUniqueFile(prefix, QStringLiteral(".tmp"));
}

QString GetTempFileNameExt(const QString &prefix, const QString &extension)
{
    return CreateUniqueFile(prefix, extension);
}

TFileHandle OpenTempFileHandle(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    // O_TRUNC is left out on purpose of the order below: it would empty a file that another opener
    // still holds locked.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return InvalidFileHandle;
    // Emptied only once no other opener holds it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0
        || ::unlink(path.constData()) != 0) {
        ::close(fd);
        return InvalidFileHandle;
    }
    // The unlinked file lives on through this descriptor; the caller must close it, which frees
    // both the lock and the disk space.
    return fd;
}

TFileHandle CreateTempFile(const QString &prefix, const QString &extension)
{
    return OpenTempFileHandle(GetTempFileNameExt(prefix, extension));
}
