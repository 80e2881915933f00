#pragma once

#include "platform/com/streams/Stream.h"

#include <QByteArray>

// A stream in memory. Writing past the end grows it; seeking past the end is allowed and the
// gap is filled with zeros by the next write.
class TMemoryStream : public TStream
{
public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray bytes) : data(std::move(bytes)) {}

    std::int64_t Read(void *buffer, std::int64_t count) override;
    std::int64_t Write(const void *buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;
    std::int64_t Size() override { return data.size(); }

    const QByteArray &Bytes() const { return data; }
    void Clear();

private:
    QByteArray data;
    std::int64_t position = 0;
};
