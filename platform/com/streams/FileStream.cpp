/*
 * Opens a file with a sharing mode and moves bytes through its descriptor with plain system calls.
 * The mode word is decoded twice, once into open flags and once into the sharing that the lock
 * takes on the new descriptor; a create empties the file only after the lock is held. Reading,
 * writing, seeking and resizing pass their results through one checker, which keeps the errno for
 * later callers. The descriptor and its lock live as long as the stream, and the lock is released
 * before the descriptor is closed.
 */
#include "platform/com/streams/FileStream.h"

#include "platform/com/streams/StreamErrors.h"

#include <QFile>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The text that the platform gives a sharing violation.
QString SharingViolationText()
{
    return QStringLiteral("Процесс не может получить доступ к файлу, так как этот файл занят "
                          "другим процессом");
}

// Turns the mode word into the access held and the access denied. For example 0x0022 has access 2
// and sharing 0x20, which gives read, write and denyWrite.
TFileSharing SharingOf(std::uint16_t mode)
{
    TFileSharing sharing;
    // Must come before the masks: 0xFFFF & 0x0F is 15, which matches no access, so a create would
    // otherwise claim neither reading nor writing.
    if (mode == FileMode::fmCreate) {
        sharing = {true, true, true, true};
        return sharing;
    }
    const int access = mode & 0x0F;
    sharing.read = access == FileMode::fmOpenRead || access == FileMode::fmOpenReadWrite;
    sharing.write = access == FileMode::fmOpenWrite || access == FileMode::fmOpenReadWrite;
    switch (mode & 0xF0) {
    case FileMode::fmShareDenyWrite:
        sharing.denyWrite = true;
        break;
    case FileMode::fmShareDenyRead:
        sharing.denyRead = true;
        break;
    case FileMode::fmShareDenyNone:
        break;
    default: // compatibility and exclusive
        sharing.denyRead = sharing.denyWrite = true;
        break;
    }
    return sharing;
}

