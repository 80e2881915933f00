/*
 * Drives the selection of a vector view with synthetic mouse and key input and compares the picked
 * figures or handles with sets worked out from their coordinates. The press runs the whole drag,
 * so the later moves, clicks and release have to be queued before it. The figures then come back
 * through the view's selection, the layer's own record and the edit phase. The remaining tests
 * call the view directly for deletion, undo blocks, transforms, protection, dataset refreshing and
 * the answers given with no active layer.
 */
#include "library/map/editing/HandleFlashing.h"
#include "library/map/tests/editing/EditingViewFixture.h"

#include "library/core/progress/Progress.h"

#include <gtest/gtest.h>

namespace {

// Three squares (corners 5 pixels from their centres) at device (40, 40), (100, 50) and
// (160, 50), each with its centre as a hidden handle, in the edit mode.
class VectorSelection : public EditingView
{
protected:
    VectorSelection()
    {
        a = Figure(40, 40);
        b = Figure(100, 50);
        c = Figure(160, 50);
        // The kinds go by handle index: four corners of kind 0, then the centre that Figure
        // appends as point 4, hidden through kind 5.
        layer->Kinds = {0, 0, 0, 0, 5};
        view.SetModeByClass<TContainerModeEdit>(0, 0, 0);
    }
    TShapeMultipoint *Figure(int x, int y)
    {
        TShapeMultipoint *figure = Square(x, y, 5);
        figure->AddPoint(At(x, y));
        return figure;
    }
    // A rectangle dragged with the left button from one corner to the other.
    void DragRect(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // Queued events carry the modifiers in force when they are queued, so these are set before
        // the move and the release; the press gets the same keys as an argument.
        input.Modifiers = keys;
        input.Move(to, Qt::LeftButton);
        input.Release(to);
        Press(from, keys);
    }
    void ClickAt(QPoint at)
    {
        input.Release(at);
        Press(at);
    }
    // Lists the picked figures in the fixed order a, b, c, so a comparison does not depend on the
    // order in which they were selected.
    std::vector<TFigure *> Selected()
    {
        std::vector<TFigure *> figures;
        for (TFigure *figure : {a, b, c})
            if (view.SelectedFigures().Contains(figure))
                figures.push_back(figure);
        return figures;
    }
    TShapeMultipoint *a = nullptr, *b = nullptr, *c = nullptr;
};

using Figures = std::vector<TFigure *>;

} // namespace

// Figure a spans 35..45 both ways and fits whole into 30..102 by 30..60. Figure b spans x 95..105,
// so the edge at 102 cuts it: the inside rule leaves it out and the touching rule takes it.
TEST_F(VectorSelection, ARectangleSelectsWhatLiesInsideOrWhatItTouches)
{
    // The rectangle holds a and the left half of b.
    DragRect({30, 30}, {102, 60});
    EXPECT_EQ(Selected(), (Figures{a}));
    EXPECT_TRUE(view.LastInside);
    EXPECT_EQ(layer->LayerSelection, (Figures{a}));

    view.ContainerSelectMode = smByRect;
    DragRect({30, 30}, {102, 60});
    EXPECT_EQ(Selected(), (Figures{a, b}));
    EXPECT_EQ(view.EditPhase(), epGroup);

    // Dragged from right to left, an inside rectangle selects what it touches.
    view.ContainerSelectMode = smInsideRect;
    // The corners give the same area as before, but x falls from 102 to 30, and that direction
    // alone overrides the inside mode.
    DragRect({102, 30}, {30, 60});
    EXPECT_FALSE(view.LastInside);
    EXPECT_EQ(Selected(), (Figures{a, b}));
}

