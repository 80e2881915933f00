#pragma once

#include "platform/com/streams/Stream.h"

#include <QIODevice>

// A QIODevice view of a platform stream, for Qt readers and writers (images, XML). It starts
// at the stream's position at creation, which is its position 0; the stream must outlive it.
class TStreamDevice : public QIODevice
{
public:
    TStreamDevice(TStream &stream, OpenMode mode);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 position) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    TStream &stream;
    std::int64_t origin;
};
