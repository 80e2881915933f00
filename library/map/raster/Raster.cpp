/*
 * Keeps a raster's life cycle: registering with the manager, building the layer pyramid, taking
 * pixels from a stream or an image, and giving them back as a file or a QImage. Loading sets up
 * layers whose cells fetch their pixels later, so the stream or source image must last until the
 * cells no longer need it. Clear is the common way back to the empty state and runs before new
 * content is loaded from a file or another raster. CopyToBitmap and MaterializeAll force the cells
 * to load.
 */
#include "library/map/raster/Raster.h"

#include "library/core/progress/Progress.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/codecs/ImageLimits.h"
#include "library/map/raster/format/IndexCoverage.h"
#include "library/map/raster/format/PixelTypes.h"
#include "library/map/raster/manager/RasterManager.h"
#include "platform/com/streams/FileStream.h"
#include "platform/com/streams/MemoryStream.h"

#include <QFileInfo>
#include <cstring>

// The manager is held by reference and used again in the destructor, so it must outlive the
// raster.
TRaster::TRaster(TRasterManager *manager) : manager(manager ? *manager : RasterManager())
{
    this->manager.AddRaster(*this);
}

// Delegating first means the object counts as constructed before Assign runs, so an exception from
// there would still run the destructor and unregister the raster.
TRaster::TRaster(const QImage &image) : TRaster()
{
    Assign(image);
}

// The cells go while the raster is still registered; only then does the manager forget it.
TRaster::~TRaster()
{
    Clear();
    manager.RemoveRaster(*this);
}

void TRaster::SaveToStream(TStream &stream) const
{
    // Writing loads cells, which is bookkeeping, not a change of the image.
    const_cast<TRaster *>(this)->WriteToStream(stream, rfOwn, true);
}

void TRaster::LoadFromStream(TStream &stream)
{
    ReadFromStream(stream, false);
}

void TRaster::SetWidth(int)
{
    throw Exception(QStringLiteral("Используйте метод CreateNew для задания ширины нового растра"));
}

void TRaster::SetHeight(int)
{
    throw Exception(QStringLiteral("Используйте метод CreateNew для задания высоты нового растра"));
}

// The layers go first, since their cells draw on the source image and the stream. Format, pixel
// types and file name are left as they were, and Assign relies on the kept format.
void TRaster::Clear()
{
    layers.clear();
    sourceImage = QImage();
    cellsToCopy = 0;
    width = height = 0;
    if (!stream)
        return;
    if (ownsStream)
        delete stream;
    stream = nullptr;
    ownsStream = false;
    streamIsTemporary = false;
    // Raised after the fields are reset, so a handler already sees Stream() as null. A raster that
    // had no stream returns above without the event.
    if (OnStreamReleased)
        OnStreamReleased(*this);
}

int TRaster::DisplayLayerIndex() const
{
    return IsDataPixelType(pixelType) ? 1 : 0;
}

// BuildPyramid sets the count to the number of layer 0 cells; the call that brings it to zero
// frees the decoded image. Calls at zero do nothing.
void TRaster::SourceCellCopied()
{
    if (cellsToCopy > 0 && --cellsToCopy == 0)
        sourceImage = QImage();
}

// Width and height must be set beforehand, and for a data type displayType as well, since it is
// only assigned here for picture types.
void TRaster::BuildPyramid(std::uint8_t type, const TRasterPalette *palette, bool countCells)
{
    layers.clear();
    pixelType = type;
    if (!IsDataPixelType(type))
        displayType = type;
    layers.push_back(std::make_unique<TRasterLayer>(
        *this, 0, MakeLayerGrid(type, float(width), float(height), 1, 0, Lossless(), palette)));
    if (countCells)
        cellsToCopy = layers[0]->CellCount();
    // The display layer has the same size and scale as layer 0, and the coarser layers are then
    // derived from it and not from the data.
    if (IsDataPixelType(type))
        layers.push_back(std::make_unique<TRasterLayer>(
            *this, 1, MakeLayerGrid(displayType, float(width), float(height), 1, 1, Lossless(), nullptr)));
    // Goes on until both sides are at most 128. With halving throughout, 1000 x 600 gives 500 x
    // 300, 250 x 150 and 125 x 75, four layers in all. Types 0 and 3 shrink by 4 in one step.
    while (layers.back()->Grid().Width > 128 || layers.back()->Grid().Height > 128) {
        const TRasterLayerGrid &last = layers.back()->Grid();
        const int factor = last.PixelType == 0 || last.PixelType == 3 ? 4 : 2;
        const int index = int(layers.size());
        layers.push_back(std::make_unique<TRasterLayer>(
            *this, index,
            MakeLayerGrid(CoarserPixelTypeOf(last.PixelType), last.Width / float(factor),
                          last.Height / float(factor), last.Scale * factor, index, Lossless(), nullptr)));
    }
}

