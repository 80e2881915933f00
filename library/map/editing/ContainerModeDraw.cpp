/*
 * Lets the user build new figures on the active vector layer with left clicks. The sub-mode group
 * and item are copied into the view's DrawKind and DrawSubKind, and the layer turns these into
 * captions, cursors and figures. Between presses MouseMove prepares or tracks the view's
 * DrawnFigure; a press goes to DrawingClick, and a figure it returns is announced as finished and
 * added. The drawing state lives in the view, so Activate has to set it up before the mouse is
 * used, and Deactivate ends the drawing.
 */
#include "library/map/editing/VectorContainer.h"
#include "library/map/editing/VectorModes.h"

#include "library/map/modes/StandardModeInfo.h"
#include "library/trees/cursors/CursorIds.h"

#include "platform/base/Application.h"
#include "platform/base/Exception.h"

#include <QRect>

// Copies the sub-mode into the view at once, so a drawing kind is set even before the first
// Activate. The container must therefore already be usable through VectorContainer() here.
TContainerModeDraw::TContainerModeDraw(TCustomContainer *container, int param)
    : TContainerModeWithItemPopupMenu(container, param, "TContainerModeDraw")
{
    VectorContainer().DrawKind = SubModeGroup;
    VectorContainer().DrawSubKind = SubModeItem;
}

void TContainerModeDraw::GetInfo(TModeInfo &info)
{
    info.Caption = QStringLiteral("Рисование");
    info.Hint = QStringLiteral("Режим создания новых объектов");
    info.ButtonCaption = QStringLiteral("Создание\r\nновых объектов");
    info.Group = 50;
    info.Order = 10;
    info.ShortCut = TextToShortCut(QStringLiteral("D"));
    info.ImageIndex = 360;
    // The argument is true here, while the two editing modes pass false to the same check.
    info.Enabled = VectorContainer().CanEditActiveLayer(true);
}

int TContainerModeDraw::GetSubModeCount()
{
    TVectorContainer &view = VectorContainer();
    // The drawing kinds belong to the active layer, so the count and the hints hold until another
    // layer becomes active.
    return view.GetDrawKindCount(view.GetActiveVectorLayer());
}

void TContainerModeDraw::GetSubModeHint(int group, QString &name, int &itemNumber, int &imageIndex)
{
    TVectorContainer &view = VectorContainer();
    TVectorLayer *layer = view.GetActiveVectorLayer();
    name = view.GetDrawKindText(layer, group);
    // This is the number of sub-kinds in the group, not the index of one.
    itemNumber = view.GetDrawSubKindCount(layer, group);
    imageIndex = view.GetDrawKindImage(layer, group);
}

void TContainerModeDraw::GetSubModeInfo(int group, int item, QString &name, int &imageIndex,
                                        bool &enabled, TShortCut &shortCut)
{
    TVectorContainer &view = VectorContainer();
    name = view.GetDrawSubKindCaption(view.GetActiveVectorLayer(), group, item);
    // No image index is given, because with an active layer the items are owner-drawn through
    // DrawSubMode.
    imageIndex = -1;
    enabled = true;
    shortCut = 0;
}

bool TContainerModeDraw::IsSubModeOwnerDraw()
{
    return VectorContainer().GetActiveVectorLayer() != nullptr;
}

void TContainerModeDraw::DrawSubMode(int group, int item, TCanvas &canvas, const TRect &rect)
{
    TVectorContainer &view = VectorContainer();
    // QRect takes a width and a height where TRect has edges: Left 10 and Right 30 become x 10 and
    // width 20.
    view.DrawDrawKindItem(
        view.GetActiveVectorLayer(), group, item, canvas,
        QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top));
}

void TContainerModeDraw::Activate()
{
    TVectorContainer &view = VectorContainer();
    // The chosen sub-mode is the drawing kind and sub-kind of the figures to make.
    view.DrawKind = SubModeGroup;
    view.DrawSubKind = SubModeItem;
    view.SnapCursor = true;
    // An empty selection is left alone, so listeners get no SelectionChanged without a change.
    if (view.SelectedFigures().Count() > 0) {
        view.SelectedFigures().Clear();
        view.SelectionChanged();
    }
}

