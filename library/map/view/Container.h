#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/map/view/ContainerModeHandler.h"
#include "library/map/view/ContainerTransformators.h"
#include "library/map/view/ContainerTypes.h"
#include "library/trees/properties/Container.h"

#include "platform/base/Color.h"
#include "platform/ui/drawing/OffscreenBitmap.h"
#include "platform/ui/forms/Loadable.h"
#include "platform/ui/events/ScreenCursors.h"
#include "platform/ui/drawing/ScreenMirror.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>
#include <memory>

class QHelpEvent;
class QMenu;
class TCCustomContainer;
struct TRubberBand;
class QMouseEvent;
class TComposition;
class TCompositionLayer;
class TContainerModeHandler;
class TContainerSurface;
class TCoordinateTransformator;
class TUndoManager;
class TViewScrollBars;
class TIdleTimer;
class TShapeMultipart;
class TShapeMultipoint;

// What the operation that starts point input fixes: the rectangle of kind 7, the division
// lines of kind 3, the aspect of kind 6 (the client's when empty), the selection band's
// colouring.
struct TTrackSetup
{
    TFlatPoint FixedSize{0, 0};
    bool FixedLattice = false;
    int Columns = 0, Rows = 0;
    QSize Aspect;
    TTrackColorCallback ColorCallback;
};

// The map view: shows one composition at a scale and a position. Its picture lives in an
// off-screen content bitmap that the process-wide redraw driver draws a slice at a time in
// idle time (every change only marks a dirty device rectangle); a paint composes that bitmap
// with the temporary graphics of the moment in a second bitmap and shows it. Every change of
// position or scale goes through SetView; the scale stays within 1e-33..1e33. Coordinates map
// model -> flat -> device through the view's transformator.
class TCustomContainer : public QWidget, public IContainer, public TLoadable, public TAutomationObjectHolder
{
    Q_OBJECT
public:
    explicit TCustomContainer(QWidget *parent = nullptr);
    ~TCustomContainer() override;

    // --- Events (each fired only when assigned) ---
    std::function<void(TCustomContainer &sender, TCanvas &canvas,
                       TCoordinateTransformator &flatTransformator, TDrawPhase phase,
                       std::uint32_t timeOverTick, std::unique_ptr<TContentProgress> &updateData,
                       bool &updateFinished)>
        OnUpdateContent;
    std::function<void(QObject *sender)> OnAfterContentDraw, OnBeforeContentDraw;
    std::function<void(QObject *sender, TFlatRect &fullExtent)> OnGetFullExtent;
    std::function<void(QObject *sender)> OnAfterPaint, OnBeforePaint;
    std::function<void(QObject *sender)> OnModeChange;
    // Before a context menu: may replace the menu (nullptr pans instead) or end everything
    // with handled.
    std::function<void(TCustomContainer &sender, QMenu *&popupMenu, bool &handled)> OnPopupMenu;
    std::function<void(QObject *sender)> OnBeforePopupMenu, OnAfterPopupMenu;
    // Point input: the cursor moved from previousPos (the handler may move currentPos); a
    // point is entered (continueInput false ends the input); the input finished at pos.
    std::function<void(QObject *sender, const TFlatPoint &previousPos, TFlatPoint &currentPos)>
        OnTracking;
    std::function<void(QObject *sender, TFlatPoint &flatPos, bool &continueInput)> OnTracked;
    std::function<void(QObject *sender, const TFlatPoint &pos)> OnTrackedObject;
    // Every mouse move, with the flat position under the cursor.
    std::function<void(QObject *sender, const TFlatPoint &flatPos)> OnCursorPosChange;
    std::function<void(QObject *sender)> OnScaleChange;
    std::function<void(QObject *sender, double &scale)> OnValidateScale;
    std::function<void(QObject *sender, const QString &message)> OnStatusMessage;
    // The measuring modes' reports while the cursor moves.
    std::function<void(QObject *sender, double length, double lastLength, double deltaX,
                       double deltaY, double azimuth, double angle)>
        OnMeasureDistance;
    std::function<void(QObject *sender, double square, double perimeter, double lastLength,
                       double deltaX, double deltaY, double azimuth, double angle)>
        OnMeasureSquare;
    // The short information about what lies at a flat point; the view shows it as its tool-tip.
    std::function<void(QObject *sender, const TFlatPoint &flatPos, QString &quickInfo)> OnGetQuickInfo;

