// Opens arbitrary bytes as an XML-form property stream and reads everything in them.
// Unreadable data may raise EPropertyStream; any other exception or fault is a finding.
#include "library/core/fuzz/PropertyStreamWalk.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "platform/com/streams/MemoryStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const IStream memory = std::make_shared<TMemoryStream>(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    try {
        if (TPropertyStreamXML::CanRead(memory, QString())) {
            TPropertyStreamXML stream(memory, QString());
            WalkPropertySection(stream);
        }
    } catch (const EPropertyStream &) {
    }
    return 0;
}
