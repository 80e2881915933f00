#pragma once

#include "platform/com/streams/Stream.h"

#include <QString>

// A stream on a new temporary file (prefix and extension given) that deletes itself when
// closed. Raises ERasterError "Ошибка получения имени временного файла" when it cannot be made.
class TTemporalFileStream : public TStream
{
public:
    TTemporalFileStream(const QString &prefix, const QString &extension);
    ~TTemporalFileStream() override;
    TTemporalFileStream(const TTemporalFileStream &) = delete;
    TTemporalFileStream &operator=(const TTemporalFileStream &) = delete;

    std::int64_t Read(void *buffer, std::int64_t count) override;
    std::int64_t Write(const void *buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;

private:
    int handle = -1;
};
