// Reads arbitrary bytes as a raster (own format, BMP and every codec), then makes every cell
// present and copies the pixels out, as drawing and saving would.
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
    } catch (const Exception &) {
    }
    return 0;
}
