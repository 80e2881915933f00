// The raster engine against the codecs it stands on, in one run:
// (a) the cells of a large zlib-encoded data raster written and read through the own format,
//     against zlib's own deflate and inflate of the same cell bytes at the same level;
// (b) a whole picture raster with its pyramid written and read, against libtiff writing and
//     reading the same pixels as a tiled deflate TIFF with the same levels as
//     reduced-resolution directories.
// Prints both times of each and the ratio peer / ours (above 1: ours is faster).
#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "platform/com/streams/MemoryStream.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <tiffio.h>
#include <vector>
#include <zlib.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// A side of 4096 in cells of 1024 makes 4 x 4 = 16 cells a layer, and 32 for the two layers of the
// data raster.
constexpr int Side = 4096;
constexpr int CellSide = 1024;

// Cell bytes that compress like real samples: a ramp with noise.
std::vector<QByteArray> DataCells(int count)
{
    std::mt19937 random(7);
    std::vector<QByteArray> cells;
    for (int c = 0; c < count; ++c) {
        QByteArray cell(CellSide * CellSide, Qt::Uninitialized);
        // The ramp rises by one every 97 bytes, each cell starts 13 higher than the one before,
        // and the noise adds 0 to 4; the mask wraps the sum at 256. Byte 970 of cell 2 is 10 + 26
        // + noise, so 36 to 40.
        for (int i = 0; i < cell.size(); ++i)
            cell[i] = char((i / 97 + c * 13 + int(random() % 5)) & 0xFF);
        cells.push_back(cell);
    }
    return cells;
}

// These helpers append the value's bytes as they lie in memory, so the file gets the byte order of
// the machine.
void Put32(QByteArray &bytes, std::int32_t value) { bytes.append(reinterpret_cast<const char *>(&value), 4); }
void Put64(QByteArray &bytes, std::int64_t value) { bytes.append(reinterpret_cast<const char *>(&value), 8); }
void PutFloat(QByteArray &bytes, float value) { bytes.append(reinterpret_cast<const char *>(&value), 4); }

// An own-format data raster (8-bit samples) and its 8-bit grey display layer, both zlib.
QByteArray DataRasterFile(const std::vector<QByteArray> &compressed)
{
    // The file is laid out as a 56-byte header, then for each layer 60 bytes of description and a
    // table of 16 entries of 16 bytes, then the payloads. The tables therefore start at 116 and
    // 432, and the first payload at 688.
    const int columns = Side / CellSide;
    const int cellsPerLayer = columns * columns;
    QByteArray file("QUELMRST");
    // Holds the place of the total file size, which is known only after the last payload and is
    // written over these eight bytes at the end.
    Put64(file, 0);
    for (std::int32_t value : {1, Side, Side, 12, 5, 0, 0, 0, 0, 2})
        Put32(file, value);
    std::vector<qsizetype> tables;
    for (int layer = 0; layer < 2; ++layer) {
        PutFloat(file, Side);
        PutFloat(file, Side);
        for (std::int32_t value : {Side, Side, layer == 0 ? 12 : 5, 1, 0, 0, CellSide, CellSide, columns, columns,
                                   CellSide, CellSide * CellSide, 7})
            Put32(file, value);
        // The table's offset is kept rather than a pointer, because later appends may move the
        // buffer.
        tables.push_back(file.size());
        file.append(QByteArray(cellsPerLayer * 16, '\0'));
    }
    for (int layer = 0; layer < 2; ++layer)
        for (int cell = 0; cell < cellsPerLayer; ++cell) {
            // The cells of both layers stand in one list, layer after layer: cell 3 of layer 1 is
            // number 1 * 16 + 3 = 19.
            const QByteArray &payload = compressed[std::size_t(layer * cellsPerLayer + cell)];
            // An entry is the payload's offset and length. The offset is the file size before the
            // append, so the entry must be made first.
            const std::int64_t entry[2] = {file.size(), payload.size()};
            std::memcpy(file.data() + tables[std::size_t(layer)] + cell * 16, entry, 16);
            file.append(payload);
        }
    const std::int64_t size = file.size();
    std::memcpy(file.data() + 8, &size, 8);
    return file;
}

void ReportRatio(const char *name, double ours, double peer)
{
    std::printf("%s: ours %.3f s, peer %.3f s, ratio peer/ours %.2fx\n", name, ours, peer, peer / ours);
}

void CellsAgainstZlib()
{
    // One payload for each cell of the two layers that DataRasterFile writes: 2 * 4 * 4 = 32.
    const int cellCount = 2 * (Side / CellSide) * (Side / CellSide);
    const std::vector<QByteArray> cells = DataCells(cellCount);

    auto start = Clock::now();
    std::vector<QByteArray> compressed;
    for (const QByteArray &cell : cells) {
        // On entry size is the room in the output buffer, with compressBound giving the worst
        // case; compress2 replaces it with the length used, to which the buffer is then cut.
        uLongf size = compressBound(uLong(cell.size()));
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(cell.constData()),
                  uLong(cell.size()), Z_DEFAULT_COMPRESSION);
        out.resize(qsizetype(size));
        compressed.push_back(out);
    }
    const double zlibWrite = Seconds(start);
    // Both keep every decoded cell, as a raster keeps its loaded cells.
    start = Clock::now();
    std::vector<std::unique_ptr<std::uint8_t[]>> decoded;
    for (const QByteArray &payload : compressed) {
        // Allocated without clearing, so that filling with zeros is not counted in zlib's time.
        decoded.emplace_back(new std::uint8_t[CellSide * CellSide]);
        uLongf size = CellSide * CellSide;
        uncompress(decoded.back().get(), &size, reinterpret_cast<const Bytef *>(payload.constData()),
                   uLong(payload.size()));
    }
    const double zlibRead = Seconds(start);

    // The file is assembled before the clock starts again, so only loading and decoding are
    // measured.
    TMemoryStream source(DataRasterFile(compressed));
    start = Clock::now();
    TRaster raster;
    raster.LoadFromStream(source);
    // Each cell is asked for within the timed part, so that decoding is counted even where loading
    // alone would leave it undone.
    for (int layer = 0; layer < raster.LayerCount(); ++layer)
        for (int cell = 0; cell < raster.Layer(layer).CellCount(); ++cell)
            raster.Layer(layer).CellAt(cell).MakePresent();
    const double ourRead = Seconds(start);
    TMemoryStream written;
    start = Clock::now();
    raster.SaveToStream(written);
    const double ourWrite = Seconds(start);
    ReportRatio("(a) zlib cells, write", ourWrite, zlibWrite);
    ReportRatio("(a) zlib cells, read", ourRead, zlibRead);
}

