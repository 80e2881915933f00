/*
 * Checks the edit, edit-points and draw modes as the view uses them: their captions and
 * availability, popup menus, cursors, and the calls they pass on to a layer editor. A recording
 * editor is attached to the layer, so a mouse move or menu choice travels from the view through
 * the mode handler to the editor and ends up as a line in its log. Some tests switch the view into
 * a mode, others call a handler directly, even when another mode is current. The last tests cover
 * double clicks, a press that clears the selection and an error raised while painting.
 */
#include "library/map/tests/editing/EditingViewFixture.h"

#include "library/map/modes/ModeHandlerInfo.h"
#include "library/map/modes/StandardModeInfo.h"
#include "library/map/tests/MapViewFixture.h"

#include "platform/base/Application.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// An editor with three verbs, the second a sub-item of the first, and one drawing kind of two
// sub-kinds; it writes down what it is asked to do.
class TestEditor : public TVectorLayerEditor
{
public:
    bool FigureDoubleClick(TVectorLayer &, TFigure *, const TModelPoint &) override
    {
        Log.push_back(QStringLiteral("double click"));
        return true;
    }
    int GetItemVerbCount(TVectorLayer &, TFigure *) override { return int(Verbs.size()); }
    void GetItemVerb(TVectorLayer &, TFigure *, TMenuVerb &verb, const TModelPoint &,
                     int index) override
    {
        // The caption is handed over with its leading underscore; the menu code reads that as the
        // mark of a sub-item and strips it.
        verb.Caption = Verbs[index];
    }
    void ExecuteItemVerb(TVectorLayer &, TFigure *, const TModelPoint &, int index) override
    {
        Log.push_back(QStringLiteral("verb %1").arg(index));
    }
    int GetDrawKindCount(TVectorLayer &) override { return 1; }
    int GetDrawSubKindCount(TVectorLayer &, int) override { return 2; }
    QString GetDrawKindText(TVectorLayer &, int) override { return QStringLiteral("Линии"); }
    int GetDrawKindImage(TVectorLayer &, int) override { return 7; }
    QString GetDrawSubKindCaption(TVectorLayer &, int, int sub) override
    {
        return QStringLiteral("Вид %1").arg(sub);
    }
    TCursor GetDrawCursor(TVectorLayer &, const TModelPoint &, int, int) override { return Cursor; }
    int DrawDrawKindItem(TVectorLayer &, int, int, TCanvas &, const QRect &) override { return 0; }
    // The drawing starts with whatever the test put into Begin, so one editor can play a drawing
    // with a figure, one without, or none.
    void PrepareDrawing(TVectorLayer &, int, TDrawnFigure &figure, int) override
    {
        Log.push_back(QStringLiteral("prepare"));
        figure = Begin;
    }
    void TrackDrawing(TVectorLayer &, const TDrawnFigure &, const TModelPoint &point) override
    {
        Log.push_back(QStringLiteral("track %1").arg(point.X));
    }
    TFigure *DrawingClick(TVectorLayer &, int kind, TDrawnFigure &figure, int sub) override
    {
        Log.push_back(QStringLiteral("click %1 %2").arg(kind).arg(sub));
        // The figure has to be read before the record is reset. The reset tells the view that the
        // drawing is over, and the returned pointer is the finished figure.
        TFigure *finished = figure.Figure;
        figure = {};
        return finished;
    }
    void CancelDrawing(TVectorLayer &, const TDrawnFigure &) override
    {
        Log.push_back(QStringLiteral("cancel"));
    }

    // The underscore places the second verb under the first. It still takes an index of its own,
    // so the third verb is number 2.
    std::vector<QString> Verbs{QStringLiteral("Первый"), QStringLiteral("_Вложенный"),
                               QStringLiteral("Второй")};
    std::vector<QString> Log;
    TDrawnFigure Begin;
    // Zero means that the editor has no cursor to offer, and the draw mode then falls back to its
    // own.
    TCursor Cursor = 0;
};

class VectorModes : public EditingView
{
protected:
    VectorModes()
    {
        layer->EditorObject = &editor;
        a = Square(40, 40, 5);
    }
    TContainerModeHandler &Mode(const QString &name) { return *view.FindModeHandler(name); }
    // Switches the view to the mode and returns its handler. The cast is unchecked, so it is right
    // only if the switch took effect; item picks the sub-mode.
    template <class T> T &Make(int item = 0)
    {
        view.SetModeByClass<T>(0, 0, item);
        return *static_cast<T *>(view.ModeHandler());
    }
    QStringList Captions(QMenu &menu)
    {
        QStringList captions;
        for (QAction *action : menu.actions())
            captions << action->text();
        return captions;
    }

