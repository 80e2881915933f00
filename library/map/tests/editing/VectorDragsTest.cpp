/*
 * Runs whole mouse drags on two squares and checks the resulting points, the single undo block,
 * the dataset log and the state left after an abort or a refusal. In most tests the press only
 * puts the button down; the moves and release are queued next, and a direct call of the view's
 * move or transform method consumes them. The last test goes through an edit mode, where the press
 * itself starts the drag, so there the queue is filled first. Points are checked in flat
 * coordinates, whose Y is the device Y negated.
 */
#include "library/map/tests/editing/EditingViewFixture.h"

#include <gtest/gtest.h>

namespace {

// Figures a at device (40, 40) and b at (100, 50), squares with corners 5 pixels out; the
// moves of the drags are queued before the press that starts them.
class VectorDrags : public EditingView
{
protected:
    VectorDrags()
    {
        a = Square(40, 40, 5);
        b = Square(100, 50, 5);
        layer->Datasets = {&dataset};
        view.OnCursorPosChange = [this](QObject *, const TFlatPoint &p) { cursor.push_back(p); };
    }
    // The members of this class are destroyed before those of the base fixture, so the view's
    // callback and the layer's dataset pointer must be dropped here, or they would outlive the
    // cursor list and the dataset.
    ~VectorDrags() override
    {
        view.OnCursorPosChange = {};
        layer->Datasets.clear();
    }
    // The release must come last, since it ends the drag; the moves carry the left button as held.
    void Queue(std::vector<QPoint> moves, QPoint release)
    {
        for (QPoint at : moves)
            input.Move(at, Qt::LeftButton);
        input.Release(release);
    }
    void StartUndo() { layer->Manager.UndoBlocks.clear(); }
    // Gives the name only when there is exactly one block, so a comparison checks the count as
    // well and never indexes an empty list.
    QString OnlyUndoBlock()
    {
        return layer->Manager.UndoBlocks.size() == 1 ? layer->Manager.UndoBlocks[0]->Name()
                                                     : QStringLiteral("?");
    }

    TShapeMultipoint *a = nullptr, *b = nullptr;
    // Has to stay above the dataset: members are initialised in order of declaration, and the
    // dataset is handed this log when it is built.
    std::vector<QString> datasetLog;
    TestDataset dataset{datasetLog, QStringLiteral("linked"), false};
    std::vector<TFlatPoint> cursor;
};

} // namespace

// The drag from (40, 40) to (60, 50) is +20 in X and -10 in flat Y, so point 0 of a goes from (35,
// -35) to (55, -45). Two moves still make one undo block and one resync.
TEST_F(VectorDrags, MovingTheSelectionIsOneEditAfterTheRelease)
{
    Select({a, b});
    StartUndo();
    Press({40, 40});
    Queue({{50, 45}, {60, 50}}, {60, 50});
    EXPECT_TRUE(view.MoveSelection(false, false));
    EXPECT_DOUBLE_EQ(a->GetPoint(0).X, 55);
    EXPECT_DOUBLE_EQ(a->GetPoint(0).Y, -45);
    EXPECT_DOUBLE_EQ(b->GetPoint(0).X, 115);
    EXPECT_EQ(OnlyUndoBlock(), QStringLiteral("Перемещение фигур"));
    EXPECT_EQ(datasetLog, (std::vector<QString>{QStringLiteral("linked resync")}));
    EXPECT_FALSE(view.LeftButtonDown());
}