void TRaster::TakeImage(const QImage &image, std::uint8_t type, const TRasterPalette &palette,
                        TRasterFormat imageFormat)
{
    format = imageFormat;
    width = image.width();
    height = image.height();
    sourceImage = image;
    CoverPaletteIndexes(sourceImage);
    TRasterPalette usedPalette = palette;
    // A grey palette moves types 0, 1 and 2 to 3, 4 and 5; the palette itself is still handed on
    // to layer 0.
    if (!usedPalette.Empty() && type <= 2 && IsGreyPalette(usedPalette))
        type = std::uint8_t(type + 3);
    BuildPyramid(type, usedPalette.Empty() ? nullptr : &usedPalette, true);
}

void TRaster::MaterializeAll()
{
    if (layers.empty())
        return;
    // Reducing the coarsest cell draws every finer cell down to layer 0.
    for (int index = LayerCount() - 1; index >= 0; --index) {
        TRasterLayer &layer = Layer(index);
        for (int cell = 0; cell < layer.CellCount(); ++cell)
            layer.CellAt(cell).MakePresent();
    }
    // Reset outright, because the count reaches zero by itself only if each cell was reported
    // through SourceCellCopied.
    sourceImage = QImage();
    cellsToCopy = 0;
}

void TRaster::Assign(TRaster &source)
{
    // Must come before Clear, or assigning a raster to itself would empty it.
    if (&source == this)
        return;
    Clear();
    if (source.Empty() || source.Width() <= 0 || source.Height() <= 0)
        return;
    auto copy = std::make_unique<TMemoryStream>();
    // The source is not const because writing loads its cells. The format is the one this raster
    // had before Clear.
    source.WriteToStream(*copy, format == rfNone ? rfOwn : format, true);
    // Writing leaves the position at the end, and reading starts from the current position.
    copy->SetPosition(0);
    ReadFromStream(std::move(copy), true);
}

void TRaster::ReadFromStream(TStream &source, bool makeTemporary)
{
    ReadFromStreamPointer(&source, false, makeTemporary);
}

void TRaster::ReadFromStream(std::unique_ptr<TStream> source, bool makeTemporary)
{
    // The raw pointer travels with owns set to true, which later makes Clear delete the stream.
    ReadFromStreamPointer(source.release(), true, makeTemporary);
}

// Overwrites the pointer without freeing an earlier stream, so that one must already have been
// released through Clear.
void TRaster::AdoptStream(TStream *newStream, bool owns)
{
    stream = newStream;
    ownsStream = owns;
}

// The name is stored only after a successful read, so a failed load leaves it empty. Clearing
// first also lets go of a file the raster still holds before the new one is opened.
void TRaster::LoadFromFile(const QString &name)
{
    Clear();
    fileName.clear();
    auto file = std::make_unique<TFileStream>(name, FileMode::fmOpenRead | FileMode::fmShareDenyWrite);
    ReadFromStream(std::move(file), false);
    fileName = name;
}

void TRaster::SaveToFile(const QString &name)
{
    SaveToFileAs(name, RasterFormatOfFileName(name));
}

