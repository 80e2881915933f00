// Reads arbitrary bytes as the stream of a shape: the first byte picks the shape class, the
// rest is its stream. A short or corrupt stream may raise the stream read error or the version
// error and must leave the figure as it was; anything else is a finding.
#include "library/core/streams/StreamHelpers.h"
#include "library/geometry/figures/fuzz/FigureStreamKinds.h"
#include "platform/com/streams/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QByteArray StateOf(TFigure &figure)
{
    TMemoryStream stream;
    figure.SaveToStream(stream);
    return stream.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const TFigureClass &kind = *FigureStreamKinds()[data[0] % FigureStreamKinds().size()];
    std::unique_ptr<TFigure> figure(kind.Create(nullptr));
    const QByteArray before = StateOf(*figure);
    TMemoryStream stream(QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1)));
    try {
        figure->LoadFromStream(stream);
    } catch (const EStreamError &) {
        if (StateOf(*figure) != before)
            std::abort();
    } catch (const EVersionMismatch &) {
        if (StateOf(*figure) != before)
            std::abort();
    }
    return 0;
}
