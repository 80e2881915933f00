/*
 * Gives the tick count from an injected source when one is set, else from a steady timer that
 * starts at its first use.
 */
#include "platform/ui/events/TickClock.h"

#include <QElapsedTimer>

namespace {

std::function<std::uint64_t()> &Source()
{
    static std::function<std::uint64_t()> source;
    return source;
}

std::uint64_t SteadyTicks()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return std::uint64_t(timer.elapsed());
}

} // namespace

std::uint64_t GetTickCount64()
{
    return Source() ? Source()() : SteadyTicks();
}

std::uint32_t GetTickCount()
{
    // Keeps the low 32 bits, so the count wraps to 0 after 4294967295: 4294967301 becomes 5.
    return std::uint32_t(GetTickCount64());
}

void SetTickSource(std::function<std::uint64_t()> source)
{
    Source() = std::move(source);
}
