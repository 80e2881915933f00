/*
 * Keeps a drawing scale per paint device in one map for the lifetime of a TPatternScale. Nested
 * objects on one device each restore the scale they found, so they must end in reverse order.
 */
#include "platform/ui/PatternScale.h"

#include <map>

namespace {

// The devices being drawn larger; user-interface thread only.
std::map<const QPaintDevice *, int> &Scales()
{
    static std::map<const QPaintDevice *, int> scales;
    return scales;
}

} // namespace

TPatternScale::TPatternScale(const QPaintDevice *device, int scale)
    : device(device), previous(PatternScaleOf(device))
{
    Scales()[device] = scale;
}

TPatternScale::~TPatternScale()
{
    // 1 is what a missing entry means, so the entry is erased and no key outlives its device.
    if (previous == 1)
        Scales().erase(device);
    else
        Scales()[device] = previous;
}

int PatternScaleOf(const QPaintDevice *device)
{
    const auto found = Scales().find(device);
    return found == Scales().end() ? 1 : found->second;
}
