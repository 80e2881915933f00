/*
 * Picks the user-interface companion for a layer from a list of class tests paired with factories,
 * and supplies the base companion's behaviour. The caller owns each companion, which refers to its
 * layer and so must not outlive it.
 */
#include "library/map/layers/LayerGui.h"

#include "library/map/layers/CompositionLayer.h"

#include <vector>

std::function<void(TCompositionLayer &Layer, int Mode)> LayerPropertiesHook;

namespace {

struct TCompositionLayerGuiRegistration
{
    TLayerClassTest IsOfClass;
    TLayerGuiFactory Factory;
};

std::vector<TCompositionLayerGuiRegistration> &Registrations()
{
    static std::vector<TCompositionLayerGuiRegistration> registrations;
    return registrations;
}

} // namespace

void TCompositionLayerGui::ShowProperties(int Mode)
{
    // Without a hook the call does nothing, so the library also runs where no application has set
    // one.
    if (LayerPropertiesHook)
        LayerPropertiesHook(layer, Mode);
}

int TCompositionLayerGui::GetVerbCount(int) const
{
    return 0;
}

TMenuVerb TCompositionLayerGui::GetVerb(int, int) const
{
    return DefaultMenuVerb;
}

void TCompositionLayerGui::ExecuteVerb(int, int, quintptr) {}

void RegisterCompositionLayerGui(TLayerClassTest IsOfClass, TLayerGuiFactory Factory)
{
    Registrations().push_back({std::move(IsOfClass), std::move(Factory)});
}

std::unique_ptr<TCompositionLayerGui> CreateCompositionLayerGui(TCompositionLayer &Layer)
{
    const auto &registrations = Registrations();
    // Searched from the newest entry back: a folder passes both standard tests, and this order
    // reaches the folder test before the general one.
    for (auto at = registrations.rbegin(); at != registrations.rend(); ++at)
        if (at->IsOfClass(Layer))
            return at->Factory(Layer);
    return std::make_unique<TCompositionLayerGui>(Layer);
}

void RegisterStandardLayerGuis()
{
    // This one must come first, since its test accepts every layer and would hide entries
    // registered before it.
    RegisterCompositionLayerGui<TCompositionLayer, TCompositionLayerGui>();
    RegisterCompositionLayerGui<TFolderLayer, TFolderLayerGui>();
}

void ClearCompositionLayerGuis()
{
    Registrations().clear();
}
