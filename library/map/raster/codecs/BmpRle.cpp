#include "library/map/raster/codecs/BmpRle.h"

#include "library/map/raster/codecs/DecodeErrors.h"

namespace {

// The encoded bytes, each taken only after checking that it is there.
class TRleReader
{
public:
    TRleReader(const std::uint8_t *data, qsizetype size) : data(data), size(size) {}

    std::uint8_t Next()
    {
        if (position >= size)
            RaiseFormatError();
        return data[position++];
    }
    // Absolute runs are padded to a 16-bit boundary.
    void SkipToWord()
    {
        if (position % 2 != 0)
            Next();
    }

private:
    const std::uint8_t *data;
    qsizetype size;
    qsizetype position = 0;
};

// Where the next pixel goes: x along the row, y counted from the bottom row.
class TRleCursor
{
public:
    TRleCursor(QImage &image) : image(image) {}

    // Count pixels from here on the current row; nothing may fall outside the bitmap.
    std::uint8_t *Span(int count)
    {
        if (y >= image.height() || count > image.width() - x)
            RaiseFormatError();
        std::uint8_t *at = image.scanLine(image.height() - 1 - y) + x;
        x += count;
        return at;
    }
    void EndOfLine()
    {
        x = 0;
        ++y;
    }
    void Delta(int right, int up)
    {
        x += right;
        y += up;
        if (x > image.width() || y > image.height())
            RaiseFormatError();
    }

private:
    QImage &image;
    int x = 0;
    int y = 0;
};

// The index of pixel i of a run: RLE8 repeats one byte, RLE4 alternates its two nibbles.
std::uint8_t RunIndex(std::uint8_t value, int i, int bitCount)
{
    return bitCount == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F);
}

void ReadAbsoluteRun(TRleReader &reader, std::uint8_t *to, int count, int bitCount)
{
    std::uint8_t packed = 0;
    for (int i = 0; i < count; ++i) {
        if (bitCount == 8 || i % 2 == 0)
            packed = reader.Next();
        to[i] = RunIndex(packed, i, bitCount);
    }
    reader.SkipToWord();
}

} // namespace

QImage ExpandBmpRle(const std::uint8_t *data, qsizetype size, int width, int height, int bitCount)
{
    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull())
        RaiseFormatError();
    image.fill(0);
    TRleReader reader(data, size);
    TRleCursor cursor(image);
    for (;;) {
        const int count = reader.Next();
        const std::uint8_t value = reader.Next();
        if (count > 0) {
            std::uint8_t *to = cursor.Span(count);
            for (int i = 0; i < count; ++i)
                to[i] = RunIndex(value, i, bitCount);
            continue;
        }
        switch (value) {
        case 0:
            cursor.EndOfLine();
            break;
        case 1:
            return image;
        case 2: {
            const int right = reader.Next();
            const int up = reader.Next();
            cursor.Delta(right, up);
            break;
        }
        default:
            ReadAbsoluteRun(reader, cursor.Span(value), value, bitCount);
        }
    }
}
