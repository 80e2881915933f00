#pragma once

#include "platform/base/DateTime.h"
#include "platform/com/streams/FileShareLock.h"
#include "platform/com/streams/Stream.h"

#include <QString>
#include <memory>

// The file-mode word of file streams: fmCreate creates (or empties) the file for reading and
// writing, denied to others; otherwise the low four bits choose the access and the next four
// the sharing.
namespace FileMode {
constexpr std::uint16_t fmCreate = 0xFFFF;
constexpr std::uint16_t fmOpenRead = 0x0000;
constexpr std::uint16_t fmOpenWrite = 0x0001;
constexpr std::uint16_t fmOpenReadWrite = 0x0002;
constexpr std::uint16_t fmShareCompat = 0x0000;
constexpr std::uint16_t fmShareExclusive = 0x0010;
constexpr std::uint16_t fmShareDenyWrite = 0x0020;
constexpr std::uint16_t fmShareDenyRead = 0x0030;
constexpr std::uint16_t fmShareDenyNone = 0x0040;
} // namespace FileMode

// A stream on a file. The sharing of the mode word holds among the program's processes (and
// among the streams of one process): an open that the file's other opens forbid fails with a
// sharing violation.
class TFileStream : public TStream
{
public:
    // Raises EFCreateError (mode fmCreate) or EFOpenError.
    TFileStream(const QString &fileName, std::uint16_t mode);
    ~TFileStream() override;
    TFileStream(const TFileStream &) = delete;
    TFileStream &operator=(const TFileStream &) = delete;

    // Like the constructor, but with fmCreate an existing file that cannot be re-created
    // (another open forbids it) and that opens for reading and writing with writing denied to
    // others is emptied in place. Raises EFCreateError "Невозможно создать файл %s" when it
    // cannot be emptied; other failures of the open come through as they are.
    static std::unique_ptr<TFileStream> CreateOrTruncate(const QString &fileName,
                                                         std::uint16_t mode);

    std::int64_t Read(void *buffer, std::int64_t count) override;
    std::int64_t Write(const void *buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;
    int LastSystemError() const override { return lastError; }

    const QString &FileName() const { return fileName; }
    // The file's last-write time as stored (UTC), at the two-second steps of the DOS date-time
    // form; 0 when it cannot be read or has no DOS form (before 1980 or after 2107).
    TDateTime GetFileDate() const;

private:
    std::int64_t Checked(std::int64_t result);

    QString fileName;
    int handle = -1;
    int lastError = 0;
    TFileShareLock shareLock;
};
