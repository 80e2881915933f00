#pragma once

#include "library/map/raster/RasterError.h"
#include "library/map/raster/drawing/RasterPoints.h"
#include "library/map/raster/format/RasterPalette.h"
#include "platform/base/Color.h"
#include "platform/ui/graphics/Graphic.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMimeData;
class QPainter;
class TRasterLayer;
class TRasterManager;
class TStream;

// Raster file formats by number.
enum TRasterFormat : std::uint8_t {
    rfNone = 0, rfOwn = 1, rfBmp = 2, rfJpeg = 3, rfTiff = 4, rfPng = 5, rfGif = 6,
};

// What drawing does to the colours: a colour key drawn as nothing, a gamma.
struct TRasterImageAttributes
{
    bool HasColorKey = false;
    QRgb ColorKey = 0;
    double Gamma = 1.0;
};

// The library's raster image: a pyramid of layers cut into cells of at most 1024 x 1024
// pixels. Layer 0 is the full resolution; each further layer halves the one before (quarters
// it for 1-bit types) down to 128 pixels. Cells are read when first drawn or copied: from the
// own-format stream the raster keeps, from the decoded image of another format, or by
// reducing the finer layer; the raster manager keeps the loaded cells within its budget.
// For data rasters (pixel types 12 to 16) layer 1 is a picture of the display type that
// drawing and copying use; for pictures that is layer 0.
class TRaster : public TGraphic
{
public:
    explicit TRaster(TRasterManager *manager = nullptr);
    // The bitmap assignment: a raster of the image's pixels.
    explicit TRaster(const QImage &image);
    ~TRaster() override;
    TRaster(const TRaster &) = delete;
    TRaster &operator=(const TRaster &) = delete;

    int Width() const override { return width; }
    int Height() const override { return height; }
    bool Empty() const override { return layers.empty(); }
    QString ClassName() const override { return QStringLiteral("TRaster"); }
    // The own format, with progress.
    void SaveToStream(TStream &stream) const override;
    // Reads without owning the stream: an own-format raster reads its cells from it later,
    // so the caller keeps it open and unmoved while the raster lives.
    void LoadFromStream(TStream &stream) override;
    // Raise Exception "Используйте метод CreateNew для задания ширины (высоты) нового растра".
    void SetWidth(int value);
    void SetHeight(int value);

    TRasterManager &Manager() const { return manager; }
    // Empties the layers, lets go of the source image and of the stream (freed when owned);
    // the stream-released event follows when a stream was dropped.
    void Clear();

    // Reads a raster of any supported format from the stream's position: the own format, BMP
    // ("BM"), or JPEG, TIFF, PNG and GIF. Any failure leaves the raster empty and passes on.
    void ReadFromStream(TStream &stream, bool makeTemporary = false);
    void ReadFromStream(std::unique_ptr<TStream> stream, bool makeTemporary = false);
    // Writes in format 1 (own) to 6 at the stream's position.
    void WriteToStream(TStream &stream, TRasterFormat format, bool showProgress);
    // Opens the file (others may read, not write); a corrupt file raises its error after
    // emptying the raster.
    void LoadFromFile(const QString &fileName);
    // The format from the extension (none: the own format, ".rst" appended).
    void SaveToFile(const QString &fileName);
    // Writes beside the target and renames over it when complete.
    void SaveToFileAs(const QString &fileName, TRasterFormat format);
    // The bitmap assignment; any failure leaves the raster empty without an error.
    void Assign(const QImage &image);
    // Through a memory stream in this raster's format (the own format when it has none).
    void Assign(TRaster &source);
    // The clipboard's picture through the bitmap assignment; nothing without a picture.
    void LoadFromClipboardFormat(const QMimeData &data);
    // The raster's pixels as the clipboard's picture; nothing for an empty raster.
    void SaveToClipboardFormat(QMimeData &data);
    // The display layer's pixels in its platform layout, with its palette.
    QImage CopyToBitmap();
    // Reads every cell from its source, so that no source stays needed.
    void MaterializeAll();
    // Copies the stream the cells come from to a temporary file the raster owns.
    void MakeTemporary();
    // Layer 0 of the size, type and palette, the display layer of a data raster, then halved
    // layers down to 128 pixels. countCells: layer 0's cells are still to copy from the source.
    void BuildPyramid(std::uint8_t type, const TRasterPalette *palette, bool countCells);

