#pragma once

#include "library/core/system/MenuVerb.h"

#include <QString>
#include <functional>
#include <memory>

class TCompositionLayer;

// The user-interface companion of a layer: its kind's name, its properties dialog and four
// groups of menu verbs (the first is the one automation offers). The base offers no verbs.
class TCompositionLayerGui
{
public:
    explicit TCompositionLayerGui(TCompositionLayer &Layer) : layer(Layer) {}
    virtual ~TCompositionLayerGui() = default;

    TCompositionLayer &Layer() const { return layer; }
    virtual QString GetKindName() const { return QStringLiteral("слой"); }

    // Mode 0 shows the layer's properties, 1 edits the layer; through LayerPropertiesHook.
    void ShowProperties(int Mode);
    virtual void EditLayer() { ShowProperties(1); }

    static constexpr int VerbGroupCount = 4;
    virtual int GetVerbCount(int Group) const;
    virtual TMenuVerb GetVerb(int Group, int Index) const;
    virtual void ExecuteVerb(int Group, int Index, quintptr WindowHandle);

private:
    TCompositionLayer &layer;
};

class TFolderLayerGui : public TCompositionLayerGui
{
public:
    using TCompositionLayerGui::TCompositionLayerGui;
    QString GetKindName() const override { return QStringLiteral("папка слоёв"); }
};

// Set by the application to show (Mode 0) or edit (Mode 1) a layer; empty by default.
extern std::function<void(TCompositionLayer &Layer, int Mode)> LayerPropertiesHook;

using TLayerGuiFactory = std::function<std::unique_ptr<TCompositionLayerGui>(TCompositionLayer &)>;
using TLayerClassTest = std::function<bool(const TCompositionLayer &)>;

// Registers the companion of layers that pass IsOfClass. Lookups take the latest registration
// that the layer passes, so a layer kind registers after its ancestors (as start-up does).
void RegisterCompositionLayerGui(TLayerClassTest IsOfClass, TLayerGuiFactory Factory);
template <class TLayer, class TGui>
void RegisterCompositionLayerGui()
{
    RegisterCompositionLayerGui(
        [](const TCompositionLayer &layer) { return dynamic_cast<const TLayer *>(&layer) != nullptr; },
        [](TCompositionLayer &layer) { return std::make_unique<TGui>(layer); });
}
// A new companion for Layer: from the registration that fits it, else the base companion.
std::unique_ptr<TCompositionLayerGui> CreateCompositionLayerGui(TCompositionLayer &Layer);
// Start-up: the base and folder companions. Shutdown: none.
void RegisterStandardLayerGuis();
void ClearCompositionLayerGuis();