    TestEditor editor;
    TShapeMultipoint *a = nullptr;
};

} // namespace

// The handlers are built directly on the view and never made current, so their descriptions and
// availability are checked apart from any mode switch.
TEST_F(VectorModes, Presentation)
{
    struct Row
    {
        QString caption, hint, button, shortcut;
        int group, order, image;
    };
    TContainerModeEdit edit(&view, 0);
    TContainerModeEditPoints points(&view, 0);
    TContainerModeDraw draw(&view, 0);
    const std::pair<TContainerModeHandler *, Row> rows[] = {
        {&edit,
         {QStringLiteral("Редактирование"), QStringLiteral("Режим редактирования фигур"),
          QStringLiteral("Редактирование\r\nфигур"), QStringLiteral("E"), 40, 10, 356}},
        {&points,
         {QStringLiteral("Редактирование частей"),
          QStringLiteral("Режим редактирования частей фигур"),
          QStringLiteral("Редактирование\r\nчастей фигур"), QStringLiteral("X"), 40, 20, 1404}},
        {&draw,
         {QStringLiteral("Рисование"), QStringLiteral("Режим создания новых объектов"),
          QStringLiteral("Создание\r\nновых объектов"), QStringLiteral("D"), 50, 10, 360}},
    };
    for (const auto &[mode, row] : rows) {
        TModeInfo info;
        mode->GetInfo(info);
        EXPECT_EQ(info.Caption, row.caption);
        EXPECT_EQ(info.Hint, row.hint);
        EXPECT_EQ(info.ButtonCaption, row.button);
        // The key text is added to the message because a bare shortcut number would not show which
        // row failed.
        EXPECT_EQ(info.ShortCut, TextToShortCut(row.shortcut)) << row.shortcut.toStdString();
        EXPECT_EQ(info.Group, row.group);
        EXPECT_EQ(info.Order, row.order);
        EXPECT_EQ(info.ImageIndex, row.image);
    }
    // Editing needs the layer's consent, the handles one selected figure with an enabled
    // handle, drawing the layer's consent to drawing.
    EXPECT_TRUE(IsModeEnabled(edit));
    EXPECT_FALSE(IsModeEnabled(points));
    Select({a});
    EXPECT_TRUE(IsModeEnabled(points));
    // Hides all four handles. They remain enabled, and the mode asks only for an enabled handle.
    layer->Kinds = {5, 5, 5, 5};
    EXPECT_TRUE(IsModeEnabled(points)); // hidden but enabled
    // Takes away the consent to editing alone: both editing modes go off while drawing, which has
    // a consent of its own, stays on.
    layer->Editable = false;
    EXPECT_FALSE(IsModeEnabled(edit));
    EXPECT_FALSE(IsModeEnabled(points));
    EXPECT_TRUE(IsModeEnabled(draw));
    layer->Drawable = false;
    EXPECT_FALSE(IsModeEnabled(draw));
}

// The constructor itself refuses a view that is not a vector container, so no half-usable handler
// comes into being. The message names the mode class that was refused.
TEST(VectorModeClasses, RefuseAPlainView)
{
    TCustomContainer plain;
    try {
        TContainerModeEdit mode(&plain, 0);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Режим TContainerModeEdit может быть применен "
                                                  "только для TVectorContainer и его потомков"));
    }
    EXPECT_THROW(TContainerModeDraw(&plain, 0), Exception);
}

TEST_F(VectorModes, SubModeItemsChooseTheSelectionMode)
{
    const std::pair<int, TContainerSelectMode> items[] = {{0, smInsideRect},    {1, smByRect},
                                                          {3, smInsidePolygon}, {4, smByPolygon},
                                                          {6, smInsideCircle},  {7, smByCircle}};
    for (const auto &[item, mode] : items) {
        // Leaves the current mode first, so that each item is applied by entering the mode anew
        // and not by a change within it.
        view.SetModeHandler(nullptr);
        Make<TContainerModeEdit>(item);
        EXPECT_EQ(view.ContainerSelectMode, mode) << item;
    }
    TContainerModeHandler &edit = *view.ModeHandler();
    QString name;
    int image = 0;
    bool enabled = false;
    TShortCut shortCut = 1;
    edit.GetSubModeInfo(0, 7, name, image, enabled, shortCut);
    EXPECT_EQ(name, QStringLiteral("По кругу"));
    EXPECT_EQ(image, 1246);
    // Item 5 is a separator, shown as a dash, which is why the table above skips that number.
    edit.GetSubModeInfo(0, 5, name, image, enabled, shortCut);
    EXPECT_EQ(name, QStringLiteral("-"));
    EXPECT_TRUE(view.SnapCursor);
}

