// The editing view's modal drags: moving the selection, moving one handle and transforming the
// selection by its frame. Feedback blits whole bitmaps; the edit is made once, at the end.
#include "library/map/editing/EditDragLoop.h"
#include "library/map/editing/VectorContainer.h"

#include "library/controls/drawing/ImageDrawing.h"
#include "library/core/containers/TypedPacks.h"
#include "library/trees/cursors/CursorIds.h"

#include "platform/base/Exception.h"

#include <QPainter>
#include <cstdlib>

namespace {

// Runs three modal mouse drags, each from a left press to one closing edit. MoveSelection and
// TransformSelection prepare an inverted picture of the selection and XOR it over a copy of the
// content at every step, so the figures stay as they are until the tracking ends. MoveHandle
// instead drives the layer through its staged handle moves. The closing edit runs inside an
// EditOperation. MoveSelection and MoveHandle pass through a local finish step on success and on
// exception alike, which puts back the status text, cursor and button state.
const QString GridSnapOffText =
    QStringLiteral("Используйте клавишу $i1Shift$iw для отключения привязки к сетке");
const QString GridSnapOnText =
    QStringLiteral("Используйте клавишу $i1Shift$iw для включения привязки к сетке");
const QString HandleMoveText = QStringLiteral(
    "Используйте клавиши: $i1Alt$iw - для привязки к узлам, $i1Ctrl$iw - для выравнивания углов, "
    "$i1Shift$iw - для смены привязки к сетке");

// Inverts the view's grid snapping while Shift is held, for one step.
class ShiftGridToggle
{
public:
    // The destructor inverts the flag again instead of writing back a saved value, so code inside
    // the scope must leave the flag as it finds it.
    ShiftGridToggle(TCustomContainer &view, bool shiftHeld) : view(view), toggled(shiftHeld)
    {
        if (toggled)
            view.SetAlternateAdjust(!view.GetAlternateAdjust());
    }
    ~ShiftGridToggle()
    {
        if (toggled)
            view.SetAlternateAdjust(!view.GetAlternateAdjust());
    }
    // A copy would invert the flag once more when destroyed and leave the view's setting wrong.
    ShiftGridToggle(const ShiftGridToggle &) = delete;
    ShiftGridToggle &operator=(const ShiftGridToggle &) = delete;

private:
    TCustomContainer &view;
    bool toggled;
};

// Opens an edit operation and closes it on every path.
class EditOperation
{
public:
    // If BeginEditOperation throws, the object is never completed and its destructor does not run,
    // so an operation that failed to open is not closed either.
    EditOperation(TLayeredContainer &view, const QString &name) : view(view)
    {
        view.BeginEditOperation(name, false);
    }
    ~EditOperation() { view.EndEditOperation(false); }
    EditOperation(const EditOperation &) = delete;
    EditOperation &operator=(const EditOperation &) = delete;

private:
    TLayeredContainer &view;
};

// Points are row vectors, so X takes M11 and M21, not M11 and M12. With M11 = 2, M22 = 1, Dx = 10
// and the rest 0, (3, 4) becomes (16, 4).
TFlatPoint Apply(const TAffineMatrix &m, const TFlatPoint &p)
{
    return {m.M11 * p.X + m.M21 * p.Y + m.Dx, m.M12 * p.X + m.M22 * p.Y + m.Dy};
}

// Draws image over target combined by XOR.
void XorImage(TOffscreenBitmap &target, const QImage &image, const TPoint &at)
{
    QPainter &painter = target.Painter();
    painter.save();
    // A zero pixel leaves the target as it is, which is why the selection pictures have their
    // white background inverted to black first.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(at.X, at.Y, image);
    painter.restore();
}

} // namespace

