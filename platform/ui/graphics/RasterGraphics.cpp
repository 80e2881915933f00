/*
 * Moves one QImage to and from a stream through Qt's readers and writers, with the format named by
 * the subclass and failures raised as EInvalidGraphic.
 */
#include "platform/ui/graphics/RasterGraphics.h"

#include "platform/com/streams/Stream.h"
#include "platform/com/streams/StreamDevice.h"

#include <QImageReader>
#include <QImageWriter>

TGraphic::~TGraphic() = default;

void TRasterGraphic::SaveToStream(TStream &stream) const
{
    if (image.isNull())
        return;
    TStreamDevice device(stream, QIODevice::WriteOnly);
    QImageWriter writer(&device, FormatName());
    if (!writer.write(image))
        throw EInvalidGraphic(QStringLiteral("Ошибка записи изображения: %1").arg(writer.errorString()));
}

void TRasterGraphic::LoadFromStream(TStream &stream)
{
    TStreamDevice device(stream, QIODevice::ReadOnly);
    if (device.size() == 0) {
        image = QImage();
        return;
    }
    QImageReader reader(&device, FormatName());
    // Decoding into a local image leaves the held one unchanged when the read fails and throws.
    QImage loaded;
    if (!reader.read(&loaded))
        throw EInvalidGraphic(QStringLiteral("Недопустимый формат изображения"));
    image = loaded;
}
