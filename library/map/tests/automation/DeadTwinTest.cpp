/*
 * Checks that automation twins kept past the end of their objects still answer. Each test builds
 * an object, takes its twin, destroys the object and gives the twin to ExpectNeutral, which calls
 * the methods by reflection. The map passed along names the getters whose neutral answer is
 * something other than zero, empty or nil.
 */
#include "library/map/clipregion/automation/ClipRegionTwins.h"
#include "library/map/composition/Composition.h"
#include "library/map/composition/automation/CompositionTwin.h"
#include "library/map/composition/automation/ValueTwins.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayeredComposition.h"
#include "library/map/layers/automation/LayerTwins.h"
#include "library/map/modes/StandardModes.h"
#include "library/map/modes/automation/ContainerModeHandlerTwin.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/tests/automation/TwinInvoker.h"
#include "library/map/view/automation/ContainerTwin.h"

#include <gtest/gtest.h>

namespace {

// Every method of a twin whose object is gone succeeds; every getter gives its neutral value.
void ExpectNeutral(TComAutoObject &Twin, const std::map<QByteArray, QVariant> &Exceptions)
{
    const std::vector<TTwinCall> calls = CallEveryMethod(Twin);
    // A twin that exposes no methods would otherwise pass with the loop never entered.
    ASSERT_FALSE(calls.empty());
    for (const TTwinCall &call : calls) {
        EXPECT_FALSE(call.Failed) << call.Method.constData() << ": " << Twin.ErrorMessage().toStdString();
        // Exceptions are looked up by the bare name, so the signature Get_ViewScale() matches the
        // key Get_ViewScale.
        EXPECT_EQ(call.Value, NeutralAnswer(call, Exceptions)) << call.Method.constData();
    }
}

} // namespace

TEST(DeadTwins, AViewTwinAnswersNeutrallyOnceTheViewIsGone)
{
    auto view = MakeView(100, 80);
    std::shared_ptr<TCCustomContainer> twin = view->GetAutomationObject();
    view.reset();
    ExpectNeutral(*twin, {{"Get_ViewScale", 1.0}});
}

TEST(DeadTwins, AModeTwinAnswersNeutrallyOnceItsViewIsGone)
{
    auto view = MakeView(100, 80);
    view->SetModeByClass<TContainerModePan>(0, -1, -1);
    std::shared_ptr<TCContainerModeHandler> twin = view->ModeHandler()->GetAutomationObject();
    view.reset();
    ExpectNeutral(*twin, {{"Get_SubModeGroup", -1}, {"Get_SubModeItem", -1}});
}

TEST(DeadTwins, CompositionBookmarkAndScaleTwinsAnswerNeutrallyOnceTheCompositionIsGone)
{
    auto composition = std::make_unique<TComposition>();
    composition->AddStandardScale(1, 500);
    auto view = MakeView(100, 80);
    // One bookmark and one scale must exist for index 0 to name something below.
    composition->AddBookmark(view.get());
    std::shared_ptr<TCComposition> twin = composition->GetAutomationObject();
    // The twins of the parts are taken while the composition lives; its reset must cut off all
    // three.
    std::shared_ptr<TCContainerBookmark> bookmark = BookmarkTwin(*composition, 0);
    std::shared_ptr<TCStandardScale> scale = StandardScaleTwin(*composition, 0);
    composition.reset();
    ExpectNeutral(*twin, {{"Get_BackColor", 0xFFFFFF}});
    ExpectNeutral(*bookmark, {{"Get_FlatDeviceScale", 1.0}});
    ExpectNeutral(*scale, {{"Get_Scale", 1.0}});
}

TEST(DeadTwins, LayerFolderAndClipRegionTwinsAnswerNeutrallyOnceTheLayerIsGone)
{
    auto composition = std::make_unique<TLayeredComposition>();
    TFolderLayer &folder = composition->AddOwner().AddFolder(QStringLiteral("Папка"), false);
    std::shared_ptr<TCCompositionLayer> twin = folder.GetAutomationObject();
    std::shared_ptr<TCClipRegion> region = folder.ClipRegion().GetAutomationObject();
    // The pointer has the general layer type; the cast proves that it is the folder's own twin, so
    // the folder methods are called too.
    ASSERT_NE(qobject_cast<TCFolderLayer *>(twin.get()), nullptr);
    // Only the layer goes here, while the composition lives on. The folder reference must not be
    // used after this call.
    folder.Delete();
    const std::map<QByteArray, QVariant> layerNeutrals{
        {"Get_Index", -1}, {"Get_SeqID", -1}, {"Get_MinDrawScale", 1e-33}, {"Get_MaxDrawScale", 1e33}};
    ExpectNeutral(*twin, layerNeutrals);
    ExpectNeutral(*region, {});
}