// The point (37, 35) lies on the upper side of a. Verbs go in above the existing item, and the
// handler has to take out exactly what it added once the menu closes.
TEST_F(VectorModes, FigureVerbsOpenAtTheTopOfTheMenu)
{
    auto &draw = Make<TContainerModeDraw>();
    QMenu menu;
    menu.addAction(QStringLiteral("Существующий"));
    bool handled = false;
    draw.BuildPopupMenu(37, 35, &menu, handled);
    ASSERT_EQ(Captions(menu), (QStringList{QStringLiteral("Первый"), QStringLiteral("Второй"),
                                           QStringLiteral("Существующий")}));
    QAction *first = menu.actions()[0];
    ASSERT_NE(first->menu(), nullptr);
    EXPECT_EQ(Captions(*first->menu()), QStringList{QStringLiteral("Вложенный")});
    // An item with sub-items does nothing; another runs its verb in the edit mode.
    first->trigger();
    EXPECT_TRUE(editor.Log.empty());
    // The entry stands second in the menu but runs verb 2, since the nested verb is counted too.
    // Running it also moves the view from the draw mode to the edit mode.
    menu.actions()[1]->trigger();
    EXPECT_EQ(editor.Log, std::vector<QString>{QStringLiteral("verb 2")});
    EXPECT_NE(dynamic_cast<TContainerModeEdit *>(view.ModeHandler()), nullptr);
    EXPECT_EQ(view.ContextMenuFigure, nullptr);
    // The draw handler built the items, so it is the one told of the closing, although the edit
    // mode is current by now.
    draw.PopupMenuClosed();
    EXPECT_EQ(Captions(menu), QStringList{QStringLiteral("Существующий")});

    // Away from every figure nothing is added.
    draw.BuildPopupMenu(150, 90, &menu, handled);
    EXPECT_EQ(menu.actions().size(), 1);
}

