#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class TStream;

// The clipboard as the layer sees it: blocks of bytes under named private formats. The
// process's clipboard by default; tests put a port of their own in its place.
class IClipboardPort
{
public:
    virtual ~IClipboardPort() = default;
    virtual bool HasFormat(const QString &format) = 0;
    // Empty when the format is absent.
    virtual QByteArray Data(const QString &format) = 0;
    // Replaces the clipboard's content.
    virtual void SetData(const QString &format, const QByteArray &block) = 0;
};

IClipboardPort &ClipboardPort();

// Puts port in the clipboard's place while the scope lives.
class ClipboardPortScope
{
public:
    explicit ClipboardPortScope(IClipboardPort &port);
    ~ClipboardPortScope();
    ClipboardPortScope(const ClipboardPortScope &) = delete;
    ClipboardPortScope &operator=(const ClipboardPortScope &) = delete;

private:
    IClipboardPort *previous;
};

// The MIME type under which a private format is kept.
QString ClipboardMimeType(const QString &format);

// Puts size bytes of stream (negative: the rest from its position) as a block of an int32
// count and the bytes; nothing when that comes to zero bytes.
void PutClipboardStream(const QString &format, TStream &stream, std::int64_t size);
// Appends the block's bytes to stream; false when the format is absent or the block is not a
// count that fits the bytes after it.
bool GetClipboardStream(const QString &format, TStream &stream);
