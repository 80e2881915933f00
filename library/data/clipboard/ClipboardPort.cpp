/*
 * Moves length-prefixed blocks between streams and the clipboard under private format names. Both
 * stream functions reach the clipboard through ClipboardPort, whose target is a single pointer
 * that ClipboardPortScope swaps and later restores. Nested scopes must therefore end in reverse
 * order of their creation.
 */
#include "library/data/clipboard/ClipboardPort.h"

#include "platform/com/streams/Stream.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtEndian>

namespace {

class SystemClipboard : public IClipboardPort
{
public:
    bool HasFormat(const QString &format) override
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasFormat(ClipboardMimeType(format));
    }
    QByteArray Data(const QString &format) override
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data ? data->data(ClipboardMimeType(format)) : QByteArray();
    }
    void SetData(const QString &format, const QByteArray &block) override
    {
        auto *data = new QMimeData;
        data->setData(ClipboardMimeType(format), block);
        // The clipboard takes ownership of data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    }
};

IClipboardPort *&CurrentPort()
{
    static SystemClipboard system;
    static IClipboardPort *current = &system;
    // Returned by reference so that ClipboardPortScope can assign a new port through it.
    return current;
}

} // namespace

IClipboardPort &ClipboardPort()
{
    return *CurrentPort();
}

ClipboardPortScope::ClipboardPortScope(IClipboardPort &port) : previous(CurrentPort())
{
    CurrentPort() = &port;
}

ClipboardPortScope::~ClipboardPortScope()
{
    CurrentPort() = previous;
}

QString ClipboardMimeType(const QString &format)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(format);
}

void PutClipboardStream(const QString &format, TStream &stream, std::int64_t size)
{
    // With a size of 10 and a position of 4, a negative argument becomes 6.
    if (size < 0)
        size = stream.Size() - stream.Position();
    if (size <= 0)
        return;
    // A size of 6 gives a 10-byte block: 06 00 00 00, then the six bytes.
    QByteArray block(qsizetype(size) + 4, '\0');
    qToLittleEndian<std::int32_t>(std::int32_t(size), block.data());
    stream.ReadBuffer(block.data() + 4, size);
    ClipboardPort().SetData(format, block);
}

bool GetClipboardStream(const QString &format, TStream &stream)
{
    try {
        if (!ClipboardPort().HasFormat(format))
            return false;
        const QByteArray block = ClipboardPort().Data(format);
        if (block.size() < 4)
            return false;
        const std::int32_t count = qFromLittleEndian<std::int32_t>(block.constData());
        // Bytes beyond the count are tolerated: a 16-byte block with count 6 passes and its last
        // six are ignored.
        if (count < 0 || count > block.size() - 4)
            return false;
        stream.WriteBuffer(block.constData() + 4, count);
        return true;
    } catch (...) {
        return false;
    }
}
