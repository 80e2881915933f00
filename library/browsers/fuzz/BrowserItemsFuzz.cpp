// Reads arbitrary bytes as the stored browser items of an old document (the old binary record,
// or a property stream in its place). The readers' own errors are expected; any other
// exception or fault is a finding.
#include "library/browsers/items/BrowserItems.h"
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "platform/base/RangeError.h"
#include "platform/com/streams/MemoryStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream memory(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    TBrowserItems items;
    try {
        items.LoadFromStream(memory, TGUID(), 1);
    } catch (const EVersionMismatch &) {
    } catch (const EStreamError &) {
    } catch (const ERangeError &) {
    } catch (const EPropertyStream &) {
    }
    return 0;
}
