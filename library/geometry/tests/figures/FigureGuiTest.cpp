/*
 * Checks how a figure class is matched to its GUI class and what the base GUI answers. Two small
 * GUI classes are registered for point classes, lookups are compared by the address of the class
 * record, and a live figure then gets its GUI through the same registry. Nothing here undoes the
 * registrations, so code that runs later in the process can still meet them.
 */
#include "library/geometry/figures/gui/FigureGui.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/points/ShapePoint.h"

#include <gtest/gtest.h>

namespace {

class TPointGuiForTest : public TFigureGui
{
public:
    static const TFigureGuiClass Class;
    using TFigureGui::TFigureGui;
    int GetVerbCount() override { return 1; }
};
const TFigureGuiClass TPointGuiForTest::Class{
    "TPointGuiForTest", [](TFigure *figure) { return std::make_unique<TPointGuiForTest>(figure); }};

class TSecondGuiForTest : public TFigureGui
{
public:
    static const TFigureGuiClass Class;
    using TFigureGui::TFigureGui;
};
const TFigureGuiClass TSecondGuiForTest::Class{
    "TSecondGuiForTest", [](TFigure *figure) { return std::make_unique<TSecondGuiForTest>(figure); }};

TEST(FigureGuiRegistry, FindsTheClassThroughAncestorsAndTheFirstEntryWins)
{
    EXPECT_EQ(&FindFigureGuiClass(TFigure::Class), &TFigureGui::Class);
    EXPECT_EQ(&FindFigureGuiClass(TShapePointZ::Class), &TFigureGui::Class);
    RegisterFigureGui(&TShapePoint::Class, &TPointGuiForTest::Class);
    // The class already has an entry, so this one must change nothing: the lookups below still
    // find the first.
    RegisterFigureGui(&TShapePoint::Class, &TSecondGuiForTest::Class);
    // A null on either side must leave the lookups as they were.
    RegisterFigureGui(nullptr, &TSecondGuiForTest::Class);
    RegisterFigureGui(&TShapePointM::Class, nullptr);
    EXPECT_EQ(&FindFigureGuiClass(TShapePoint::Class), &TPointGuiForTest::Class);
    // TShapePointZ has no entry of its own; the answer comes from its ancestor TShapePoint.
    EXPECT_EQ(&FindFigureGuiClass(TShapePointZ::Class), &TPointGuiForTest::Class);
    EXPECT_EQ(&FindFigureGuiClass(TFigure::Class), &TFigureGui::Class);
    EXPECT_EQ(&FindFigureGuiClass(TShapeMultipoint::Class), &TFigureGui::Class);

    TShapePointZ figure(nullptr);
    TFigureGui *gui = figure.GetGui();
    ASSERT_NE(gui, nullptr);
    // The GUI is made once and kept, so a second call returns the same pointer.
    EXPECT_EQ(gui, figure.GetGui());
    EXPECT_EQ(gui->Figure(), &figure);
    EXPECT_EQ(gui->GetVerbCount(), 1);
}

TEST(FigureGui, TheBaseOffersNothing)
{
    TShapeMultipoint figure(nullptr);
    TFigureGui gui(&figure);
    EXPECT_EQ(gui.GetVerbCount(), 0);
    EXPECT_EQ(gui.GetVerb(0), DefaultMenuVerb);
}

} // namespace
