/*
 * Reads a raster from a stream and writes it to one, in the raster's own format or as a foreign
 * image. Reading tests an eight-byte signature: own-format data keeps its stream attached to the
 * raster, while anything else is loaded whole and decoded in memory. Writing a foreign format
 * flattens the raster to one bitmap, encodes it and sends the finished bytes. File names map to
 * formats here too, and platform bitmaps enter through Assign, which shares TakeImage with the
 * foreign reader.
 */
#include "library/map/raster/Raster.h"

#include "library/core/progress/Progress.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/format/TemporalFileStream.h"
#include "platform/com/streams/Stream.h"

#include <QFileInfo>
#include <cstring>

namespace {

// Reads from the current position to the end. Nothing left, or more than 2^31 bytes, is a format
// error, raised before the buffer is allocated.
QByteArray RestOfStream(TStream &stream)
{
    const std::int64_t remaining = stream.Size() - stream.Position();
    if (remaining <= 0 || remaining > (std::int64_t(1) << 31))
        throw ERasterError(QStringLiteral("Неверный формат растра"));
    QByteArray bytes(qsizetype(remaining), Qt::Uninitialized);
    stream.ReadBuffer(bytes.data(), remaining);
    return bytes;
}

// Whatever matches no signature is labelled TIFF, so this suits only bytes that DecodeImage has
// already accepted.
TRasterFormat FormatOfBytes(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8"))
        return rfJpeg;
    if (bytes.startsWith("\x89PNG"))
        return rfPng;
    if (bytes.startsWith("GIF8"))
        return rfGif;
    return rfTiff;
}

} // namespace

// With `owns` set, the stream is this method's to destroy from the first line, even when reading
// fails. In the foreign branch it is destroyed on return, since the decoded image no longer needs
// it.
void TRaster::ReadFromStreamPointer(TStream *source, bool owns, bool makeTemporary)
{
    std::unique_ptr<TStream> owned(owns ? source : nullptr);
    try {
        Clear();
        char magic[8] = {};
        const std::int64_t start = source->Position();
        const std::int64_t got = source->Read(magic, 8);
        if (got == 8 && std::memcmp(magic, "QUELMRST", 8) == 0) {
            ReadOwnFormat(*source);
            AdoptStream(owned ? owned.release() : source, owns);
        } else {
            // The probe consumed up to eight bytes, so the decoder must start again from where the
            // caller stood. Streams shorter than eight bytes also come this way.
            source->SetPosition(start);
            ReadForeign(*source);
        }
        // Must come before MakeTemporary, which may delete the adopted stream that `source` still
        // points to.
        fileSize = source->Size();
        if (makeTemporary)
            MakeTemporary();
    } catch (...) {
        // An adopted stream goes with Clear; one not adopted yet stays with `owned`.
        Clear();
        throw;
    }
}

void TRaster::ReadForeign(TStream &source)
{
    try {
        const QByteArray bytes = RestOfStream(source);
        const TDecodedImage decoded = DecodeImage(bytes);
        // BMP is tested here because FormatOfBytes does not know it and would answer TIFF.
        TakeImage(decoded.Image, decoded.PixelType, decoded.Palette,
                  bytes.startsWith("BM") ? rfBmp : FormatOfBytes(bytes));
    } catch (const ERasterError &) {
        // Raster errors pass with their own message; the handler below turns other library
        // exceptions into the general format error.
        throw;
    } catch (const Exception &) {
        throw ERasterError(QStringLiteral("Неверный формат растра"));
    }
}

// Detaches the raster from its source: a stream is copied to a temporary file, a decoded image is
// materialized. A second call on a temporary stream does nothing.
void TRaster::MakeTemporary()
{
    if (stream) {
        if (streamIsTemporary)
            return;
        auto copy = std::make_unique<TTemporalFileStream>(QStringLiteral("Rstmp"), QStringLiteral(".Tmp"));
        // Copying from byte 0 keeps every offset into the stream valid. The old stream is deleted
        // only after the copy succeeds, so a failed copy leaves the fields as they were.
        stream->SetPosition(0);
        copy->CopyFrom(*stream, stream->Size());
        if (ownsStream)
            delete stream;
        stream = copy.release();
        ownsStream = true;
        streamIsTemporary = true;
    } else if (!sourceImage.isNull()) {
        MaterializeAll();
    }
}

void TRaster::WriteToStream(TStream &target, TRasterFormat targetFormat, bool showProgress)
{
    if (targetFormat == rfOwn)
        WriteOwnFormat(target, showProgress);
    else
        WriteForeign(target, targetFormat, showProgress);
}