void TContainerModeDraw::Deactivate()
{
    TVectorContainer &view = VectorContainer();
    // Cleared before FinishDrawing and the repaint, so both already run without the snap cursor.
    view.SnapCursor = false;
    view.FinishDrawing();
    view.update();
}

TCursor TContainerModeDraw::GetCursor(Qt::KeyboardModifiers, int x, int y)
{
    TVectorContainer &view = VectorContainer();
    TVectorLayer *layer = view.GetActiveVectorLayer();
    // The layer test has to come before the transformator is fetched for it and dereferenced
    // below.
    if (!layer || view.IsTracking())
        return crAdjust;
    TContainerLayerTransformator &t = *view.GetTransformator(layer);
    const TCursor cursor = view.GetDrawCursor(layer, t.FlatToModel(t.DeviceToFlat({x, y})),
                                              view.DrawKind, view.DrawSubKind);
    // A zero cursor means that the view has no special one for this spot, and the default is used.
    return cursor ? cursor : crAdjust;
}

void TContainerModeDraw::MouseMove(Qt::KeyboardModifiers, int x, int y)
{
    TVectorContainer &view = VectorContainer();
    TVectorLayer *layer = view.GetActiveVectorLayer();
    TContainerLayerTransformator &t = *view.GetTransformator(layer);
    TFlatPoint point = t.DeviceToFlat({x, y});
    // AdjustFlatPoint changes the point in place, so the tracking below starts from the adjusted
    // position.
    if (!view.IsTracking() && view.AdjustTracking)
        AdjustFlatPoint(view, point);
    // MouseDown sets InDrawPress and then routes a move itself; this test keeps such a move from
    // preparing or tracking a figure in the middle of the click.
    if (!layer || view.InDrawPress || view.IsTracking())
        return;
    // A figure is already begun, so it follows the mouse. Returning here keeps PrepareDrawing for
    // the case where DrawnFigure is still none.
    if (!view.DrawnFigure.IsNone()) {
        TFlatPoint adjusted;
        view.AdjustTrackedPoint(point, layer, adjusted);
        view.TrackDrawing(layer, view.DrawnFigure, t.FlatToModel(adjusted));
        return;
    }
    view.PrepareDrawing(layer, view.DrawKind, view.DrawnFigure, view.DrawSubKind);
    // Preparing may yield an existing figure; it then replaces the whole selection.
    if (view.DrawnFigure.HasFigure()) {
        view.SelectedFigures().Clear();
        view.SelectedFigures().Add(view.DrawnFigure.Figure, false);
        view.SelectionChanged();
    }
}

void TContainerModeDraw::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y,
                                   bool &handled)
{
    handled = false;
    TVectorContainer &view = VectorContainer();
    TVectorLayer *layer = view.GetActiveVectorLayer();
    if (button != Qt::LeftButton || !layer || !layer->Visible || view.InDrawPress)
        return;
    // Guards against re-entry: a second press that arrives while this one is handled is refused by
    // the test above.
    view.InDrawPress = true;
    try {
        // DrawingClick gets no coordinates, so the view has to be brought to the press position
        // first.
        view.RouteMouseMove({}, x, y);
        view.HideCrossHair();
        // A null result means that this click completed no figure, and nothing is announced.
        if (TFigure *finished =
                view.DrawingClick(layer, view.DrawKind, view.DrawnFigure, view.DrawSubKind)) {
            view.FigureFinished(layer, finished, true, false);
            view.FigureAdded(finished);
            view.FigureAddedToLayer(layer, finished);
        }
    } catch (const Exception &error) {
        // The error is shown here and goes no further, so control still reaches the reset of
        // InDrawPress below; otherwise later presses would be refused. Without an application
        // object the error is dropped.
        if (TApplication *application = Application())
            application->HandleException(&view, error);
    }
    view.InDrawPress = false;
    handled = true;
}

void TContainerModeDraw::AdjustTrackPoint(const TFlatPoint &, TFlatPoint &current)
{
    AdjustFlatPoint(VectorContainer(), current);
    // Runs last, on the adjusted point, so a node found here has the final word over the
    // adjustment.
    VectorContainer().SnapToNodes(current);
}

void TContainerModeDraw::TrackPoint(TFlatPoint &point, bool &)
{
    // Adjusts without asking AdjustTracking, unlike the same method of the figure editing mode.
    AdjustFlatPoint(VectorContainer(), point);
}
