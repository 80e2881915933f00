// Reads arbitrary bytes as the built-in world map's zlib blob; anything but a map or one of the
// system's errors is a finding.
#include "library/geometry/worldmap/fuzz/WorldMapInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (!ReadWorldMapInput(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        std::abort();
    return 0;
}