TEST_F(VectorDrags, SmallOffsetsAndEscChangeNothing)
{
    Select({a});
    Press({40, 40});
    Queue({{41, 41}, {42, 40}}, {42, 40}); // |dx| + |dy| never above 2
    // False reports that nothing was moved, because the drag never got past the small offset.
    EXPECT_FALSE(view.MoveSelection(false, false));
    EXPECT_DOUBLE_EQ(a->GetPoint(0).X, 35);

    Press({40, 40});
    input.Move({70, 70}, Qt::LeftButton);
    input.Key(Qt::Key_Escape);
    // Esc leaves by an exception, not by a false result, and the 30 pixel move before it must not
    // reach the figure or the dataset.
    EXPECT_THROW(view.MoveSelection(false, false), EAbort);
    EXPECT_DOUBLE_EQ(a->GetPoint(0).X, 35);
    EXPECT_TRUE(datasetLog.empty());
    QCoreApplication::processEvents();
}

// The modifiers are changed between the queued moves, so only the first carries Shift. It turns
// (47, 43) into the grid point (50, -40); the second counts raw, and the figure moves by 63 - 40 =
// 23.
TEST_F(VectorDrags, ShiftTogglesGridSnappingForItsStepOnly)
{
    view.Grid = 10;
    Select({a});
    Press({40, 40});
    input.Modifiers = Qt::ShiftModifier;
    input.Move({47, 43}, Qt::LeftButton);
    input.Modifiers = Qt::NoModifier;
    input.Move({63, 44}, Qt::LeftButton);
    input.Release({63, 44});
    EXPECT_TRUE(view.MoveSelection(false, false));
    ASSERT_EQ(cursor.size(), 2u);
    // With Shift the point snapped to the grid; without it the raw point counts.
    EXPECT_DOUBLE_EQ(cursor[0].X, 50);
    EXPECT_DOUBLE_EQ(cursor[0].Y, -40);
    EXPECT_DOUBLE_EQ(cursor[1].X, 63);
    EXPECT_DOUBLE_EQ(a->GetPoint(0).X, 35 + 23);
    EXPECT_FALSE(view.GetAlternateAdjust());
}

// The first argument makes the drag move the selected handles: point 1 goes from (45, -35) to (55,
// -30) while its neighbours stay.
TEST_F(VectorDrags, MovingSelectedHandles)
{
    Select({a});
    view.SelectedHandles().Add(1, false);
    StartUndo();
    Press({45, 35});
    Queue({{55, 30}}, {55, 30});
    EXPECT_TRUE(view.MoveSelection(true, false));
    EXPECT_DOUBLE_EQ(a->GetPoint(1).X, 55);
    EXPECT_DOUBLE_EQ(a->GetPoint(1).Y, -30);
    EXPECT_DOUBLE_EQ(a->GetPoint(0).X, 35);
    EXPECT_EQ(OnlyUndoBlock(), QStringLiteral("Перемещение точек фигур"));
}

TEST_F(VectorDrags, MovingOneHandleRunsTheDragStagesAndCommitsOnce)
{
    Select({a});
    StartUndo();
    Press({35, 35});
    Queue({{30, 32}, {28, 30}}, {28, 30});
    view.MoveHandle(35, 35);
    std::vector<int> stages;
    for (const auto &move : layer->HandleMoves)
        stages.push_back(move.Stage);
    // Stage 1 opens the drag, each of the two moves reports stage 2, and stage 3 ends it after the
    // release.
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(layer->HandleMoves.back().Index, 0);
    EXPECT_DOUBLE_EQ(a->GetPoint(0).X, 28);
    EXPECT_DOUBLE_EQ(a->GetPoint(0).Y, -30);
    EXPECT_EQ(OnlyUndoBlock(), QStringLiteral("Перемещение точки настройки"));
    EXPECT_EQ(view.CursorOverride(), 0);
    EXPECT_EQ(datasetLog.size(), 1u);
}

