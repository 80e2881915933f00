// Reads arbitrary bytes as a packed shape record, type byte first. A refusal must be one of
// the system's errors and leave the shape as it was; anything else is a finding.
#include "library/geometry/figures/fuzz/ShapeInputs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (ReadShapeRecordInput(bytes) == ShapeInputOutcome::Finding)
        std::abort();
    return 0;
}