    // --- Composition link ---
    TComposition *Composition() const { return composition; }
    // A different composition: leaves the old one's views, joins the new one, refreshes.
    void SetComposition(TComposition *value);
    // Called by a composition that is being freed.
    void CompositionFreed(TComposition *freed);

    // --- Appearance ---
    TColor Color() const { return color; }
    void SetColor(TColor value);
    // A view whose visible area this view outlines.
    QPointer<TCustomContainer> MasterContainer;
    TScrollStyle ScrollBars() const { return scrollBars; }
    void SetScrollBars(TScrollStyle value);
    TBorderStyle BorderStyle() const { return borderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool ScrollTracking = true;
    TMultipointTracker MultipointTracker = mtSquare1;
    TTrackStopMode TrackStopMode = tsRightClick;
    bool CrossCursorVisible = false;
    double CrossCursorAngle = 0;

    // --- View state ---
    double ViewScale() const { return viewScale; }
    void SetViewScale(double value);
    TFlatPoint FlatOrigin() const { return flatOrigin; }
    // An exactly different origin: stored, everything refreshed, the view change announced.
    void SetFlatOrigin(const TFlatPoint &value);
    bool AllowScaleXY() const { return allowScaleXY; }
    void SetAllowScaleXY(bool value);
    double ScaleXY() const { return scaleXY; }
    void SetScaleXY(double value);
    double UsedScaleXY() const { return allowScaleXY ? scaleXY : 1.0; }
    double SizeFactor() const { return sizeFactor; }
    double MinScale = 1e-33;
    double MaxScale = 1e33;

    double ValidateScale(double scale);
    // The one entry for a combined change of position and scale: mode 0 silent, 1 fast
    // animation, 2 normal animation.
    void SetView(const TFlatPoint &origin, std::uint8_t mode, double scale);
    // Restores the last remembered view.
    void PreviousView();
    const std::deque<TContainerView> &ViewHistory() const { return viewHistory; }
    bool GetViewFlatRect(TFlatRect &rect);
    bool GetViewCenter(TFlatPoint &center);
    bool GetContentFlatRect(TFlatRect &rect);

    void BeginLayout();
    void EndLayout();
    // Fits the content bitmap to the client (rounded up to 64 pixels).
    void UpdateLayout();

    // The form that holds the view has been built: the bitmap is fitted anew, all redrawn.
    void Loaded() override;
    // Prints the visible area through the composition, titled title.
    void PrintView(const QString &title);

    void BeginUndo(const QString &name);
    void EndUndo();
    void ClearStatusMessage() { DoStatusMessage(QString()); }

    // --- Zooming and scrolling (mode 0 silent, 1 fast animation, 2 normal animation) ---
    // A zoom step that keeps the flat point under the device point; without one the centre.
    void ZoomIn(const TPoint *point, std::uint8_t mode, bool fine);
    void ZoomOut(const TPoint *point, std::uint8_t mode, bool fine);
    void SetScaleKeepCenter(std::uint8_t mode, double scale);
    void CenterOn(const TFlatPoint &point, std::uint8_t mode, double scale);
    void CenterOnPoint(const TFlatPoint &point) { CenterOn(point, 2, viewScale); }
    // Fits a flat rectangle; failures are swallowed.
    void ZoomToRect(const TFlatRect &rect, std::uint8_t mode);
    void ZoomToRectAnimated(const TFlatRect &rect) { ZoomToRect(rect, 2); }
    void ZoomToFullExtent(std::uint8_t mode);
    // Makes the rectangle visible; true when the view moved.
    bool ShowFlatRect(const TFlatRect &rect, std::uint8_t mode);
    // Centres a point that is not visible; true when the view moved.
    bool EnsureFlatPointVisible(const TFlatPoint &point, std::uint8_t mode);
    // Moves the view by a flat offset; pixels (when given) receives it in pixels.
    void ScrollBy(TPoint *pixels, std::uint8_t mode, double dy, double dx);
    // Moves by a fifth (fast: two fifths) of the view; directions 0 up, clockwise to 7.
    void ScrollByDirection(int direction, bool fast, std::uint8_t mode);
    // Scrolls towards a device point outside the client area; true when it scrolled.
    bool AutoScrollAtEdge(const TPoint &point, std::uint8_t mode);
    // The wheel turned by one notch at a client point: scrolls with Shift or Ctrl, zooms
    // without modifiers.
    void MouseWheelNotch(bool down, Qt::KeyboardModifiers modifiers, const TPoint &point);
    // A scroll-bar code of the window's own bars (see TScrollCode).
    void ScrollBarAction(bool vertical, int code, int thumbPosition);
    // Recomputes the scroll bars' thumbs from the extent and the view.
    virtual void UpdateScrollBars();
    // The stored thumbs of the two bars, as the last UpdateScrollBars left them.
    int ScrollPage(bool vertical) const { return scrollPage[vertical]; }
    int ScrollPos(bool vertical) const { return scrollPos[vertical]; }
    // Pans while a mouse button is held (left, or any with force, or right and middle): the
    // picture follows the mouse and the origin moves on release; Esc aborts silently and leaves
    // the view where it was.
    void DragPan(bool force, Qt::MouseButton button);
    // Waits for a press (with the pan cursor), then pans by dragging.
    void PanByPoint();
    // Puts the current scale and origin on the view history.
    void RememberView();
    // A right click without a menu pans; with one the menu pops up 15 pixels right of and
    // below the click, kept off the 30 x 30 square around it. Never two menus at once.
    QPointer<QMenu> PopupMenu;
    void ShowContextMenu();
    bool PopupShowing() const { return popupShowing; }
    // Interactive zooms: a dragged rectangle, or a step at the cursor for a click.
    void ZoomInByRect();
    void ZoomOutByRect();

    // --- Modal point input (kinds: see TrackRules.h) ---
    // Runs the input loop; the points stay in TrackedPoints afterwards. Esc raises
    // EEscapeAbort; input already running is a silent abort.
    void TrackPoints(int kind, TCompositionLayer *layer);
    bool IsTracking() const { return tracking; }
    int TrackKind() const { return trackKind; }
    const std::vector<TFlatPoint> &TrackedPoints() const { return trackPoints; }
    const TFlatPoint &GetTrackCursorPos() const { return trackCursor; }
    // Each fixed point passes the view's AdjustTrackedPoint while this is on.
    bool AdjustTracking = true;
    // What the rubber band of the running input shows.
    TRubberBand CurrentRubberBand();
    // The first point; inside a handler of EPointTracked the point already entered.
    void TrackOnePoint(TCompositionLayer *layer, TFlatPoint &point);
    // A rectangle with the aspect of the client area (of the master view when there is one).
    void TrackZoomRect(TFlatRect &rect);
    void TrackFilledRect(TCompositionLayer *layer, TFlatRect &rect);
    // The master view zooms to a rectangle dragged here with the master's aspect.
    void ZoomMasterByRect();
    // The entered vertices (at least 2 for a polyline, 3 for a polygon, else a silent abort).
    std::vector<TFlatPoint> TrackPolyline(TCompositionLayer *layer);
    std::vector<TFlatPoint> TrackPolygon(TCompositionLayer *layer);
    std::vector<TFlatPoint> TrackFilledPolygon(TCompositionLayer *layer);
    // At least one point.
    std::vector<TFlatPoint> TrackMultipoint(TCompositionLayer *layer);
    // Two points at least 3 pixels apart (else EPointTracked).
    std::vector<TFlatPoint> TrackSegment(TCompositionLayer *layer);
    // The first point in the layer's model coordinates.
    void TrackLayerPoint(TCompositionLayer *layer, TModelPoint &point);
    // A rectangle of a fixed flat size centred on the point; with lattice the centre keeps to
    // the lattice of that size.
    void TrackFixedRect(const TFlatPoint &size, bool lattice, TCompositionLayer *layer, TFlatRect &rect);
    // Rectangles of two points (within 2 pixels of each other in x or y: EPointTracked).
    void TrackGridRect(int columns, int rows, TCompositionLayer *layer, TFlatRect &rect);
    // Right to left when the first point lies right of the second; the callback may recolour
    // the band's fill and choose its pen.
    void TrackSelectRect(TCompositionLayer *layer, bool &rightToLeft, TFlatRect &rect,
                         const TTrackColorCallback &callback = {});
    // A rectangle of the aspect width : height; the tracked points are not adjusted meanwhile.
    void TrackAspectRect(int width, int height, TCompositionLayer *layer, TFlatRect &rect);
    void TrackEllipseRect(TCompositionLayer *layer, TFlatRect &rect);
    void TrackFilledEllipseRect(TCompositionLayer *layer, TFlatRect &rect);
    // A centre and the distance to the second point (under 2 pixels: EPointTracked).
    void TrackCircle(TCompositionLayer *layer, TFlatPoint &center, double &radius);
    void TrackSelectCircle(TCompositionLayer *layer, bool &rightToLeft, TFlatPoint &center,
                           double &radius, const TTrackColorCallback &callback = {});
    void TrackFilledCircle(TCompositionLayer *layer, TFlatPoint &center, double &radius);

    // The same inputs as new shapes of shapeType in the layer's model coordinates: circles
    // and ellipses as ellipse shapes, rectangles with 63 segments a side; polylines, polygons
    // and segments densified when the layer's coordinate chain is not linear.
    std::unique_ptr<TShapeMultipart> TrackCircleShape(std::uint8_t shapeType, TCompositionLayer *layer);
    std::unique_ptr<TShapeMultipart> TrackSelectCircleShape(std::uint8_t shapeType, TCompositionLayer *layer,
                                                            bool &rightToLeft,
                                                            const TTrackColorCallback &callback = {});
    std::unique_ptr<TShapeMultipart> TrackFilledCircleShape(std::uint8_t shapeType, TCompositionLayer *layer);
    std::unique_ptr<TShapeMultipart> TrackEllipseShape(std::uint8_t shapeType, TCompositionLayer *layer);
    std::unique_ptr<TShapeMultipart> TrackFilledEllipseShape(std::uint8_t shapeType, TCompositionLayer *layer);
    std::unique_ptr<TShapeMultipart> TrackGridRectShape(std::uint8_t shapeType, int columns, int rows,
                                                        TCompositionLayer *layer);
    std::unique_ptr<TShapeMultipart> TrackSelectRectShape(std::uint8_t shapeType, TCompositionLayer *layer,
                                                          bool &rightToLeft,
                                                          const TTrackColorCallback &callback = {});
    std::unique_ptr<TShapeMultipart> TrackFilledRectShape(std::uint8_t shapeType, TCompositionLayer *layer);
    std::unique_ptr<TShapeMultipoint> TrackMultipointShape(std::uint8_t shapeType, TCompositionLayer *layer);
    std::unique_ptr<TShapeMultipart> TrackPolylineShape(std::uint8_t shapeType, TCompositionLayer *layer);
    std::unique_ptr<TShapeMultipart> TrackPolygonShape(std::uint8_t shapeType, TCompositionLayer *layer);
    std::unique_ptr<TShapeMultipart> TrackFilledPolygonShape(std::uint8_t shapeType, TCompositionLayer *layer);
    std::unique_ptr<TShapeMultipart> TrackSegmentShape(std::uint8_t shapeType, TCompositionLayer *layer);

    // The client area: the window less its own scroll bars once they are placed.
    QRect ClientRect() const;
    int ClientWidth() const { return ClientRect().width(); }
    int ClientHeight() const { return ClientRect().height(); }

    // The client area's picture: the content bitmap drawn at (0, 0).
    QImage GetViewBitmap();

    // --- Grid ---
    bool ShowGrid() const { return showGrid; }
    void SetShowGrid(bool value);
    double GridSizeX() const { return gridSizeX; }
    void SetGridSizeX(double value);
    double GridSizeY() const { return gridSizeY; }
    void SetGridSizeY(double value);
    TContainerGridType GridType() const { return gridType; }
    void SetGridType(TContainerGridType value);
    TColor GridColor() const { return gridColor; }
    void SetGridColor(TColor value);

    // --- Painting ---
    // Composes the picture on the control's canvas (the screen mirror).
    void Paint();
    virtual void FillBackground(TCanvas &canvas, TCoordinateTransformator &transformator);
    void SetHatchBrushOrigin(TCanvas &canvas, const TFlatPoint &flatOrigin, double scale);
    void DrawGrid(TCanvas &canvas, const TRect &clipRect, int dy, int dx, bool beneath);
    void DrawMasterFrame(TCanvas &canvas);
    // While the left button is down over the master's frame: the frame follows the mouse, the
    // master previews the shift and, on release, shows the area under the moved frame.
    void MasterFrameDrag();
    // The frame being dragged, drawn over each paint while the drag runs (nullopt otherwise):
    // the master's frame where it was, recoloured, and the frame at its new place, both with
    // an XOR pen of width 2.
    const std::optional<TRect> &MasterDragFrame() const { return masterDragFrame; }
    void DrawMasterDragFrame(TCanvas &canvas);
    // Shows bitmap moved by -offset over background and grid, without touching the content.
    virtual void DrawScrollPreview(const TOffscreenBitmap &bitmap, const TPoint &offset, TCanvas *canvas);
    // The content plus the temporary graphics of the current paint.
    TOffscreenBitmap &GetImprovedBitmap();
    bool ImprovedBitmapValid() const { return improvedValid; }
    int PaintCount() const { return paintCount; }

    // Kind: 0 markers, 1 segments, 2 polyline, 3 polygon; callback draws extra in each pass.
    using TFlashCallback = std::function<void(TCanvas &canvas)>;
    void FlashDevicePoints(const TPoint *points, int high, int kind,
                           const TFlashCallback &callback = {}, bool skipDuplicates = false);
    void FlashFlatPoints(const TFlatPoint *points, int high, int kind,
                         const TFlashCallback &callback = {}, bool skipDuplicates = false);
    void FlashLayerPoints(const TModelPoint *points, int high, int kind,
                          const TFlashCallback &callback, bool skipDuplicates,
                          TCompositionLayer *layer) override;
    // Points the point out: a shrinking circle onto it, then a flash.
    void ShowDevicePoint(const TPoint &point);
    void ShowFlatPoint(const TFlatPoint &point);
    void ShowLayerPoint(const TModelPoint &point, TCompositionLayer *layer) override;

    // --- Progressive redraw ---
    void InvalidateContentRect(const TRect &rect, bool fullRedraw, bool updateScrollBars);
    void RefreshContent(bool fullRedraw, bool updateScrollBars);
    void BeginUpdate();
    void EndUpdate();
    bool IsContentUpdating() const { return updateLock > 0; }
    void DrawContentStep(TCanvas &canvas, const TRect &rect, bool noScreenUpdate, bool drawGrid,
                         bool &finished, std::uint32_t deadline);
    void DrawContentNow(std::uint32_t deadline, bool &finished);
    // Completes the content synchronously.
    void FinishContent();
    virtual void UpdateContent(TCanvas &canvas, TCoordinateTransformator &transformator,
                               bool &finished, std::uint32_t deadline, TDrawPhase phase);
    const TRect &DirtyRect() const { return dirtyRect; }
    bool ContentComplete() const { return contentComplete; }
    bool FullRedrawPending() const { return fullRedraw; }
    int RedrawCount() const { return redrawCount; }

    // --- Coordinates, surfaces, handlers ---
    TContainerLayerTransformator *GetTransformator(TCompositionLayer *layer) override;
    virtual TOffscreenBitmap *GetContentBitmap();
    virtual std::uint8_t GetViewUnit() { return 0; }
    virtual TCompositionLayer *GetActiveLayer() { return nullptr; }
    virtual void GetFullExtent(TFlatRect &extent);
    virtual TCursor GetModeCursor(Qt::KeyboardModifiers shift, int x, int y);
    virtual bool CanPaintContent() { return true; }
    // A Boolean switch that Shift inverts while a tracked point is adjusted.
    virtual bool GetAlternateAdjust() { return false; }
    virtual void SetAlternateAdjust(bool) {}
    virtual void AdjustRect(const TPoint &point, TPoint &result) { result = point; }
    // Every tracked point passes through here; the editing views snap it.
    virtual void AdjustTrackedPoint(const TFlatPoint &point, TCompositionLayer *layer,
                                    TFlatPoint &result) { result = point; }
    virtual void RequestCoordinateInput(const TFlatPoint &point, TCompositionLayer *layer) {}
    virtual void GetHintText(int x, QString &text) { text.clear(); }
    // The quick information at a flat point, empty when there is none.
    QString GetQuickInfo(const TFlatPoint &flatPos);
    virtual bool CanEditContent() { return true; }
    // The left button as the view's own mouse events and modal loops left it; the last press.
    bool LeftButtonDown() const { return leftButtonDown; }
    void LeftButtonReleased() { leftButtonDown = false; }
    const TPoint &MouseDownPos() const { return mouseDownPos; }
    TContainerModeHandler *ModeHandler() const { return modeHandler; }
    // Makes handler current (a registered one, or one lent to the view) keeping its mode
    // parameters; announces the change.
    void SetModeHandler(TContainerModeHandler *handler) { SetModeHandler(handler, -1, -1); }
    // The same with the mode parameters a and b (a negative one keeps the handler's value);
    // false when nothing changed.
    bool SetModeHandler(TContainerModeHandler *handler, int a, int b);

    // --- The registry of mode handlers (owned by the view) ---
    TContainerModeHandler *AddModeHandler(std::unique_ptr<TContainerModeHandler> handler);
    // A new handler of this class with this creation parameter, registered.
    template <class Handler> Handler *CreateModeHandler(int param)
    {
        return static_cast<Handler *>(AddModeHandler(std::make_unique<Handler>(this, param)));
    }
    // The idle-time action update: every registered handler, current or not, is asked.
    void InitiateAction();
    int GetModeHandlerCount() const { return int(modeHandlers.size()); }
    TContainerModeHandler *GetModeHandler(int index) const { return modeHandlers.at(std::size_t(index)).get(); }
    // The handler of exactly this class with this creation parameter.
    template <class Handler> Handler *FindModeHandlerByClass(int param) const
    {
        for (const auto &handler : modeHandlers)
            if (typeid(*handler) == typeid(Handler) && handler->Param == param)
                return static_cast<Handler *>(handler.get());
        return nullptr;
    }
    // The registered handler of this class and parameter, created and registered when there is
    // none, becomes current.
    template <class Handler> bool SetModeByClass(int param, int a, int b)
    {
        TContainerModeHandler *handler = FindModeHandlerByClass<Handler>(param);
        if (!handler) {
            handler = AddModeHandler(std::make_unique<Handler>(this, param));
            handler->CreatedByContainer = true;
        }
        return SetModeHandler(handler, a, b);
    }
    // By the handler's name, letter case as given.
    TContainerModeHandler *FindModeHandler(const QString &name) const;
    // By the handler's name ignoring case; false when none has it.
    bool SetModeByName(const QString &name, int a, int b);

    // --- Input routing: the current handler, then the ones that listen while inactive ---
    // Handled by a handler; the view's own wheel action otherwise. Always counts as handled.
    bool RouteMouseWheel(Qt::KeyboardModifiers shift, const TPoint &clientPoint, bool down);
    bool RouteMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    bool RouteMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void RouteMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    // A mouse move with no shift state at the cursor when the mouse is over the client area,
    // so that the handlers and OnCursorPosChange see what now lies under the unmoved mouse.
    void ResendMouseMove();
    void RouteKeyDown(std::uint16_t &key, Qt::KeyboardModifiers shift);
    void RouteKeyUp(std::uint16_t &key, Qt::KeyboardModifiers shift);
    // The override cursor (0 none) wins over the mode's cursor.
    TCursor CursorOverride() const { return cursorOverride; }
    void SetCursorOverride(TCursor cursor);
    // The cursor the view shows for the shift state at a client point.
    TCursor EffectiveCursor(Qt::KeyboardModifiers shift, int x, int y);
    void UpdateCursor();
    // The cross-hair (CrossCursorVisible, CrossCursorAngle in degrees) at the last mouse
    // position; drawn with an inverting pen, so a second drawing erases it.
    bool CrossHairShown() const;
    const TPoint &CrossHairPosition() const { return crossPos; }
    void DrawCrossHair(TCanvas &canvas);
    void MoveCrossHair(const TPoint &at);
    void HideCrossHair();

    TContainerSurface *GetScreenDeviceSurface();
    TContainerSurface *GetMemoryDeviceSurface();
    TContainerSurface *GetContentDeviceSurface();
    TContainerSurface *GetScreenModelSurface();
    TContainerSurface *GetMemoryModelSurface();
    TContainerSurface *GetContentModelSurface();
    // The drawing-mode flag (GDI+ when set) that the container keeps for a surface kind.
    enum TSurfaceKind { skScreenDevice, skMemoryDevice, skContentDevice, skScreenModel,
                        skContentModel, skMemoryModel, SurfaceKindCount };
    bool SurfaceUsesGdiPlus(TSurfaceKind kind) const { return surfaceGdiPlus[kind]; }
    void SetSurfaceUsesGdiPlus(TSurfaceKind kind, bool value) { surfaceGdiPlus[kind] = value; }

    // The control's canvas: the screen mirror, brought up to date.
    TScreenMirror &Mirror() { return mirror; }

    // The view's automation twin, made on first request.
    std::shared_ptr<TCCustomContainer> GetAutomationObject();

    // IContainer
    TComposition *GetComposition() override { return composition; }
    void SetCursorKind(TCursor cursor) override;

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;
    // The overridable operations of the view family.
    virtual void DoViewChanged();
    virtual void CompositionChanged() {}
    virtual void GetLimitExtent(TFlatRect &extent) { extent = EmptyFlatRect(); }
    virtual void DoAfterContentDraw();
    virtual void DoBeforeContentDraw();
    virtual void DoBeforePaint();
    virtual void DoAfterPaint();
    virtual void DoModeChange();
    virtual void DoScaleChange();
    virtual void DoValidateScale(double &scale);
    // Fires OnGetQuickInfo, which may change the text.
    virtual void DoGetQuickInfo(const TFlatPoint &flatPos, QString &quickInfo);
    virtual TUndoManager *GetUndoManager() { return nullptr; }
    virtual void UpdateEditState() {}
    virtual void DoStatusMessage(const QString &text);
    virtual void AfterPaintHook() {}

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // The whole content again, with background fill and scroll bars.
    void RefreshEverything() { RefreshContent(true, true); }
    // The window decoration changed: what a recreated window would do.
    void WindowRecreated();
    void ReuseContentAfterPan(const TRect &source, const TRect &target, bool vertical);
    void FailContentStep(TCanvas &canvas, const QString &message);
    void ShowQuickInfo(QHelpEvent &help);
    void DrawFlashPass(TCanvas &canvas, const std::vector<TPoint> &points,
                       const std::vector<bool> &marks, int kind, const TFlashCallback &callback);
    TContainerSurface *Surface(TSurfaceKind kind);
    void FreeSurface(TSurfaceKind kind);
    TOffscreenBitmap &SurfaceTarget(TSurfaceKind kind);
    friend class TContainerSurface;

    TComposition *composition = nullptr;
    TContainerModeHandler *modeHandler = nullptr;
    TColor color = Colors::clWindow;
    TScrollStyle scrollBars = ssBoth;
    TBorderStyle borderStyle = bsSingle;

    TRect dirtyRect = EmptyDeviceRect;
    bool fullRedraw = false;
    std::unique_ptr<TContentProgress> updateData;
    bool drawStarted = false;
    bool contentComplete = false;
    bool contentErrorShown = false;
    bool stepFailed = false;
    int updateLock = 0;
    bool destroying = false;
    bool handleCreated = false;

    std::deque<TContainerView> viewHistory;
    std::uint32_t lastViewTick = 0;
    bool restoringView = false;

    std::unique_ptr<TOffscreenBitmap> contentBitmap;
    std::unique_ptr<TOffscreenBitmap> improvedBitmap;
    bool improvedValid = false;
    TScreenMirror mirror;
    int paintCount = 0;
    int redrawCount = 0;

    double sizeFactor = 1.0;
    double viewScale = 1.0;
    TFlatPoint flatOrigin;
    bool allowScaleXY = false;
    double scaleXY = 0;
    int layoutLock = 0;

    bool showGrid = false;
    double gridSizeX = 1.0;
    double gridSizeY = 1.0;
    TContainerGridType gridType = cgtCrossesBeneath;
    TColor gridColor = Colors::clGray;

    std::vector<std::unique_ptr<TContainerModeHandler>> modeHandlers;
    std::unique_ptr<TIdleTimer> actionUpdate;
    TCursor cursorOverride = 0;
    TPoint mouseDownPos;
    TPoint lastClick;
    bool popupShowing = false;
    void PopUp(QMenu &menu);
    TPoint crossPos{-1, -1};
    // Point input.
    bool tracking = false;
    bool mouseConsumed = false;
    // The left button as the view's own mouse events left it.
    bool leftButtonDown = false;
    int trackKind = 0;
    int trackCommand = -1;
    TCompositionLayer *trackLayer = nullptr;
    TTrackSetup trackSetup;
    void TrackPointsWith(int kind, TCompositionLayer *layer, TTrackSetup setup);
    TFlatRect TrackTwoPointRect(int kind, TCompositionLayer *layer, TTrackSetup setup = {});
    void TrackCircleOf(int kind, TCompositionLayer *layer, TFlatPoint &center, double &radius,
                       TTrackSetup setup = {});
    void SnapToFixedLattice(TFlatPoint &point) const;
    void AdjustWithShift(TFlatPoint &point);
    std::unique_ptr<TShapeMultipart> ToLayerShape(std::unique_ptr<TShapeMultipart> shape,
                                                  TCompositionLayer *layer, int stepDivisor,
                                                  int maxPoints);
    std::vector<TFlatPoint> trackPoints;
    TFlatPoint trackCursor;
    std::optional<TFlatPoint> trackQ;
    Qt::KeyboardModifiers trackShift;
    bool TrackPointEvent(TFlatPoint &point);
    void MoveTrackCursor(const TFlatPoint &previous, TFlatPoint &point);
    bool HandleTrackInput(QObject *receiver, QEvent *event, TCompositionLayer *layer);
    // A scroll bar pressed during point input works as usual until the button's release.
    QPointer<QWidget> trackScrollBar;
    bool PressScrollBarDuringInput(const QPoint &at, const QMouseEvent &press);
    bool OperateScrollBarDuringInput(QObject *receiver, const QEvent *event);
    QPoint ClientPoint(QObject *receiver, const QMouseEvent &event);
    void ExecuteTrackCommand(TCompositionLayer *layer);
    // The input ends; finishing also reports the cursor's position to OnTrackedObject.
    void EndTracking() { tracking = false; }
    void FinishTracking();
    void ShowTrackMenu(TCompositionLayer *layer);
    TFlatPoint TrackQ() const { return trackQ ? *trackQ : trackCursor; }
    TPoint FlatToClient(const TFlatPoint &point);
    // The handlers other than the current one that take mouse (or key) events.
    std::vector<TContainerModeHandler *> ListeningHandlers(bool keys) const;
    int scrollPage[2] = {16000, 16000};
    int scrollPos[2] = {0, 0};
    bool ScrollExtentAndView(TFlatRect &extent, TFlatRect &view);
    std::unique_ptr<TViewScrollBars> scrollBarWidgets;
    TRect masterDragStart;
    std::optional<TRect> masterDragFrame;
    void PreviewThumbTrack(bool vertical, int position);

    std::unique_ptr<TContainerLayerTransformator> layerTransformator;
    std::unique_ptr<TContainerSurface> surfaces[SurfaceKindCount];
    bool surfaceGdiPlus[SurfaceKindCount];
};

// Every live map view, in creation order.
std::vector<TCustomContainer *> &ContainerList();