TEST_F(VectorSelection, PolygonAndCircle)
{
    // The press at (30, 30) sets the first corner and its release heads the queue. Each click adds
    // a corner and Return closes the shape, which covers the same area as the rectangle 30..102 by
    // 30..60.
    view.ContainerSelectMode = smByPolygon;
    input.Release({30, 30});
    input.Click({102, 30});
    input.Click({102, 60});
    input.Click({30, 60});
    input.Key(Qt::Key_Return);
    Press({30, 30});
    EXPECT_EQ(Selected(), (Figures{a, b}));

    // A circle of radius 17 about (30, 40) holds a; one of radius 16 about (80, 50) only
    // touches b.
    view.ContainerSelectMode = smInsideCircle;
    // The farthest corners of a, (45, 35) and (45, 45), lie about 15.8 from (30, 40), within the
    // radius of 17.
    DragRect({30, 40}, {47, 40});
    EXPECT_EQ(Selected(), (Figures{a}));
    view.ContainerSelectMode = smByCircle;
    // The left side of b at x 95 is 15 from the centre, just within 16, while its right side at
    // 105 is well outside.
    DragRect({80, 50}, {96, 50});
    EXPECT_EQ(Selected(), (Figures{b}));

    // Dragged from right to left, an inside circle selects what it touches: the circle of
    // radius 12 about (52, 40) holds only the right half of a.
    view.ContainerSelectMode = smInsideCircle;
    DragRect({52, 40}, {40, 40});
    EXPECT_FALSE(view.LastInside);
    EXPECT_EQ(Selected(), (Figures{a}));
    // The same circle drawn to the right keeps the inside rule. The left corners of a are about
    // 17.7 from (52, 40), beyond the radius of 12, so nothing is selected.
    DragRect({52, 40}, {64, 40});
    EXPECT_TRUE(Selected().empty());
}

// The handles of a: 0 (35, 35), 1 (45, 35), 2 (45, 45), 3 (35, 45) and the hidden centre 4
// (40, 40), which no area selects.
TEST_F(VectorSelection, AnAreaSelectsTheHandlesOfTheSingleFigureInsideIt)
{
    Select({a});
    view.SetModeByClass<TContainerModeEditPoints>(0, 0, 0);
    const auto handles = [&] {
        std::vector<int> indices;
        for (int i = 0; i < view.SelectedHandles().Count(); ++i)
            indices.push_back(view.SelectedHandles().KeyAt(i));
        // Sorted so that the expected lists need not follow the order in which the selection
        // stores its keys.
        std::sort(indices.begin(), indices.end());
        return indices;
    };
    // A plain click selects the handle under it.
    ClickAt({45, 45});
    EXPECT_EQ(handles(), (std::vector<int>{2}));

    // Only the corners at x 35 lie left of 42. The hidden centre (40, 40) is inside as well but
    // stays out, and handle 2 from the click is replaced, not kept.
    DragRect({30, 30}, {42, 50});
    EXPECT_EQ(handles(), (std::vector<int>{0, 3}));

    // (Each area starts with no handle selected, so that no frame handle lies under its press.)
    view.SelectedHandles().Clear();
    view.ContainerSelectMode = smByCircle;
    // Corners 1 and 2 are 5 from (45, 40), within the radius of 6; corners 0 and 3 are about 11.2
    // away.
    DragRect({45, 40}, {51, 40});
    EXPECT_EQ(handles(), (std::vector<int>{1, 2}));

    view.SelectedHandles().Clear();
    view.ContainerSelectMode = smInsidePolygon;
    input.Release({30, 30});
    // The triangle's long side is the line x + y = 82. Corners 1 and 3 sum to 80 and lie inside,
    // corner 2 sums to 90 and lies outside.
    input.Click({52, 30});
    input.Click({30, 52});
    input.Key(Qt::Key_Return);
    Press({30, 30});
    EXPECT_EQ(handles(), (std::vector<int>{0, 1, 3}));
}

// Each drag works on the selection left by the one before, so the order of the steps matters: {a},
// then {a, b}, {a}, {a, c} and {a} again.
TEST_F(VectorSelection, ShiftUnitesCtrlTogglesAltSubtracts)
{
    DragRect({30, 30}, {50, 50});
    EXPECT_EQ(Selected(), (Figures{a}));
    DragRect({90, 40}, {110, 60}, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (Figures{a, b}));
    // (The rectangles keep to 45 degrees: Ctrl snaps the point input's directions.)
    DragRect({90, 40}, {110, 60}, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (Figures{a}));
    // Ctrl works both ways: the drag above took the selected b out, this one brings the unselected
    // c in.
    DragRect({150, 40}, {170, 60}, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (Figures{a, c}));
    DragRect({150, 40}, {170, 60}, Qt::AltModifier);
    EXPECT_EQ(Selected(), (Figures{a}));
    // A plain click on nothing clears the selection.
    ClickAt({70, 90});
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(view.EditPhase(), epSelect);
}

