// Opens arbitrary bytes through the property-stream factory and reads everything in them.
// Unreadable data may raise EPropertyStream; any other exception or fault is a finding.
#include "library/core/fuzz/PropertyStreamWalk.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "platform/com/streams/MemoryStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream memory(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    try {
        if (auto stream = CreatePropertyStreamFromStream(memory, QString(), false))
            WalkPropertySection(*stream);
    } catch (const EPropertyStream &) {
    }
    return 0;
}
