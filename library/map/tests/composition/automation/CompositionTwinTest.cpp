/*
 * Drives a layered composition through its automation twins and compares what they report with the
 * objects behind them. Twins are handed out by the composition, its layers, views and clip
 * regions, and mostly come back as base pointers that the tests cast to the concrete twin.
 * Booleans read as -1 for true and 0 for false, and a bad index is reported by a null result or by
 * Failed, not by an exception.
 */
#include "library/geometry/automation/PointObjects.h"
#include "library/map/clipregion/automation/ClipRegionTwins.h"
#include "library/map/composition/Composition.h"
#include "library/map/composition/automation/CompositionTwin.h"
#include "library/map/composition/automation/ValueTwins.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayeredComposition.h"
#include "library/map/layers/automation/LayerTwins.h"
#include "library/map/layers/automation/MenuVerbTwin.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/view/automation/ContainerTwin.h"

#include <gtest/gtest.h>

namespace {

// The order of the members matters: the twin is obtained from the composition, so that must be
// built first, and it is destroyed last.
class CompositionTwin : public ::testing::Test
{
protected:
    TLayeredComposition composition;
    std::shared_ptr<TCComposition> twin = composition.GetAutomationObject();
};

} // namespace

// Author is a plain field, so writing it leaves the modified flag alone, whereas the caption goes
// through a setter that raises it. Both calls for the automation object must return the same twin.
TEST_F(CompositionTwin, IsKeptByTheCompositionAndWritesPlainFieldsWithoutMarkingIt)
{
    EXPECT_EQ(composition.GetAutomationObject(), twin);
    twin->Set_Author(QStringLiteral("Автор"));
    EXPECT_EQ(composition.Author, "Автор");
    EXPECT_FALSE(composition.GetModified());
    twin->Set_Caption(QStringLiteral("Карта"));
    EXPECT_EQ(twin->Get_Caption(), "Карта");
    EXPECT_EQ(twin->Get_Modified(), -1);
    // Only the low byte is kept: 0x104 is 260, and 260 - 256 = 4.
    twin->Set_DistanceUnit(0x104);
    EXPECT_EQ(twin->Get_DistanceUnit(), 4);
}

// Unlike the composition's own AddBookmark, the twin's refuses a null view and adds nothing. A
// bookmark twin stays tied to its bookmark and not to an index.
TEST_F(CompositionTwin, BookmarksNeedAViewAndTheirTwinsFollowThem)
{
    EXPECT_EQ(twin->AddBookmark(nullptr), nullptr);
    EXPECT_EQ(twin->Get_BookmarkCount(), 0);

    auto view = MakeView(100, 80);
    view->SetComposition(&composition);
    auto viewTwin = view->GetAutomationObject();
    auto first = std::dynamic_pointer_cast<TCContainerBookmark>(twin->AddBookmark(viewTwin.get()));
    auto second = std::dynamic_pointer_cast<TCContainerBookmark>(twin->AddBookmark(viewTwin.get()));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->Set_Description(QStringLiteral("Вторая"));
    EXPECT_EQ(twin->Get_Bookmark(1), second);

    // The point handed out is a copy. Changing its X does not touch the bookmark until the point
    // is given back through Set_FlatCenter.
    auto center = std::dynamic_pointer_cast<TCModelPoint>(second->Get_FlatCenter());
    center->SetX(1000);
    EXPECT_NE(composition.Bookmarks()[1].FlatCenter.X, 1000);
    second->Set_FlatCenter(center.get());
    EXPECT_EQ(composition.Bookmarks()[1].FlatCenter.X, 1000);

    // The second bookmark moves from index 1 to 0, yet its twin still finds it. The twin of the
    // deleted one stays usable and answers with an empty description and a scale of 1.
    twin->DeleteBookmark(0);
    EXPECT_EQ(second->Get_Description(), "Вторая");
    EXPECT_EQ(first->Get_Description(), QString());
    EXPECT_EQ(first->Get_FlatDeviceScale(), 1.0);
    view->SetComposition(nullptr);
}