// The image is encoded completely in memory first, so an encoder that throws leaves the target
// untouched.
void TRaster::WriteForeign(TStream &target, TRasterFormat targetFormat, bool showProgress)
{
    if (Empty())
        throw ERasterError(QStringLiteral("Растр пуст. Сохранение невозможно"));
    if (Layer(DisplayLayerIndex()).PixelType() > 11)
        throw ERasterError(QStringLiteral("Внутренняя ошибка сохранения растра"));
    const QImage image = CopyToBitmap();
    std::unique_ptr<TProgressLevel> progress;
    if (showProgress)
        progress = std::make_unique<TProgressLevel>(
            1, QStringLiteral("Сохранение растра в формате %1...").arg(RasterFormatName(targetFormat)), 0);
    // TiffColorDepth is an index, not a bit count: 3 gives 8 bits, 5 and above give 32, and 0 lets
    // EncodeTiff choose from the image.
    static const int depths[] = {0, 1, 4, 8, 24, 32};
    QByteArray bytes;
    switch (targetFormat) {
    case rfBmp: bytes = EncodeBmp(image); break;
    case rfJpeg: bytes = EncodeJpeg(image, JpegQuality, false); break;
    case rfTiff: bytes = EncodeTiff(image, {TiffCompression, depths[std::min<int>(TiffColorDepth, 5)]}); break;
    case rfPng: bytes = EncodePng(image); break;
    case rfGif: bytes = EncodeGif(image); break;
    default: throw ERasterError(QStringLiteral("Неподдерживаемое расширение файла"));
    }
    target.WriteBuffer(bytes.constData(), bytes.size());
}

TRasterFormat RasterFormatOfFileName(const QString &fileName)
{
    // Only the part after the last dot counts, in any case: "a.old.TIF" gives "tif".
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty() || suffix == QLatin1String("rst"))
        return rfOwn;
    if (suffix == QLatin1String("bmp") || suffix == QLatin1String("dib") || suffix == QLatin1String("rle"))
        return rfBmp;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpe")
        || suffix == QLatin1String("jfif"))
        return rfJpeg;
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return rfTiff;
    if (suffix == QLatin1String("png"))
        return rfPng;
    if (suffix == QLatin1String("gif"))
        return rfGif;
    throw ERasterError(QStringLiteral("Неподдерживаемое расширение файла"));
}

QString RasterFormatName(TRasterFormat format)
{
    // Indexed by the enum value, so the order must follow TRasterFormat, with rfGif last.
    static const char *const names[] = {"", "RST", "BMP", "JPEG", "TIFF", "PNG", "GIF"};
    return format <= rfGif ? QString::fromLatin1(names[format]) : QString();
}

QString RasterFormatExtension(TRasterFormat format)
{
    static const char *const extensions[] = {".rst", ".rst", ".bmp", ".jpg", ".tif", ".png", ".gif"};
    return QString::fromLatin1(extensions[format <= rfGif ? format : 0]);
}

namespace {

// The pixel type a platform bitmap's layout gives, and the image in that layout.
std::uint8_t AnalyseBitmap(QImage &image)
{
    // The image may be replaced by a converted one, so that its layout agrees with the returned
    // type.
    switch (image.format()) {
    case QImage::Format_Mono:
        return 3;
    case QImage::Format_MonoLSB:
        image = image.convertToFormat(QImage::Format_Mono);
        return 3;
    case QImage::Format_Indexed8:
        // A 4-bit bitmap is held one index a byte with a table of at most 16 colours.
        return image.colorCount() <= 16 ? 1 : 2;
    case QImage::Format_RGB555:
        return 7;
    case QImage::Format_RGB16:
        return 8;
    case QImage::Format_BGR888:
        return 9;
    case QImage::Format_RGB32:
        return 10;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        image = image.convertToFormat(QImage::Format_ARGB32);
        return 11;
    default:
        image = image.convertToFormat(QImage::Format_BGR888);
        return 9;
    }
}

} // namespace

void TRaster::Assign(const QImage &source)
{
    // Clearing first means a null image, or a failure further down, leaves an empty raster;
    // library exceptions do not reach the caller.
    Clear();
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return;
    try {
        QImage image = source;
        // Must run before TakeImage's arguments are formed, because the palette has to come from
        // the converted image.
        const std::uint8_t type = AnalyseBitmap(image);
        TakeImage(image, type, PaletteOfImage(image), rfBmp);
        MaterializeAll();
    } catch (const Exception &) {
        Clear();
    }
}