TEST_F(VectorDrags, AProtectedFigureRefusesAtTheFirstStep)
{
    Select({a});
    a->SetProtected(true);
    Press({35, 35});
    Queue({{30, 30}}, {30, 30});
    try {
        view.MoveHandle(35, 35);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Редактирование невозможно, т.к. фигура защищена от изменений"));
    }
    EXPECT_DOUBLE_EQ(a->GetPoint(0).X, 35);
    // After the opening call the refused step leads straight to stage 4, the stage that closes a
    // failed drag, and never to stage 3.
    ASSERT_EQ(layer->HandleMoves.size(), 2u);
    EXPECT_EQ(layer->HandleMoves[1].Stage, 4);
    QCoreApplication::processEvents();

    // Moving the selection stops before anything moves.
    Press({40, 40});
    Queue({{60, 40}}, {60, 40});
    EXPECT_THROW(view.MoveSelection(false, false), Exception);
    EXPECT_DOUBLE_EQ(a->GetPoint(0).X, 35);
}

TEST_F(VectorDrags, StretchingTheSelectedFigures)
{
    Select({a, b});
    view.SetEditPhase(epGroup);
    StartUndo();
    // The frame spans x 35..105; its right handle at (112, 45) dragged 70 pixels doubles it
    // about the left side.
    Press({112, 45});
    // The frame is 70 wide and its handle sits 7 pixels outside it. Moving from 112 to 182 makes
    // the width 140, a factor of 2: x 105 becomes 35 + 70 * 2 = 175, and y keeps its value.
    Queue({{150, 45}, {182, 45}}, {182, 45});
    view.TransformSelection(112, 45, false);
    EXPECT_DOUBLE_EQ(a->GetPoint(0).X, 35);
    EXPECT_DOUBLE_EQ(b->GetPoint(1).X, 175);
    EXPECT_DOUBLE_EQ(b->GetPoint(1).Y, -45);
    EXPECT_EQ(OnlyUndoBlock(), QStringLiteral("Растяжение фигур"));
}

TEST_F(VectorDrags, TurningOneFigure)
{
    // A quarter turn of a alone about its centre (40, -40): handle 9 at (59, 21), corner
    // (45, 35); the pointer ends at the corner's direction turned a quarter counter-clockwise.
    Select({a});
    view.SetEditPhase(epGroup);
    StartUndo();
    Press({59, 21});
    // Seen from the centre, the press lies up and to the right, (40, 25) straight up and (35, 35)
    // up and to the left, which makes 90 degrees in all.
    Queue({{40, 25}, {35, 35}}, {35, 35});
    view.TransformSelection(59, 21, false);
    // (35, -35) turns to (35, -45) and (45, -35) to (35, -35).
    EXPECT_NEAR(a->GetPoint(0).X, 35, 1e-9);
    EXPECT_NEAR(a->GetPoint(0).Y, -45, 1e-9);
    EXPECT_NEAR(a->GetPoint(1).X, 35, 1e-9);
    EXPECT_NEAR(a->GetPoint(1).Y, -35, 1e-9);
    EXPECT_EQ(OnlyUndoBlock(), QStringLiteral("Вращение фигуры"));
}

// The frame is 10 wide, so dragging its handle 10 pixels doubles it about x 35: point 2 goes to 55
// and point 0 stays. Going down the indices means that work on one handle cannot shift the indices
// still to come.
TEST_F(VectorDrags, HandleTransformsRunFromTheHighestIndexDown)
{
    view.SetModeByClass<TContainerModeEditPoints>(0, 0, 0);
    Select({a});
    view.SelectedHandles().Add(0, false);
    view.SelectedHandles().Add(2, false);
    view.UpdateEditState();
    // Handles 0 (35, 35) and 2 (45, 45) span the frame; a press on its right handle at
    // (52, 40) starts the transformation in the edit-points mode.
    Queue({{62, 40}}, {62, 40});
    Press({52, 40});
    std::vector<int> order;
    for (const auto &move : layer->HandleMoves)
        order.push_back(move.Index);
    EXPECT_EQ(order, (std::vector<int>{2, 0}));
    EXPECT_DOUBLE_EQ(a->GetPoint(2).X, 55);
    EXPECT_DOUBLE_EQ(a->GetPoint(0).X, 35);
}
