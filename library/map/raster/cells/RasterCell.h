#pragma once

#include <QImage>
#include <cstdint>
#include <memory>

class TRasterLayer;

// Where a cell's pixels are.
enum TRasterCellState : std::uint8_t {
    rcsNotLoaded = 0, // will be loaded from its source
    rcsInSwap = 1,    // not loaded; a copy is in the layer's swap file
    rcsFromFile = 2,  // loaded from the own-format file, unchanged
    rcsBuilt = 3,     // loaded or built, stored nowhere else
    rcsSwapped = 4,   // loaded, the swap file holds the same data
    rcsFailed = 5,    // failed to load: never loaded again, drawn as nothing
};

// One tile of a layer: at most 1024 x 1024 pixels, its buffer in the layer's memory layout
// (cell bytes: row stride x cell height), present only while the raster manager lets it be.
class TRasterCell
{
public:
    TRasterCell(TRasterLayer &layer, int column, int row, float width, float height);
    ~TRasterCell();
    TRasterCell(const TRasterCell &) = delete;
    TRasterCell &operator=(const TRasterCell &) = delete;

    TRasterLayer &Layer() const { return layer; }
    int Column() const { return column; }
    int Row() const { return row; }
    // The first pixel in the layer.
    int X() const { return x; }
    int Y() const { return y; }
    // The cell's extent in layer pixels: less than the cell size on the last column and row.
    float Width() const { return width; }
    float Height() const { return height; }
    // The bytes of a row that the cell really covers.
    int RowBytes() const { return rowBytes; }
    int PixelWidth() const;
    int PixelHeight() const;

    TRasterCellState State() const { return state; }
    std::int64_t FilePosition() const { return filePosition; }
    std::int64_t FileSize() const { return fileSize; }
    void SetFileData(std::int64_t position, std::int64_t size);
    std::int64_t SwapPosition() const { return swapPosition; }

    bool HasBuffer() const { return buffer != nullptr; }
    std::uint8_t *Buffer() const { return buffer.get(); }

    // Loads the cell when it is not in memory; a cell that failed once stays blank.
    void MakePresent();
    // Leaves memory: a built cell goes to the swap file first. False (the cell kept as it
    // was) when that fails.
    bool Release();
    void Lock() { ++lockCount; }
    void Unlock();
    bool Locked() const { return lockCount > 0; }

    // The present cell as an image that painters can draw (a view of the buffer where the
    // layout allows, else a converted copy). Raises ERasterError "Неверный формат растра для
    // отрисовки" for data types.
    QImage DrawableImage() const;
    // Stores an image of the cell's size (any format) into the buffer, converting it to the
    // layer's layout.
    void StoreImage(const QImage &image);

    // The manager's part: a zeroed buffer of the layer's cell bytes, or none.
    void AllocateBuffer();
    void FreeBuffer();

private:
    void LoadFromSource();
    void LoadFromStream();
    void LoadFromSourceImage();
    void ReduceFromFinerLayer();
    void ReadFromSwap();
    void WriteToSwap();

    TRasterLayer &layer;
    int column;
    int row;
    int x;
    int y;
    float width;
    float height;
    int rowBytes;
    TRasterCellState state = rcsNotLoaded;
    std::int64_t filePosition = 0;
    std::int64_t fileSize = 0;
    std::int64_t swapPosition = -1;
    std::unique_ptr<std::uint8_t[]> buffer;
    int lockCount = 0;
};