    // Draws the whole raster into Rect.
    void Draw(QPainter &canvas, const QRect &rect);
    // SourceRect (raster pixels) into DestRect.
    void DrawRect(QPainter &canvas, const QRect &destRect, const QRectF *clip,
                  const TRasterImageAttributes *attributes, const QRect &sourceRect);
    // SourceRect into the parallelogram whose top-left, top-right and bottom-left corners are
    // the points; clip in device pixels. Draws nothing for a degenerate parallelogram.
    void DrawParallelogram(QPainter &canvas, const TRasterPoints &points, const QRectF *clip,
                           const TRasterImageAttributes *attributes, const QRectF &sourceRect);
    // The layer DrawParallelogram would use for that many source pixels per device pixel;
    // -1: nothing is drawn.
    int ChooseLayer(double ratio) const;
    // Draws a layer's cells under sourceRect (base pixels) into the parallelogram, in device
    // coordinates of the canvas.
    void DrawLayer(QPainter &canvas, const TRasterLayer &layer, const TRasterPoints &points,
                   const QRectF *clip, const TRasterImageAttributes &attributes, const QRectF &sourceRect);

    int LayerCount() const { return int(layers.size()); }
    TRasterLayer &Layer(int index) const { return *layers[std::size_t(index)]; }
    int DisplayLayerIndex() const;

    std::uint8_t PixelType() const { return pixelType; }
    std::uint8_t DisplayType() const { return displayType; }
    TRasterFormat Format() const { return format; }
    const QString &FileName() const { return fileName; }
    std::int64_t FileSize() const { return fileSize; }
    bool Lossless() const { return Quality < 0; }

    // The stream the cells are read from; none for rasters built from images.
    TStream *Stream() const { return stream; }
    // The decoded image of another format while layer 0 still copies from it.
    const QImage &SourceImage() const { return sourceImage; }
    // One more layer-0 cell was taken from the source image.
    void SourceCellCopied();
    int CellsToCopy() const { return cellsToCopy; }

    QString Title, Subject, Author, Rights;
    // -1 lossless, else 0..100: the JPEG quality of own-format cells.
    int Quality = -1;
    int JpegQuality = 75;
    // TIFF compression index (0 none given, 1 none, 2 LZW, 3 CCITT3, 4 CCITT4, 5 RLE) and
    // colour depth index (0 none given, 1..5: 1, 4, 8, 24, 32 bits).
    std::uint8_t TiffCompression = 0;
    std::uint8_t TiffColorDepth = 0;
    bool Transparent = false;
    TColor TransparentColor = TColor(-1);
    double Gamma = 1.0;
    // The high-quality drawing switch: smooth resampling.
    bool Smooth() const { return smooth; }
    void SetSmooth(bool value) { smooth = value; }
    std::function<void(TRaster &)> OnStreamReleased;

private:
    void ReadOwnFormat(TStream &stream);
    void ReadForeign(TStream &stream);
    void WriteOwnFormat(TStream &stream, bool showProgress);
    void WriteForeign(TStream &stream, TRasterFormat format, bool showProgress);
    void AdoptStream(TStream *newStream, bool owns);
    void ReadFromStreamPointer(TStream *newStream, bool owns, bool makeTemporary);
    void TakeImage(const QImage &image, std::uint8_t type, const TRasterPalette &palette, TRasterFormat format);

    TRasterManager &manager;
    QImage sourceImage;
    TStream *stream = nullptr;
    bool ownsStream = false;
    bool streamIsTemporary = false;
    std::uint8_t pixelType = 0;
    std::uint8_t displayType = 0;
    QString fileName;
    std::int64_t fileSize = 0;
    TRasterFormat format = rfNone;
    int width = 0;
    int height = 0;
    std::vector<std::unique_ptr<TRasterLayer>> layers;
    int cellsToCopy = 0;
    bool smooth = false;
};

// A raster file format from a file name's extension (compared in lower case); none gives the
// own format. Raises ERasterError "Неподдерживаемое расширение файла".
TRasterFormat RasterFormatOfFileName(const QString &fileName);
// "RST", "BMP", "JPEG", "TIFF", "PNG", "GIF".
QString RasterFormatName(TRasterFormat format);
// ".rst", ".bmp", ".jpg", ".tif", ".png", ".gif".
QString RasterFormatExtension(TRasterFormat format);
