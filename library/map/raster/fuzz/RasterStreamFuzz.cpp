// Reads arbitrary bytes as a raster (own format, BMP with its run-length forms and every codec),
// makes every cell present and copies the pixels out, as drawing and saving would; a raster
// that opens is then written in the own format, whose cells go through the codecs again with
// the palette and pixel type the foreign file gave, and read back.
#include "library/map/raster/Raster.h"
#include "library/map/raster/manager/RasterManager.h"
#include "platform/com/streams/MemoryStream.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream stream(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    TRaster raster;
    try {
        raster.LoadFromStream(stream);
        raster.MaterializeAll();
        raster.CopyToBitmap();
        // The round trip is about the cells' codecs: a few cells show them all, and large
        // pictures that a few bytes of RLE or deflate describe would only slow the fuzzer down.
        if (raster.Empty() || raster.Format() == rfOwn || std::int64_t(raster.Width()) * raster.Height() > 1 << 20)
            return 0;
        TMemoryStream own;
        raster.SaveToStream(own);
        own.SetPosition(0);
        TRaster copy;
        copy.LoadFromStream(own);
        copy.CopyToBitmap();
    } catch (const Exception &) {
    }
    return 0;
}