// The first click only selects. From then on each click on the same figure switches between
// epSelect and epGroup, and because press and release fall on one point, the figure must not move.
TEST_F(VectorSelection, ClicksOnTheSingleSelectedFigureToggleThePhase)
{
    ClickAt({40, 40});
    EXPECT_EQ(Selected(), (Figures{a}));
    EXPECT_EQ(view.EditPhase(), epSelect);
    ClickAt({40, 40});
    EXPECT_EQ(view.EditPhase(), epGroup);
    EXPECT_FALSE(IsFlatRectEmpty(view.SelectionFrame()));
    ClickAt({40, 40});
    EXPECT_EQ(view.EditPhase(), epSelect);
    EXPECT_EQ(layer->Figures[0]->GetPoint(0).X, 35);
}

// Flat Y is the device Y negated, so Top is the larger number. Figure a covers device y 35..45 and
// b 45..55, which gives Top -35 and Bottom -55.
TEST_F(VectorSelection, TheFrameSpansTheSelectedFiguresInFlatCoordinates)
{
    Select({a, b});
    const TFlatRect frame = view.SelectionFrame();
    EXPECT_DOUBLE_EQ(frame.Left, 35);
    EXPECT_DOUBLE_EQ(frame.Right, 105);
    EXPECT_DOUBLE_EQ(frame.Top, -35);
    EXPECT_DOUBLE_EQ(frame.Bottom, -55);
    Select({});
    EXPECT_TRUE(IsFlatRectEmpty(view.SelectionFrame()));
}

TEST_F(VectorSelection, DeletingFiguresIsOneUndoStepAndSetsThePhase)
{
    Select({a, b});
    view.SetEditPhase(epGroup);
    // Drops the blocks recorded so far, so that the count below covers the deletion alone; both
    // figures must share one block.
    layer->Manager.UndoBlocks.clear();
    view.DeleteSelection(true, false);
    EXPECT_EQ(layer->Figures.size(), 1u);
    ASSERT_EQ(layer->Manager.UndoBlocks.size(), 1u);
    EXPECT_EQ(layer->Manager.UndoBlocks[0]->Name(), QStringLiteral("Удаление фигур"));
    EXPECT_EQ(view.EditPhase(), view.DefaultEditPhase);
}

// The figure has five points with its centre, so removing 0 and 1 leaves three. The handle
// selection has to end empty, since after the removal its old indices would name other points.
TEST_F(VectorSelection, DeletingSelectedHandles)
{
    Select({a});
    view.SelectedHandles().Add(0, false);
    view.SelectedHandles().Add(1, false);
    layer->Manager.UndoBlocks.clear();
    view.DeleteSelection(true, true);
    EXPECT_EQ(a->GetPointCount(), 3);
    EXPECT_EQ(view.SelectedHandles().Count(), 0);
    ASSERT_EQ(layer->Manager.UndoBlocks.size(), 1u);
    EXPECT_EQ(layer->Manager.UndoBlocks[0]->Name(), QStringLiteral("Удаление точек фигуры"));
}

TEST_F(EditingView, ManyFiguresTransformUnderAProgress)
{
    int progresses = 0;
    // The hook is shared beyond this test and captures a local counter by reference, so it has to
    // be reset before the test returns.
    ProgressHooks().OnProgressBegin = [&](int total, const QString &text, bool) {
        ++progresses;
        EXPECT_EQ(total, 300);
        EXPECT_EQ(text, QStringLiteral("Преобразование координат..."));
    };
    for (int i = 0; i < 11; ++i)
        Square(20 + i, 20, 2);
    // Ten figures are transformed without a progress; adding Figures[0] makes eleven, and the same
    // call then begins exactly one.
    TFigurePack pack(false, false);
    for (int i = 1; i < 11; ++i)
        pack.Add(layer->Figures[i].get(), false);
    // Adds 10 to X. Point 0 of Figures[0] starts at 20 - 2 = 18 and gets to 28 in one pass; that
    // of Figures[1] starts at 19 and gets to 39 in two.
    const TAffineMatrix shift{1, 0, 0, 1, 10, 0};
    view.TransformFiguresInFlat(layer, pack, shift);
    EXPECT_EQ(progresses, 0);
    pack.Add(layer->Figures[0].get(), false);
    view.TransformFiguresInFlat(layer, pack, shift);
    EXPECT_EQ(progresses, 1);
    ProgressHooks().OnProgressBegin = {};
    // The first figure moved once, the others twice.
    EXPECT_DOUBLE_EQ(layer->Figures[0]->GetPoint(0).X, 28);
    EXPECT_DOUBLE_EQ(layer->Figures[1]->GetPoint(0).X, 39);
}