// Returns true only when an edit was made; a plain click, a tiny move or a return to the start
// gives false, and Escape leaves by exception. With points set, the selected handles move if there
// is a single selected figure, otherwise whole figures do.
bool TVectorContainer::MoveSelection(bool points, bool fromMenu)
{
    TVectorLayer *layer = GetActiveVectorLayer();
    if (!LeftButtonDown() || !layer || selectedFigures->Count() == 0)
        return false;
    TOffscreenBitmap &content = *GetContentBitmap();
    TOffscreenBitmap image(content.Width(), content.Height());
    BuildSelectionImage(image, points, true, true);
    TOffscreenBitmap working(content.Width(), content.Height());
    working.Draw(0, 0, content);
    TContainerLayerTransformator &t = *GetTransformator(layer);
    const QCursor savedCursor = cursor();
    const TPoint start = MouseDownPos();
    const TFlatPoint startFlat = t.DeviceToFlat(start);
    // Distance of the press from its own snapped position, taken with snapping forced on so that
    // it is ready if Shift turns snapping on later. Each step snaps the pointer less this offset,
    // then adds it back. If a press at 103 snaps to 100, the offset is 3; a pointer at 119 gives
    // 116, which on a grid of 10 snaps to 120 and returns as 123, a move of exactly 20.
    TFlatPoint snapOffset;
    {
        const bool saved = GetAlternateAdjust();
        SetAlternateAdjust(true);
        TFlatPoint adjusted;
        AdjustTrackedPoint(startFlat, layer, adjusted);
        snapOffset = {startFlat.X - adjusted.X, startFlat.Y - adjusted.Y};
        SetAlternateAdjust(saved);
    }
    TPoint current = start;
    bool moved = false;
    const auto feedback = [&](const TPoint &p) {
        RouteMouseMove({}, p.X, p.Y);
        SetCursorKind(crPanning);
        // Starting again from the content wipes the picture drawn at the previous step.
        working.Draw(0, 0, content);
        XorImage(working, image.Image(), {p.X - start.X, p.Y - start.Y});
        Mirror().Bitmap().Draw(0, 0, working);
        Mirror().ShowNow();
        // Moves of up to 2 pixels in all count as a click: (1, 1) does not set the flag, (2, 1)
        // does. Once set it stays set, even if the pointer comes back.
        if (std::abs(p.X - start.X) + std::abs(p.Y - start.Y) > 2)
            moved = true;
        current = p;
    };
    // Started from a menu, the drag shows the picture at once and takes the crosshair as the
    // current position, so the first step is compared with that and not with the press.
    if (fromMenu) {
        feedback(start);
        current = CrossHairPosition();
    }
    // The hint tells what Shift would change, so snapping that is on selects the switch-off text.
    if (Composition())
        DoStatusMessage(GetAlternateAdjust() ? GridSnapOffText : GridSnapOnText);
    else
        ClearStatusMessage();

    bool result = false;
    const auto finish = [&] {
        ClearStatusMessage();
        LeftButtonReleased();
        setCursor(savedCursor);
    };
    try {
        TEditDragLoop loop;
        loop.OnMove = [&](const TPoint &at, Qt::KeyboardModifiers shift) {
            TPoint p = at;
            {
                // The scope ends before feedback runs, so the routed mouse move sees the view's
                // own snapping setting.
                ShiftGridToggle toggle(*this, shift & Qt::ShiftModifier);
                if (GetAlternateAdjust()) {
                    const TFlatPoint f = t.DeviceToFlat(p);
                    TFlatPoint adjusted;
                    AdjustTrackedPoint({f.X - snapOffset.X, f.Y - snapOffset.Y}, layer, adjusted);
                    p = t.FlatToDevice({adjusted.X + snapOffset.X, adjusted.Y + snapOffset.Y});
                }
            }
            if (p != current)
                feedback(p);
        };
        loop.OnKey = [&](int key) {
            if (key == Qt::Key_Escape) {
                RefreshContent(true, true);
                // Abort throws, so the edit after loop.Run is skipped and the catch block below
                // does the cleaning up.
                Abort();
            }
        };
        loop.Run(*this);
        const TModelPoint startModel = t.FlatToModel(startFlat);
        const TModelPoint endModel = t.FlatToModel(t.DeviceToFlat(current));
        // The model points are compared as well because moved stays true after a drag that
        // returned to its start.
        if (!moved || SameModelPoint(startModel, endModel)) {
            update();
        } else {
            // Checked before the operation is opened, so an exception here leaves no figure moved.
            for (int i = 0; i < selectedFigures->Count(); ++i)
                CheckFigureEditable(layer, selectedFigures->GetFigure(i));
            TModelPoint offset{endModel.X - startModel.X, endModel.Y - startModel.Y};
            {
                // The toggle used during the steps has already ended, so the last Shift state is
                // applied again for the final offset.
                ShiftGridToggle toggle(*this, loop.LastShift & Qt::ShiftModifier);
                TFlatPoint snapped;
                AdjustTrackedPoint(t.ModelToFlat(offset), layer, snapped);
                offset = t.FlatToModel(snapped);
            }
            TFigure *single = GetSingleSelectedFigure();
            if (points && single) {
                EditOperation operation(*this, QStringLiteral("Перемещение точек фигур"));
                for (int i = 0; i < selectedHandles->Count(); ++i) {
                    const int index = selectedHandles->KeyAt(i);
                    const TAdjustPoint handle = GetFigureHandle(layer, single, index);
                    MoveFigureHandleTo(layer, single,
                                       {handle.Point.X + offset.X, handle.Point.Y + offset.Y},
                                       index);
                }
                EditFinished();
            } else {
                EditOperation operation(*this, QStringLiteral("Перемещение фигур"));
                // Identity matrix with a shift: x becomes 1*x + 0*y + offset.X, and y likewise
                // with offset.Y.
                TransformFiguresAffine(layer, *selectedFigures, 1, 0, offset.X, 0, 1, offset.Y);
                EditFinished();
            }
            RefreshContent(true, false);
            result = true;
            RefreshLinkedDatasets();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}

// Drags one handle of the single selected figure. Stage 1 opens the drag on the layer, stage 2
// follows the pointer, and stage 3 commits or stage 4 cancels. The early returns all come before
// stage 1, so they need no cleaning up.
void TVectorContainer::MoveHandle(int x, int y)
{
    TVectorLayer *layer = GetActiveVectorLayer();
    TFigure *figure = GetSingleSelectedFigure();
    if (!LeftButtonDown() || !layer || !figure || editPhase != epSelect)
        return;
    TContainerLayerTransformator &t = *GetTransformator(layer);
    const TPoint press{x, y};
    const int index = FindHandleAt(layer, figure, false, t.FlatToModel(t.DeviceToFlat(press)));
    if (index < 0)
        return;
    // The handle's own point, not the press, is the origin, since the press may land a little
    // beside it.
    const TModelPoint start = GetFigureHandle(layer, figure, index).Point;
    TModelPoint previous = start;
    MoveFigureHandle(layer, figure, 1, start, start, index);
    TCanvas &windowCanvas = Mirror().Canvas();
    windowCanvas.Save();
    SetCursorOverride(GetFigureHandleCursor(layer, figure, true, index));
    if (Composition())
        DoStatusMessage(HandleMoveText);
    else
        ClearStatusMessage();

    TPoint lastDevice = press;
    TFlatPoint lastFlat = t.DeviceToFlat(press);
    const auto finish = [&] {
        ClearStatusMessage();
        SetCursorOverride(0);
        windowCanvas.Restore();
        LeftButtonReleased();
    };
    // Cancelling hands the layer both the last point shown and the origin, so previous must follow
    // every stage 2 call.
    const auto cancelDrag = [&] { MoveFigureHandle(layer, figure, 4, previous, start, index); };
    try {
        TEditDragLoop loop;
        loop.OnMove = [&](const TPoint &at, Qt::KeyboardModifiers shift) {
            if (at == lastDevice)
                return;
            CheckFigureEditable(layer, figure);
            RouteMouseMove({}, at.X, at.Y);
            TFlatPoint f = t.DeviceToFlat(at);
            ShiftGridToggle toggle(*this, shift & Qt::ShiftModifier);
            // The input is copied because f is also the output parameter.
            if (GetAlternateAdjust())
                AdjustTrackedPoint(TFlatPoint(f), layer, f);
            const TPoint device = t.FlatToDevice(f);
            TPoint adjusted;
            AdjustRect(device, adjusted);
            // Converted back only if AdjustRect changed something; otherwise f would lose its
            // fraction to whole pixels.
            if (adjusted != device)
                f = t.DeviceToFlat(adjusted);
            // Runs after the grid and frame adjustments, so a node has the last word on the
            // position.
            SnapToNodes(f);
            lastFlat = f;
            const TModelPoint m = t.FlatToModel(f);
            // Steps that snap to the same model point are not sent to the layer.
            if (m.X != previous.X || m.Y != previous.Y) {
                MoveFigureHandle(layer, figure, 2, m, previous, index);
                previous = m;
            }
            lastDevice = t.FlatToDevice(t.ModelToFlat(m));
        };
        loop.OnKey = [&](int key) {
            if (key == Qt::Key_Escape) {
                cancelDrag();
                RefreshContent(true, true);
                Abort();
            }
        };
        loop.Run(*this);
        ClearStatusMessage();
        if (lastDevice == press) {
            // Back where it started: a drag that moved in between is cancelled, not left open.
            if (previous.X != start.X || previous.Y != start.Y)
                cancelDrag();
            update();
        } else {
            ShiftGridToggle toggle(*this, loop.LastShift & Qt::ShiftModifier);
            {
                EditOperation operation(*this, QStringLiteral("Перемещение точки настройки"));
                TFlatPoint f = lastFlat;
                SnapFinalPoint(f, false);
                // The commit passes start as the old point, not previous, so it describes the
                // whole drag.
                MoveFigureHandle(layer, figure, 3, t.FlatToModel(f), start, index);
                HandleMoved(layer, figure, index);
            }
            RefreshContent(true, false);
        }
    } catch (const EAbort &) {
        // The Escape handler has already cancelled the drag before raising EAbort, so only the
        // view's state is put back here.
        finish();
        throw;
    } catch (...) {
        try {
            // An exception from cancelling is swallowed so that the original one is what the
            // caller gets.
            cancelDrag();
        } catch (...) {
        }
        finish();
        throw;
    }
    finish();
    RefreshLinkedDatasets();
}

// Stretches or rotates the selection by its frame. The tracker supplies the matrix in flat
// coordinates and calls preview at each step; the figures change only if it returns true.
void TVectorContainer::TransformSelection(int x, int y, bool points)
{
    TVectorLayer *layer = GetActiveVectorLayer();
    if (!LeftButtonDown() || !layer || selectedFigures->Count() == 0
        || !(points || editPhase == epGroup) || IsFlatRectEmpty(selectionFrame))
        return;
    for (int i = 0; i < selectedFigures->Count(); ++i)
        CheckFigureEditable(layer, selectedFigures->GetFigure(i));
    TOffscreenBitmap &content = *GetContentBitmap();
    TOffscreenBitmap image(content.Width(), content.Height());
    BuildSelectionImage(image, points, false, false);
    TOffscreenBitmap working(content.Width(), content.Height());
    working.Draw(0, 0, content);
    // The view's own transformator serves the preview, which covers the whole view; the layer's is
    // fetched later for the handles.
    TContainerLayerTransformator &t = *GetTransformator(nullptr);

    // Phase 0 restores the content and hands out the working canvas; other phases lay the
    // transformed picture over it and show the result.
    const auto preview = [&](int phase, TCanvas *&canvas, const TAffineMatrix &m) {
        if (phase == 0) {
            working.Draw(0, 0, content);
            canvas = &working.Canvas();
            return;
        }
        const auto corner = [&](int cx, int cy) {
            const TPoint p = t.FlatToDevice(Apply(m, t.DeviceToFlat({cx, cy})));
            return QPointF(p.X, p.Y);
        };
        // Three corners are enough, as an affine map keeps opposite sides parallel. A 200 by 100
        // picture doubled in width from its left edge gives (0, 0), (0, 100) and (400, 100), which
        // leaves (400, 0) for the fourth.
        const TParallelogram corners{corner(0, 0), corner(0, image.Height()),
                                     corner(image.Width(), image.Height())};
        QPainter &painter = working.Painter();
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        DrawGraphicInParallelogram(painter, corners, image.Image(), 255);
        painter.restore();
        Mirror().Bitmap().Draw(0, 0, working);
        Mirror().ShowNow();
    };
    TAffineMatrix matrix;
    std::uint8_t kind = 0;
    if (TrackSelectionFrame(x, y, selectionFrame, false, false, matrix, preview, &kind)) {
        // The kind only picks the operation's name; the matrix carries the whole change.
        const bool rotation = kind == 2;
        TFigure *single = GetSingleSelectedFigure();
        if (points && single) {
            EditOperation operation(*this, rotation ? QStringLiteral("Вращение точек фигуры")
                                                    : QStringLiteral("Растяжение точек фигуры"));
            TContainerLayerTransformator &lt = *GetTransformator(layer);
            for (int i = selectedHandles->Count() - 1; i >= 0; --i) {
                const int index = selectedHandles->KeyAt(i);
                const TAdjustPoint handle = GetFigureHandle(layer, single, index);
                // Handles are stored in model coordinates but the matrix works in flat ones, hence
                // the trip there and back.
                const TModelPoint moved =
                    lt.FlatToModel(Apply(matrix, lt.ModelToFlat(handle.Point)));
                MoveFigureHandleTo(layer, single, moved, index);
            }
        } else {
            const bool one = selectedFigures->Count() == 1;
            const QString name = rotation ? (one ? QStringLiteral("Вращение фигуры")
                                                 : QStringLiteral("Вращение фигур"))
                                          : (one ? QStringLiteral("Растяжение фигуры")
                                                 : QStringLiteral("Растяжение фигур"));
            EditOperation operation(*this, name);
            TransformFiguresInFlat(layer, *selectedFigures, matrix);
        }
        EditFinished();
    }
    RefreshLinkedDatasets();
}
