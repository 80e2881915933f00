// Inflates arbitrary bytes, reading and skipping forward. Corrupt data may raise
// EZDecompressionError; any other exception or fault is a finding.
#include "platform/com/streams/MemoryStream.h"
#include "platform/com/streams/ZDecompressionStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMemoryStream source(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    try {
        TZDecompressionStream stream(source);
        char chunk[512];
        while (stream.Read(chunk, sizeof chunk) > 0)
            stream.Seek(7, TSeekOrigin::soCurrent);
    } catch (const EZDecompressionError &) {
    }
    return 0;
}