// The figure stays in the layer while the view loses its active layer, so every query has to cope
// with null. The deletion then leaves both the figure and the undo list untouched.
TEST_F(EditingView, WithoutAVectorLayerTheNeutralAnswersApply)
{
    TShapeMultipoint *figure = Square(40, 40, 5);
    Select({figure});
    layer->Manager.UndoBlocks.clear();
    view.SetActiveLayer(nullptr);
    EXPECT_EQ(view.GetItemVerbCount(view.GetActiveVectorLayer(), figure), 0);
    EXPECT_EQ(view.GetDrawKindCount(view.GetActiveVectorLayer()), 1);
    EXPECT_EQ(view.GetDrawSubKindCaption(view.GetActiveVectorLayer(), 0, 0),
              QStringLiteral("Рисование"));
    const TAdjustPoint hidden = view.GetFigureHandle(nullptr, figure, 0);
    EXPECT_EQ(hidden.Kind, 5);
    EXPECT_EQ(hidden.Enabled, 0);
    view.DeleteSelection(false, false);
    EXPECT_EQ(layer->Figures.size(), 1u);
    EXPECT_TRUE(layer->Manager.UndoBlocks.empty());
    EXPECT_EQ(view.GetUndoManager(), nullptr);
}

TEST(HandleFlashing, HiddenHandlesFlashOnlyWhenForced)
{
    const TAdjustPointDynArray handles{{{0, 0}, 0, 1}, {{1, 1}, 5, 1}, {{2, 2}, 4, 1}};
    // Index 7 is past the three handles and is dropped, index 1 is hidden by kind 5, so only index
    // 2 remains. Forcing lets the hidden one through.
    EXPECT_EQ(FlashableHandles(handles, {1, 2, 7}, false).size(), 1u);
    EXPECT_EQ(FlashableHandles(handles, {1}, true).size(), 1u);
    EXPECT_TRUE(FlashableHandles(handles, {1}, false).empty());
}

// The free figure comes first in the pack, so its unchanged X of 35 shows that the protection of
// all figures is checked before any of them is transformed.
TEST_F(EditingView, AProtectedFigureRefusesAndBecomesTheSelection)
{
    TShapeMultipoint *free = Square(40, 40, 5);
    TShapeMultipoint *locked = Square(100, 40, 5);
    locked->SetProtected(true);
    Select({free, locked});
    TFigurePack pack(false, false);
    pack.Add(free, false);
    pack.Add(locked, false);
    try {
        view.TransformFiguresAffine(layer, pack, 1, 0, 5, 0, 1, 0);
        // FAIL returns from the test, so the checks after the catch run only when the error was
        // thrown.
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Редактирование невозможно, т.к. фигура защищена от изменений"));
    }
    EXPECT_EQ(view.TransformCalls, 0);
    EXPECT_DOUBLE_EQ(free->GetPoint(0).X, 35);
    ASSERT_EQ(view.SelectedFigures().Count(), 1);
    EXPECT_EQ(view.SelectedFigures().GetFigure(0), locked);
}

// The last argument of TestDataset decides how it answers: true logs a refresh, false a resync.
// The log also shows the order, the second dataset before the first.
TEST_F(EditingView, LinkedDatasetsAreRefreshedFromTheLast)
{
    std::vector<QString> log;
    TestDataset first(log, QStringLiteral("first"), false),
        second(log, QStringLiteral("second"), true);
    layer->Datasets = {&first, &second};
    view.RefreshLinkedDatasets();
    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("second refresh"),
                                         QStringLiteral("first resync")}));
}
