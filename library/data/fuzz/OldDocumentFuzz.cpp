// Reads arbitrary bytes as an old-form database-interface document, with the test back-end's
// classes registered so that databases and folders are read too. The layer's own errors are
// expected; any other exception or fault is a finding.
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/base/Exception.h"
#include "platform/com/streams/MemoryStream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    EnsureTestLayer();
    TMemoryStream memory(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    try {
        TDatabaseInterface document;
        document.LoadFromStream(memory);
    } catch (const Exception &) {
    }
    return 0;
}