// Only handle 0 is selected, so the menu over handle 1 at (45, 35) stays empty and the one over
// (35, 35) offers the deletion. Triggering it takes the square from four points to three.
TEST_F(VectorModes, DeleteIsOfferedOnlyOverASelectedHandle)
{
    Select({a});
    auto &points = Make<TContainerModeEditPoints>();
    view.SelectedHandles().Add(0, false);
    QMenu menu;
    bool handled = false;
    points.BuildPopupMenu(45, 35, &menu, handled);
    EXPECT_TRUE(menu.actions().isEmpty());
    points.BuildPopupMenu(35, 35, &menu, handled);
    ASSERT_EQ(Captions(menu), QStringList{QStringLiteral("Удалить")});
    EXPECT_EQ(menu.actions()[0]->property("ImageIndex").toInt(), 16);
    menu.actions()[0]->trigger();
    EXPECT_EQ(a->GetPointCount(), 3);
    points.PopupMenuClosed();
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(VectorModes, CursorsFollowTheShiftState)
{
    auto &edit = Make<TContainerModeEdit>();
    // With two keys held Shift wins over Ctrl, and Ctrl wins over Alt. The point (150, 90) is away
    // from the figure, so no handle interferes.
    const std::pair<Qt::KeyboardModifiers, TCursor> rows[] = {
        {Qt::NoModifier, 110},
        {Qt::ShiftModifier, 111},
        {Qt::ControlModifier, 113},
        {Qt::AltModifier, 112},
        {Qt::ShiftModifier | Qt::ControlModifier, 111},
        {Qt::ControlModifier | Qt::AltModifier, 113}};
    for (const auto &[keys, cursor] : rows)
        EXPECT_EQ(edit.GetCursor(keys, 150, 90), cursor);
    // Over a handle of the single selected figure, the handle's own cursor.
    Select({a});
    // Sets the phase outright, so that the handle cursor does not depend on the phase that the
    // selection left behind.
    view.SetEditPhase(epSelect);
    EXPECT_EQ(edit.GetCursor(Qt::NoModifier, 45, 35), 201);

    auto &points = Make<TContainerModeEditPoints>();
    view.SelectedHandles().Add(1, false);
    EXPECT_EQ(points.GetCursor(Qt::NoModifier, 45, 35), 104);
    EXPECT_EQ(points.GetCursor(Qt::AltModifier, 150, 90), 112);

    auto &draw = Make<TContainerModeDraw>();
    // The editor still answers zero here, so the mode's own 104 shows; a nonzero answer takes its
    // place.
    EXPECT_EQ(draw.GetCursor(Qt::NoModifier, 10, 10), 104);
    editor.Cursor = 77;
    EXPECT_EQ(draw.GetCursor(Qt::NoModifier, 10, 10), 77);

    // Without a layer there is neither a handle nor an editor to ask, and each handler must still
    // return a usable cursor.
    view.SetActiveLayer(nullptr);
    EXPECT_EQ(edit.GetCursor(Qt::NoModifier, 10, 10), 104);
    EXPECT_EQ(points.GetCursor(Qt::NoModifier, 10, 10), crArrow);
}

// Follows two drawings from the first move to their end, one cancelled by a change of layer and
// one finished by a press. Entering the mode drops the old selection, and item 1 becomes the
// drawing sub-kind.
TEST_F(VectorModes, DrawingGoesThroughTheEditor)
{
    Select({a});
    Make<TContainerModeDraw>(1);
    EXPECT_EQ(view.SelectedFigures().Count(), 0);
    EXPECT_EQ(view.DrawSubKind, 1);
    // A drawing begun without a figure selects nothing; moves then track it.
    editor.Begin = TDrawnFigure::Begun();
    view.RouteMouseMove({}, 20, 30);
    EXPECT_EQ(view.SelectedFigures().Count(), 0);
    // The first move only prepared the drawing; tracking begins with the second, hence a single
    // line for x 25 and none for x 20.
    view.RouteMouseMove({}, 25, 30);
    EXPECT_EQ(editor.Log,
              (std::vector<QString>{QStringLiteral("prepare"), QStringLiteral("track 25")}));
    // Changing the layer cancels it.
    editor.Log.clear();
    view.SetActiveLayer(nullptr);
    EXPECT_EQ(editor.Log, std::vector<QString>{QStringLiteral("cancel")});
    EXPECT_TRUE(view.DrawnFigure.IsNone());

    view.SetActiveLayer(layer);
    editor.Log.clear();
    // This drawing brings a figure along, and the view selects that figure as soon as the drawing
    // begins.
    editor.Begin = TDrawnFigure::Of(a);
    view.RouteMouseMove({}, 20, 30);
    ASSERT_EQ(view.SelectedFigures().Count(), 1);
    EXPECT_EQ(view.SelectedFigures().GetFigure(0), a);
    Press({30, 30});
    // Kind 0 and sub-kind 1: the choice made on entering the mode has survived the change of
    // layer.
    EXPECT_EQ(editor.Log.back(), QStringLiteral("click 0 1"));
    EXPECT_TRUE(view.DrawnFigure.IsNone());
    EXPECT_FALSE(view.InDrawPress);
}

TEST_F(VectorModes, ADoubleClickGoesToTheEditor)
{
    Make<TContainerModeEdit>();
    std::vector<QString> log;
    TestDataset dataset(log, QStringLiteral("linked"), true);
    layer->Datasets = {&dataset};
    // The event can live on the stack because sendEvent delivers it before returning and does not
    // take ownership.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(35, 35),
                      view.mapToGlobal(QPointF(35, 35)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &click);
    EXPECT_EQ(editor.Log, std::vector<QString>{QStringLiteral("double click")});
    // A double click that the editor reports as handled also refreshes the linked datasets, as the
    // edit may have changed their records.
    EXPECT_EQ(log, std::vector<QString>{QStringLiteral("linked refresh")});
    // The dataset is a local and dies before the layer, so the layer must not keep its pointer.
    layer->Datasets.clear();
}

// The press lands on a corner of the selected figure and still leaves nothing selected, so with
// these keys a position on the figure does not keep it.
TEST_F(VectorModes, ACtrlAltPressWithNothingPickedClearsTheSelection)
{
    Select({a});
    Press({35, 35}, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(view.SelectedFigures().Count(), 0);
}

// The layer is set to fail when asked for its handles. The error must not escape from the
// painting: the selection is cleared at once, so the next paint does not ask for the same handles,
// and the message waits.
TEST_F(VectorModes, APaintErrorClearsTheSelectionAndIsShownAfterThePaint)
{
    auto &edit = Make<TContainerModeEdit>();
    Select({a});
    view.SetEditPhase(epSelect);
    layer->FailAdjustPoints = true;
    std::vector<QString> shown;
    // The handler belongs to the application and captures a local list, so it is taken off again
    // before the test ends.
    Application()->OnException = [&](QObject *, const Exception &error) { shown.push_back(error.Message()); };
    edit.BeforePaint(view);
    EXPECT_EQ(view.SelectedFigures().Count(), 0);
    EXPECT_TRUE(shown.empty());
    // Delivers the postponed error. The list being empty before this call and filled after it
    // shows that the message does not appear during the paint.
    QCoreApplication::processEvents();
    Application()->OnException = {};
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("Точки недоступны")});
}