void TRaster::SaveToFileAs(const QString &name, TRasterFormat targetFormat)
{
    if (Empty())
        throw ERasterError(QStringLiteral("Растр пуст. Сохранение невозможно"));
    const QFileInfo info(name);
    // Only the last extension is replaced: "maps/a.b.png" saved as BMP becomes "maps/a.b.bmp". The
    // partial file sits in the same directory, which keeps the rename within one file system.
    const QString target = info.path() + QLatin1Char('/') + info.completeBaseName()
        + RasterFormatExtension(targetFormat);
    const QString partial = target + QStringLiteral(".partial");
    {
        auto file = TFileStream::CreateOrTruncate(partial, FileMode::fmCreate);
        try {
            WriteToStream(*file, targetFormat, true);
        } catch (...) {
            // The file is closed before it is removed; the surrounding block likewise closes a
            // finished file before the rename.
            file.reset();
            QFile::remove(partial);
            throw;
        }
    }
    // The finished file replaces the old one in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(partial);
        throw ERasterError(QStringLiteral("Ошибка сохранения растра"));
    }
    fileName = name;
}

QImage TRaster::CopyToBitmap()
{
    if (Empty())
        return QImage();
    TRasterLayer &layer = Layer(DisplayLayerIndex());
    const QImage::Format imageFormat = layer.PixelType() == 1 || layer.PixelType() == 4
        ? QImage::Format_Indexed8
        : layer.PixelType() == 6 ? QImage::Format_ARGB32 : NativeImageFormatOf(layer.PixelType());
    if (imageFormat == QImage::Format_Invalid)
        throw ERasterError(QStringLiteral("Внутренняя ошибка сохранения растра"));
    // Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, which makes 8
    // words or 32 bytes. The sum is done in 64 bits so that large sizes do not overflow. Too large
    // a result and a failed allocation both end as a null image and the error below.
    const std::int64_t bitmapBytes = (std::int64_t(width) * QImage::toPixelFormat(imageFormat).bitsPerPixel() + 31) / 32 * 4 * height;
    QImage bitmap = bitmapBytes <= MaxDecodedImageBytes ? QImage(width, height, imageFormat) : QImage();
    if (bitmap.isNull())
        throw ERasterError(QStringLiteral("Файл не может быть сохранен. Растр слишком велик"));
    if (!layer.Palette().Empty())
        bitmap.setColorTable(QList<QRgb>(layer.Palette().Entries.begin(), layer.Palette().Entries.end()));
    TProgressLevel progress(layer.CellCount(), QStringLiteral("Подготовка к сохранению растра..."), 0);
    // This is 0 for 1-bit images, which is why the row length and offset below have a separate
    // branch for them.
    const int bytesPerPixel = bitmap.depth() / 8;
    for (int index = 0; index < layer.CellCount(); ++index) {
        TRasterCell &cell = layer.CellAt(index);
        cell.MakePresent();
        // MakePresent reports a failed load through the state; stopping here avoids returning an
        // image with a gap in it.
        if (cell.State() == rcsFailed)
            throw ERasterError(QStringLiteral("Данные ячейки растра повреждены и не могут быть загружены"));
        cell.Lock();
        QImage image = cell.DrawableImage();
        cell.Unlock();
        if (image.format() != imageFormat)
            image = image.convertToFormat(imageFormat);
        // Cuts off whatever part of a cell's image reaches past the raster's right or lower edge,
        // so the copy stays within the bitmap's rows.
        const int rows = std::min(image.height(), height - cell.Y());
        const int pixels = std::min(image.width(), width - cell.X());
        // 1-bit rows are copied in whole bytes, so 10 pixels take 2 bytes and a cell's X has to be
        // a multiple of 8.
        const std::size_t rowBytes = imageFormat == QImage::Format_Mono ? std::size_t(pixels + 7) / 8
                                                                        : std::size_t(pixels) * bytesPerPixel;
        const std::size_t offset = imageFormat == QImage::Format_Mono ? std::size_t(cell.X()) / 8
                                                                      : std::size_t(cell.X()) * bytesPerPixel;
        for (int row = 0; row < rows; ++row)
            std::memcpy(bitmap.scanLine(cell.Y() + row) + offset, image.constScanLine(row), rowBytes);
        StepProgress(1);
    }
    CoverPaletteIndexes(bitmap);
    return bitmap;
}
