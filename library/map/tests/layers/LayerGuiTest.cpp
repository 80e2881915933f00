/*
 * Checks how a layer finds its GUI companion through the class registry, and how requests for
 * properties and editing end in one global hook. Registry and hook outlive the fixture, so SetUp
 * registers the standard companions and TearDown clears both. Each test builds its layers in the
 * fixture's composition and talks to them through Gui().
 */
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayerGui.h"
#include "library/map/layers/LayeredComposition.h"

#include <gtest/gtest.h>

namespace {

class PlainLayer : public TCompositionLayer
{
public:
    using TCompositionLayer::TCompositionLayer;
    QString GetLayerClassName() const override { return "TPlainLayer"; }
    TGUID GetLayerClassID() const override { return {}; }
};

// Gets no companion of its own, so Gui() has to fall back on the one registered for PlainLayer.
class RoadLayer : public PlainLayer
{
public:
    using PlainLayer::PlainLayer;
};

// A companion with one verb in the first group.
class RoadGui : public TCompositionLayerGui
{
public:
    using TCompositionLayerGui::TCompositionLayerGui;
    QString GetKindName() const override { return "дороги"; }
    int GetVerbCount(int group) const override { return group == 0 ? 1 : 0; }
    TMenuVerb GetVerb(int group, int index) const override
    {
        TMenuVerb verb = TCompositionLayerGui::GetVerb(group, index);
        verb.Caption = "Обновить";
        return verb;
    }
};

struct LayerGuiTest : testing::Test
{
    void SetUp() override { RegisterStandardLayerGuis(); }
    void TearDown() override
    {
        ClearCompositionLayerGuis();
        // The hook set by a test refers to that test's locals, so it must not stay behind.
        LayerPropertiesHook = nullptr;
    }
    TLayeredComposition composition;
};

TEST_F(LayerGuiTest, EachLayerGetsTheCompanionOfItsNearestRegisteredClass)
{
    RegisterCompositionLayerGui<PlainLayer, RoadGui>();
    TFolderLayer &root = composition.AddOwner();
    auto *folder = root.AddNew<TFolderLayer>();
    auto *road = folder->AddNew<RoadLayer>();
    EXPECT_EQ(folder->Gui().GetKindName(), "папка слоёв");
    EXPECT_EQ(road->Gui().GetKindName(), "дороги");
    EXPECT_EQ(&road->Gui().Layer(), road);
    EXPECT_EQ(road->Gui().GetVerbCount(0), 1);
    EXPECT_EQ(road->Gui().GetVerb(0, 0).Caption, "Обновить");

    // The base companion offers empty verbs and nothing to execute.
    EXPECT_EQ(folder->Gui().GetVerbCount(0), 0);
    EXPECT_EQ(folder->Gui().GetVerb(1, 0), DefaultMenuVerb);
    // With the registry empty, a new PlainLayer answers "слой" and no longer "дороги".
    ClearCompositionLayerGuis();
    EXPECT_EQ(root.AddNew<PlainLayer>()->Gui().GetKindName(), "слой");
}

TEST_F(LayerGuiTest, PropertiesAndEditingGoThroughTheApplicationsHook)
{
    auto *layer = composition.AddOwner().AddNew<PlainLayer>();
    layer->Gui().ShowProperties(0);  // no hook: nothing happens
    std::vector<int> modes;
    LayerPropertiesHook = [&](TCompositionLayer &shown, int mode) {
        EXPECT_EQ(&shown, layer);
        modes.push_back(mode);
    };
    layer->Gui().ShowProperties(0);
    layer->Gui().EditLayer();
    // ShowProperties hands its mode on unchanged, here 0, while EditLayer arrives as mode 1. The
    // call made before the hook was set left no entry.
    EXPECT_EQ(modes, (std::vector<int>{0, 1}));
}

} // namespace