// The levels of the pyramid as images, finest first.
std::vector<QImage> Levels(TRaster &raster)
{
    std::vector<QImage> levels;
    // Three bytes a pixel without alpha match the three 8-bit samples that the TIFF is given.
    QImage level = raster.CopyToBitmap().convertToFormat(QImage::Format_RGB888);
    while (true) {
        levels.push_back(level);
        // The level that first fits 128 x 128 is kept as the last. From 4096 the sides are 4096,
        // 2048, 1024, 512, 256 and 128, so six levels.
        if (level.width() <= 128 && level.height() <= 128)
            break;
        level = level.scaled(level.width() / 2, level.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return levels;
}

double TiffWriteAndRead(const std::vector<QImage> &levels, const char *path)
{
    const auto start = Clock::now();
    TIFF *tiff = TIFFOpen(path, "w");
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const QImage &level = levels[index];
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, index == 0 ? 0 : FILETYPE_REDUCEDIMAGE);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(level.width()));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(level.height()));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 256);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 256);
        std::vector<std::uint8_t> tile(256 * 256 * 3);
        for (int y = 0; y < level.height(); y += 256)
            for (int x = 0; x < level.width(); x += 256) {
                // The buffer is reused, so without clearing, a tile reaching past the image edge
                // would carry pixels of the tile before it.
                std::fill(tile.begin(), tile.end(), 0);
                // Only the part inside the image is copied: for the 128 x 128 level that is 128
                // rows of 384 bytes, into a tile whose rows are 768 bytes long.
                for (int row = 0; row < 256 && y + row < level.height(); ++row)
                    std::memcpy(tile.data() + row * 256 * 3, level.constScanLine(y + row) + x * 3,
                                std::size_t(std::min(256, level.width() - x)) * 3);
                TIFFWriteTile(tiff, tile.data(), std::uint32_t(x), std::uint32_t(y), 0, 0);
            }
        // Ends this level's directory; the tags set on the next pass belong to a new one, which is
        // why all of them are set again.
        TIFFWriteDirectory(tiff);
    }
    // Closing writes out what is still buffered, so it has to come before the file is opened for
    // reading.
    TIFFClose(tiff);
    tiff = TIFFOpen(path, "r");
    // One buffer serves all the directories, since each level was written with the same tile size
    // and pixel layout.
    std::vector<std::uint8_t> tile(std::size_t(TIFFTileSize(tiff)));
    // TIFFOpen has already read the first directory, so its tiles are read before moving on to the
    // next.
    do {
        for (ttile_t index = 0; index < TIFFNumberOfTiles(tiff); ++index)
            TIFFReadEncodedTile(tiff, index, tile.data(), tmsize_t(tile.size()));
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    return Seconds(start);
}

void PyramidAgainstTiff()
{
    QImage image(Side, Side, QImage::Format_RGB32);
    std::mt19937 random(11);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            image.setPixel(x, y, qRgb((x / 16) & 0xFF, (y / 16) & 0xFF, int((x + y) / 32 + random() % 4) & 0xFF));
    TRaster raster(image);
    // The levels are scaled outside both timings, so the TIFF side is charged for coding and file
    // access alone.
    const std::vector<QImage> levels = Levels(raster);
    const QByteArray path = (QDir::tempPath() + QStringLiteral("/bench-raster.tif")).toLocal8Bit();
    const double peer = TiffWriteAndRead(levels, path.constData());
    // The size has to be taken before the file is removed.
    const qint64 tiffSize = QFileInfo(QString::fromLocal8Bit(path)).size();
    std::remove(path.constData());

    const auto start = Clock::now();
    TMemoryStream stream;
    raster.SaveToStream(stream);
    // Saving leaves the position after the written bytes, so the stream is rewound before loading.
    stream.SetPosition(0);
    TRaster reread;
    reread.LoadFromStream(stream);
    for (int layer = 0; layer < reread.LayerCount(); ++layer)
        for (int cell = 0; cell < reread.Layer(layer).CellCount(); ++cell)
            reread.Layer(layer).CellAt(cell).MakePresent();
    ReportRatio("(b) pyramid against tiled deflate TIFF, write and read", Seconds(start), peer);
    std::printf("(b) sizes: ours %lld bytes, TIFF %lld bytes\n", static_cast<long long>(stream.Size()),
                static_cast<long long>(tiffSize));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first; offscreen lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    CellsAgainstZlib();
    PyramidAgainstTiff();
    return 0;
}
