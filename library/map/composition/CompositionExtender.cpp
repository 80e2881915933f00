/*
 * Holds the extender factories in one list shared by registering, clearing and reading.
 */
#include "library/map/composition/CompositionExtender.h"

namespace {

std::vector<TCompositionExtenderFactory> &Factories()
{
    // Built on the first call, so even static initializers can register.
    static std::vector<TCompositionExtenderFactory> factories;
    return factories;
}

} // namespace

void RegisterCompositionExtenderFactory(TCompositionExtenderFactory factory)
{
    Factories().push_back(std::move(factory));
}

void ClearCompositionExtenderFactories()
{
    Factories().clear();
}

const std::vector<TCompositionExtenderFactory> &CompositionExtenderFactories()
{
    return Factories();
}