int OpenFlagsOf(std::uint16_t mode)
{
    // O_TRUNC is left out on purpose here, since the constructor empties the file itself once the
    // lock is granted.
    if (mode == FileMode::fmCreate)
        return O_RDWR | O_CREAT;
    switch (mode & 0x0F) {
    case FileMode::fmOpenWrite:
        return O_WRONLY;
    case FileMode::fmOpenReadWrite:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

// Picks the exception class from the mode, so a create raises EFCreateError and every other mode
// EFOpenError. On a sharing violation the text is the fixed one, but the errno still travels in
// the exception.
[[noreturn]] void RaiseOpenFailure(const QString &fileName, std::uint16_t mode, int error,
                                   bool sharingViolation)
{
    const QString reason = sharingViolation ? SharingViolationText() : SystemErrorMessage(error);
    if (mode == FileMode::fmCreate)
        throw EFCreateError(
            QStringLiteral("Невозможно создать файл \"%1\". %2").arg(fileName, reason), error,
            sharingViolation);
    throw EFOpenError(QStringLiteral("Невозможно открыть файл \"%1\". %2").arg(fileName, reason),
                      error, sharingViolation);
}

// The DOS date-time form keeps years 1980..2107 and even seconds.
TDateTime DosDateTime(const std::tm &time)
{
    const int year = time.tm_year + 1900;
    if (year < 1980 || year > 2107)
        return 0;
    // tm_mon counts from 0, hence the + 1. Integer division drops the odd second, so 59 becomes
    // 58.
    return EncodeDate(year, time.tm_mon + 1, time.tm_mday) +
           EncodeTime(time.tm_hour, time.tm_min, time.tm_sec / 2 * 2, 0);
}

} // namespace

TFileStream::TFileStream(const QString &fileName, std::uint16_t mode) : fileName(fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int flags = OpenFlagsOf(mode);
    handle = open(path.constData(), flags | O_CLOEXEC, 0666);
    if (handle < 0)
        RaiseOpenFailure(fileName, mode, errno, false);
    // O_ACCMODE strips O_CREAT and O_CLOEXEC from the comparison. A write-only handle makes the
    // lock open a description of its own from the path.
    const bool readable = (flags & O_ACCMODE) != O_WRONLY;
    if (!shareLock.Acquire(handle, readable, path.constData(), SharingOf(mode))) {
        // A constructor that throws gets no destructor call for its object, so the descriptor has
        // to be closed here.
        close(handle);
        handle = -1;
        RaiseOpenFailure(fileName, mode, EAGAIN, true);
    }
    // Emptied only once the sharing allows it, so that a refused create loses nothing.
    if (mode == FileMode::fmCreate && ftruncate(handle, 0) != 0) {
        // Saved first because releasing the lock and closing the file may overwrite errno.
        const int error = errno;
        shareLock.Release();
        close(handle);
        handle = -1;
        RaiseOpenFailure(fileName, mode, error, false);
    }
}

TFileStream::~TFileStream()
{
    // The lock works on this descriptor and requires it to outlive the lock, so it goes first.
    shareLock.Release();
    if (handle >= 0)
        close(handle);
}

std::unique_ptr<TFileStream> TFileStream::CreateOrTruncate(const QString &fileName,
                                                           std::uint16_t mode)
{
    if (mode != FileMode::fmCreate || !QFile::exists(fileName))
        return std::make_unique<TFileStream>(fileName, mode);
    try {
        // Any EFCreateError leads to the second attempt, whatever its cause.
        return std::make_unique<TFileStream>(fileName, mode);
    } catch (const EFCreateError &) {
        // Re-created in place below.
    }
    // Asks less of the other opens than a create does. A reader opened with fmOpenRead |
    // fmShareDenyNone blocks a create, which denies reading, but not this open, which denies only
    // writing.
    auto stream = std::make_unique<TFileStream>(
        fileName, FileMode::fmOpenReadWrite | FileMode::fmShareDenyWrite);
    try {
        stream->SetSize(0);
    } catch (const EStreamError &) {
        // The errno is still that of the failed ftruncate, since SetSize throws straight after
        // recording it.
        throw EFCreateError(QStringLiteral("Невозможно создать файл %1").arg(fileName),
                            stream->LastSystemError(), false);
    }
    return stream;
}

// Takes the result of a system call directly, before anything else can change errno. A success
// resets lastError to 0, so the value describes the latest checked call.
std::int64_t TFileStream::Checked(std::int64_t result)
{
    lastError = result < 0 ? errno : 0;
    return result;
}

// Repeats partial reads until count bytes are in, the file ends or an error occurs. Asked for 100
// bytes with 30 left, it gets 30, then 0, and returns 30. An error also ends in a short count,
// with its errno in lastError.
std::int64_t TFileStream::Read(void *buffer, std::int64_t count)
{
    std::int64_t done = 0;
    while (done < count) {
        const std::int64_t part = Checked(read(handle, static_cast<char *>(buffer) + done,
                                               static_cast<std::size_t>(count - done)));
        // A signal that interrupts the call is no failure; the same remainder is asked for again.
        if (part < 0 && lastError == EINTR)
            continue;
        if (part <= 0)
            break;
        done += part;
    }
    return done;
}

std::int64_t TFileStream::Write(const void *buffer, std::int64_t count)
{
    std::int64_t done = 0;
    while (done < count) {
        const std::int64_t part = Checked(write(handle, static_cast<const char *>(buffer) + done,
                                                static_cast<std::size_t>(count - done)));
        if (part < 0 && lastError == EINTR)
            continue;
        if (part <= 0)
            break;
        done += part;
    }
    return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                       : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                          : SEEK_END;
    return Checked(lseek(handle, offset, whence));
}

void TFileStream::SetSize(std::int64_t newSize)
{
    // ftruncate leaves the file offset alone, so after shrinking from position 100 to size 40 the
    // offset is brought back to 40. Otherwise the next write would leave a gap.
    const std::int64_t position = Position();
    if (Checked(ftruncate(handle, newSize)) != 0)
        throw EStreamError(QStringLiteral("Ошибка изменения размера потока"));
    if (position > newSize)
        Seek(newSize, TSeekOrigin::soBeginning);
}

TDateTime TFileStream::GetFileDate() const
{
    struct stat status{};
    if (fstat(handle, &status) != 0)
        return 0;
    std::tm time{};
    if (!gmtime_r(&status.st_mtime, &time))
        return 0;
    return DosDateTime(time);
}
