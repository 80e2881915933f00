// Reads arbitrary bytes as a shape in an old-form property stream (the first byte picks the
// kind and the section). Anything but reading or one of the system's errors is a finding.
#include "library/geometry/figures/fuzz/ShapeInputs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (LoadShapeKeyValueInput(bytes) == ShapeInputOutcome::Finding)
        std::abort();
    return 0;
}
