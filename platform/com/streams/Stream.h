#pragma once

#include <cstdint>

enum class TSeekOrigin { soBeginning = 0, soCurrent = 1, soEnd = 2 };

// A byte stream: reads and writes at its position, seeks, and has a size that can be set.
// Read and Write answer how many bytes they moved; ReadBuffer and WriteBuffer raise when the
// whole count does not move.
class TStream
{
public:
    virtual ~TStream();

    virtual std::int64_t Read(void *buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void *buffer, std::int64_t count) = 0;
    // The new position, or -1 when the stream cannot move there.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    // Raises EStreamError when the size cannot be set.
    virtual void SetSize(std::int64_t newSize) = 0;
    virtual std::int64_t Size();
    // False for streams that cannot tell their size without consuming them.
    virtual bool HasSize() const { return true; }
    // The errno of the last system call of this stream that failed, 0 when none did.
    virtual int LastSystemError() const { return 0; }

    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }

    // Raise EReadError or EWriteError on a short transfer.
    void ReadBuffer(void *buffer, std::int64_t count);
    void WriteBuffer(const void *buffer, std::int64_t count);
    // Copies count bytes from source at its position (count 0: all of source from its start).
    std::int64_t CopyFrom(TStream &source, std::int64_t count);
};
