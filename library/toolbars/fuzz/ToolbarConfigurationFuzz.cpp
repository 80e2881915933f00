// Reads arbitrary bytes as a stored toolbar configuration (the registry value, or the block of
// an old document). The reader's own errors are expected; any other exception or fault is a
// finding.
#include "library/toolbars/config/DocToolbars.h"

#include "library/core/streams/StreamHelpers.h"
#include "platform/base/RangeError.h"
#include "platform/com/streams/MemoryStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream memory(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    TDocToolbars toolbars;
    try {
        toolbars.LoadFromStream(memory);
    } catch (const EVersionMismatch &) {
    } catch (const EStreamError &) {
    } catch (const ERangeError &) {
    }
    return 0;
}