TEST_F(CompositionTwin, StandardScalesAndIndexErrors)
{
    auto scale = std::dynamic_pointer_cast<TCStandardScale>(twin->AddStandardScale());
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->Get_Text(), "1:1");
    EXPECT_EQ(scale->Get_ShortCut(), 0);
    EXPECT_FALSE(composition.GetModified());
    // The index is stored as given, but 11 lies beyond the ten digit keys, so no shortcut comes of
    // it.
    scale->Set_KeyIndex(11);
    EXPECT_EQ(scale->Get_KeyIndex(), 11);
    EXPECT_EQ(scale->Get_ShortCut(), 0);

    const int count = twin->Get_StandardScaleCount();
    // Valid indexes run from 0 to count - 1, so count itself is the first one out of range. The
    // failed call must leave the list unchanged.
    twin->DeleteStandardScale(count);
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->Get_StandardScaleCount(), count);
    EXPECT_EQ(twin->Get_StandardScale(-1), nullptr);
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->Get_StandardScale(count - 1), scale);
    twin->DeleteStandardScale(count - 1);
    // Failed describes the latest call, so a successful one clears what the bad index had set.
    EXPECT_FALSE(twin->Failed());
    EXPECT_EQ(scale->Get_Scale(), 1.0);
    EXPECT_EQ(scale->Get_Text(), QString());
}

// A layer has one lasting twin, so reaching it through the parent or directly gives the same
// object, and Get_Parent leads back to the folder's twin.
TEST_F(CompositionTwin, LayerTwinsWriteFieldsAndFoldersHandOutTheirChildren)
{
    TFolderLayer &root = composition.AddOwner();
    TFolderLayer &folder = root.AddFolder(QStringLiteral("Папка"), false);
    root.AddFolder(QStringLiteral("Другая"), false);
    auto rootTwin = std::dynamic_pointer_cast<TCFolderLayer>(root.GetAutomationObject());
    ASSERT_NE(rootTwin, nullptr);
    EXPECT_EQ(rootTwin->Get_LayerCount(), 2);
    auto layer = std::dynamic_pointer_cast<TCCompositionLayer>(rootTwin->Get_Layer(0));
    EXPECT_EQ(layer, folder.GetAutomationObject());
    EXPECT_EQ(rootTwin->Get_Layer(2), nullptr);
    EXPECT_TRUE(rootTwin->Failed());
    EXPECT_EQ(layer->Get_Parent(), rootTwin);

    EXPECT_EQ(layer->Get_Expanded(), -1);
    // Expanded is the opposite of the folder's Closed field, so writing 0 sets Closed.
    layer->Set_Expanded(0);
    EXPECT_TRUE(folder.Closed);
    // The value wraps to one byte and is not clamped: 300 - 256 = 44.
    layer->Set_Transparency(300);
    EXPECT_EQ(folder.Transparency, 44);
    // A sibling already has this caption, and the change is accepted all the same.
    layer->Set_Caption(QStringLiteral("Другая"));
    EXPECT_EQ(folder.Caption, "Другая");
    // Any non-zero input counts as true and reads back as -1, not as the 2 that was written.
    layer->Set_Visible(2);
    EXPECT_EQ(layer->Get_Visible(), -1);

    auto verb1 = std::dynamic_pointer_cast<TCMenuVerb>(layer->Get_Verb(0));
    auto verb2 = std::dynamic_pointer_cast<TCMenuVerb>(layer->Get_Verb(0));
    ASSERT_NE(verb1, nullptr);
    // Verb twins are made anew on each request, so compare the verbs they wrap and not the twin
    // pointers.
    EXPECT_NE(verb1, verb2);
    EXPECT_EQ(verb1->Verb(), verb2->Verb());
}

// The shape twin works on the region's own borders, so the points added below change the region at
// once, with no Set_Shape call.
TEST_F(CompositionTwin, AClipRegionTwinTakesAShapeAndItsShapeTwinIsTheBorders)
{
    TFolderLayer &root = composition.AddOwner();
    auto region = root.ClipRegion().GetAutomationObject();
    EXPECT_EQ(region, std::dynamic_pointer_cast<TCClipRegion>(root.GetAutomationObject()->Get_ClipRegion()));

    auto shape = std::dynamic_pointer_cast<TCClipRegionShape>(region->Get_Shape());
    ASSERT_NE(shape, nullptr);
    shape->AddPoint(0, 0);
    shape->AddPoint(10, 0);
    shape->AddPoint(10, 10);
    EXPECT_FALSE(root.ClipRegion().IsEmpty());

    TCClipRegion own;
    // Assign copies the borders. The later Set_Shape with null empties the folder's region, and
    // the copy can still be used to restore it.
    own.Assign(region.get());
    EXPECT_FALSE(own.Region()->IsEmpty());
    region->Set_Shape(nullptr);
    EXPECT_TRUE(root.ClipRegion().IsEmpty());
    // The temporary shared pointer lives until the end of the call, which keeps the raw shape
    // pointer valid while it is being used.
    region->Set_Shape(own.Get_Shape().get());
    EXPECT_FALSE(root.ClipRegion().IsEmpty());
    region->Set_Name(QStringLiteral("Граница"));
    EXPECT_EQ(region->Get_Name(), "Граница");
}
