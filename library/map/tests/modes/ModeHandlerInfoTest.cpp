/*
 * Checks the free helper functions that read a mode handler's presentation and place, and the
 * defaults of a plain handler. The helpers are compared with the TModeInfo that the same handler
 * fills, so they must agree with GetInfo and not merely return fixed values. Handlers come from a
 * TContainer or, for the defaults, are built without one.
 */
#include "library/map/modes/ModeHandlerInfo.h"
#include "library/map/modes/StandardContainer.h"

#include <gtest/gtest.h>

namespace {

// Two groups of sub-modes.
class GroupedMode : public TContainerModeHandler
{
public:
    using TContainerModeHandler::TContainerModeHandler;
    // A non-zero count is what HasSubModes looks for; the pan handler, which reports no sub-modes,
    // gives false.
    int GetSubModeCount() override { return 2; }
};

} // namespace

TEST(ModeHandlerInfo, HelpersReadTheHandlersPresentationAndPlace)
{
    TContainer view;
    // Navigation modes are disabled on an empty extent, so IsModeEnabled needs this 1 x 1 one.
    view.OnGetFullExtent = [](QObject *, TFlatRect &e) { e = FlatRect(0, 0, 1, 1); };
    TContainerModeHandler &pan = *view.FindModeHandlerByClass<TContainerModePan>(0);
    TModeInfo info;
    pan.GetInfo(info);
    EXPECT_EQ(GetModeCaption(pan), info.Caption);
    EXPECT_EQ(GetModeHint(pan), info.Hint);
    EXPECT_EQ(GetModeButtonCaption(pan), info.ButtonCaption);
    EXPECT_EQ(GetModeImageIndex(pan), 351);
    EXPECT_TRUE(IsModeEnabled(pan));
    EXPECT_EQ(GetModeShortCut(pan), info.ShortCut);
    int group = 0, order = 0;
    GetModeGroupAndOrder(pan, group, order);
    EXPECT_EQ(group, info.Group);
    EXPECT_EQ(order, info.Order);

    EXPECT_FALSE(IsCurrentMode(pan));
    view.SetMode(cmPan);
    EXPECT_TRUE(IsCurrentMode(pan));
    EXPECT_FALSE(HasSubModes(pan));
}

TEST(ModeHandlerInfo, SubModeDefaultsAndGroups)
{
    TContainerModeHandler plain;
    QString name = "old";
    // Stale values go in so that the checks show each output being overwritten.
    int items = 5, image = 5;
    plain.GetSubModeHint(0, name, items, image);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(items, 0);
    EXPECT_EQ(image, -1);
    bool enabled = false;
    TShortCut shortCut = 1;
    name = "old";
    plain.GetSubModeInfo(0, 0, name, image, enabled, shortCut);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(image, 361);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(shortCut, 0);
    EXPECT_FALSE(plain.IsSubModeOwnerDraw());
    EXPECT_FALSE(IsCurrentMode(plain));

    GroupedMode grouped;
    EXPECT_TRUE(HasSubModes(grouped));
}
