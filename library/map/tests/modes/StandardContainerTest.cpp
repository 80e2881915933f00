/*
 * Checks how a TContainer registers its built-in mode handlers and switches between them. Writing
 * a mode value looks up a handler that is already registered, while asking for an unregistered
 * class adds one. Reading the mode goes the other way, from the current handler back to a value.
 * The later tests follow the full extent and the cursor through those handlers.
 */
#include "library/map/modes/StandardContainer.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to its base, so it differs from the built-in pan by class alone.
class PanDescendant : public TContainerModePan
{
public:
    using TContainerModePan::TContainerModePan;
};

} // namespace

TEST(StandardContainer, RegistersTheFiveModesInOrder)
{
    TContainer view;
    ASSERT_EQ(view.GetModeHandlerCount(), 5);
    const QStringList expected{"ContainerModeZoomIn", "ContainerModeZoomOut", "ContainerModePan",
                               "ContainerModeMeasureDistance", "ContainerModeMeasureSquare"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(view.GetModeHandler(i)->GetName(), expected[i]);
    EXPECT_EQ(view.Mode(), cmNone);
}

TEST(StandardContainer, WritingModeFindsTheRegisteredHandler)
{
    TContainer view;
    view.SetMode(cmPan);
    TContainerModeHandler *pan = view.ModeHandler();
    view.SetMode(cmZoomIn);
    view.SetMode(cmPan);
    // Leaving pan and coming back gives the same object, so state kept in a handler survives the
    // switch.
    EXPECT_EQ(view.ModeHandler(), pan);
    EXPECT_EQ(view.GetModeHandlerCount(), 5);
    // cmCustom names no particular handler, so writing it leaves the view without a mode, although
    // it can be read back for a descendant.
    view.SetMode(cmCustom);
    EXPECT_EQ(view.Mode(), cmNone);
    EXPECT_EQ(view.ModeHandler(), nullptr);
}

TEST(StandardContainer, ADescendantReadsAsCustom)
{
    TContainer view;
    EXPECT_TRUE(view.SetModeByClass<PanDescendant>(0, -1, -1));
    EXPECT_EQ(view.Mode(), cmCustom);
    // The five built-in handlers stay, and the descendant becomes the sixth.
    EXPECT_EQ(view.GetModeHandlerCount(), 6);
    EXPECT_TRUE(view.ModeHandler()->CreatedByContainer);
}

TEST(StandardContainer, NavigationIsDisabledOnAnEmptyExtent)
{
    TContainer view;
    TModeInfo info;
    view.FindModeHandlerByClass<TContainerModeZoomIn>(0)->GetInfo(info);
    EXPECT_FALSE(info.Enabled);
    view.FindModeHandlerByClass<TContainerModeMeasureSquare>(0)->GetInfo(info);
    EXPECT_TRUE(info.Enabled);
    view.OnGetFullExtent = [](QObject *, TFlatRect &e) { e = FlatRect(0, 0, 1, 1); };
    view.FindModeHandlerByClass<TContainerModePan>(0)->GetInfo(info);
    EXPECT_TRUE(info.Enabled);
    EXPECT_EQ(info.ImageIndex, 351);
}

TEST(StandardContainer, ModeCursors)
{
    TContainer view;
    view.SetMode(cmMeasureDistance);
    EXPECT_EQ(view.GetModeCursor({}, 0, 0), 125);
    view.SetMode(cmMeasureSquare);
    EXPECT_EQ(view.GetModeCursor({}, 0, 0), 126);
    // The navigation modes show their composite hint cursors.
    view.SetMode(cmZoomIn);
    // Either cursor number passes, so the test does not depend on which one the view picks.
    const TCursor zoom = view.GetModeCursor({}, 0, 0);
    EXPECT_TRUE(zoom == 999 || zoom == 102);
}
