/*
 * Holds a data file against other processes and tells them who holds it. LockFile opens the data
 * file with writing denied, then writes a small file beside it that names the user; a process that
 * meets a sharing violation reads that file for its error message. The open stream is the lock
 * itself and the file beside it only information, so a failure to open that file for reading or
 * writing is passed over. ReleaseFileLock undoes both.
 */
#include "library/core/files/FileLock.h"

#include "library/core/files/FileNames.h"
#include "library/core/system/UserIdentity.h"
#include "platform/com/streams/FileStream.h"
#include "platform/com/streams/StreamErrors.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int MaxHolderTextLength = 1024;

QString ReadHolder(const QString &lockFileName)
{
    QFile file(lockFileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The text is UTF-16, two bytes a character, hence the doubled limit. The loop below drops an
    // odd last byte.
    const QByteArray bytes = file.read(MaxHolderTextLength * 2);
    QString text;
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                            | static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text.trimmed();
}

// A lock file left read-only (by a holder that died) is not replaced: the lock then stands
// without the holder's name. The permission bits decide, so that this holds for root too.
void WriteHolder(const QString &lockFileName)
{
    const QFileInfo existing(lockFileName);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner))
        return;
    QFile file(lockFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QString text = QStringLiteral("%1 (%2) на компьютере %3\r\n")
                             .arg(GetCurrentUserName(), GetRegisteredOrganization(),
                                  GetCurrentComputerName());
    // Low byte first: U+0418 is stored as 0x18, 0x04. ReadHolder reverses exactly this, so the two
    // must change together.
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    file.write(bytes);
    file.close();
    QFile::setPermissions(lockFileName, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                            | QFileDevice::ReadOther);
}

}  // namespace

TFileLock::~TFileLock() = default;

QString GetLockFileName(const QString &FileName)
{
    const QString extension = ExtractFileExt(FileName);
    if (extension.size() <= 1)
        return ChangeFileExt(FileName, QStringLiteral(".$"));
    return ChangeFileExt(FileName, QStringLiteral(".$") + extension.mid(1));
}

std::unique_ptr<TFileLock> LockFile(const QString &FileName)
{
    if (!QFileInfo::exists(FileName))
        return nullptr;
    auto lock = std::make_unique<TFileLock>();
    lock->FileName = FileName;
    try {
        // Opening for writing proves that no other process holds the file; the lock itself
        // only reads.
        { TFileStream probe(FileName, FileMode::fmOpenReadWrite | FileMode::fmShareDenyWrite); }
        // The probe is closed by now; its write access would conflict with the sharing mode asked
        // for here.
        lock->Stream = std::make_unique<TFileStream>(FileName, FileMode::fmOpenRead | FileMode::fmShareDenyWrite);
    } catch (const EFileStreamError &e) {
        if (e.SharingViolation()) {
            const QString holder = ReadHolder(GetLockFileName(FileName));
            throw EFileLockError(
                QStringLiteral("Файл \"%1\" заблокировать\rневозможно, т.к. он занят другим приложением%2")
                    .arg(FileName, holder.isEmpty() ? QString()
                                                    : QStringLiteral("\r(пользователем %1)").arg(holder)));
        }
        throw EFileLockError(
            QStringLiteral("Файл \"%1\" заблокировать\rневозможно из-за системной ошибки\r(%2)")
                .arg(FileName, SystemErrorMessage(e.SystemError()).trimmed()));
    }
    WriteHolder(GetLockFileName(FileName));
    return lock;
}

void ReleaseFileLock(std::unique_ptr<TFileLock> &Lock)
{
    if (!Lock)
        return;
    const QString lockFileName = GetLockFileName(Lock->FileName);
    // Windows does not delete a read-only file, and WriteHolder made this one read-only. The data
    // file is closed last, so the old holder's name is gone before another process can take the
    // file.
    QFile::setPermissions(lockFileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(lockFileName);
    Lock.reset();
}
