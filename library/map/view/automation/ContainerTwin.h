#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/core/geometry/GeometryTypes.h"
#include "library/map/automation/NativeHandles.h"
#include "library/map/modes/automation/ContainerModeEvents.h"

#include <QObject>
#include <QString>

#include <memory>

class TCustomContainer;
class TContainerSurface;
class TSafeArray;
class TCompositionLayer;

// The automation twin of a map view: its bitmaps, device contexts and sizes, scale and
// position, zooming and scrolling, modal point input with value objects and shapes as
// results, flashing and pointing out, modes, grid and scroll-bar settings. Once the view is
// gone the getters answer neutrally (scale 1.0, everything else 0 or nil) and the rest does
// nothing. Point input that fails (Esc, too few points) gives nil without an error. Native
// references (bitmap, device context, window, the view itself) are ids of the handle table.
class TCCustomContainer : public TComAutoObject, public std::enable_shared_from_this<TCCustomContainer>
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{6004001C-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCCustomContainer(TCustomContainer *Container);

    TCustomContainer *Container() const;
    // The view behind a container interface; nullptr for nil, another object or a view that
    // is gone.
    static TCustomContainer *ContainerOf(QObject *Container);
    // The twin named by an id from Get_ContainerObject; nullptr for an unknown or stale id.
    static std::shared_ptr<TCCustomContainer> FromContainerId(int Id);

    Q_INVOKABLE int Get_ContentBitmap();
    Q_INVOKABLE int Get_ContentDC();
    Q_INVOKABLE int Get_Handle();
    Q_INVOKABLE int Get_DC();
    Q_INVOKABLE int Get_ContentWidth();
    Q_INVOKABLE int Get_ContentHeight();
    Q_INVOKABLE double Get_ViewScale();
    Q_INVOKABLE void Set_ViewScale(double Value);
    Q_INVOKABLE std::shared_ptr<QObject> Get_FlatOrigin();
    Q_INVOKABLE void Set_FlatOrigin(QObject *Point);
    Q_INVOKABLE void _Set_FlatOrigin(QObject *Point);
    Q_INVOKABLE std::shared_ptr<QObject> TrackPoint(int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackLayerPoint(int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackMultipoint(int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackMultipointShape(int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackGridRect(int Columns, int Rows, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackGridRectShape(int ShapeType, int Columns, int Rows, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackFilledRect(int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackFilledRectShape(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackFixedRect(QObject *Size, int Lattice, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackAspectRect(int Width, int Height, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackZoomRect(int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackCircle(int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackCircleShape(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackFilledCircle(int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackFilledCircleShape(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackEllipseRect(int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackEllipseShape(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackFilledEllipseRect(int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackFilledEllipseShape(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackSegment(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackSegmentShape(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackPolyline(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackPolylineShape(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackPolygon(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackPolygonShape(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackFilledPolygon(int ShapeType, int Reserved);
    Q_INVOKABLE std::shared_ptr<QObject> TrackFilledPolygonShape(int ShapeType, int Reserved);
    Q_INVOKABLE void ZoomInByRect();
    Q_INVOKABLE void ZoomOutByRect();
    Q_INVOKABLE void ZoomMasterByRect();
    Q_INVOKABLE void MasterFrameDrag();
    Q_INVOKABLE void ZoomIn();
    Q_INVOKABLE void ZoomOut();
    Q_INVOKABLE void ZoomToFullExtent();
    // Pans by a press and drag; True when the pan ended normally, False when it failed.
    Q_INVOKABLE int PanByPoint();
    Q_INVOKABLE void ZoomToRect(QObject *Rect);
    Q_INVOKABLE void SetScaleKeepCenter(double Scale, int Animate);
    Q_INVOKABLE void SetView(double Scale, QObject *Origin, int Animate);
    Q_INVOKABLE void ZoomToRectEx(QObject *Rect, int Animate);
    Q_INVOKABLE void CenterOn(double Scale, QObject *Point, int Animate);
    Q_INVOKABLE void ScrollByDirection(int Direction, int Fast);
    Q_INVOKABLE int AutoScrollAtEdge(QObject *Point);
    Q_INVOKABLE int Get_ContainerObject();
    Q_INVOKABLE void PrintView(const QString &Title);
    Q_INVOKABLE void BeginLayout();
    Q_INVOKABLE void EndLayout();
    Q_INVOKABLE void FinishContent();
    Q_INVOKABLE void UpdateCursor();
    Q_INVOKABLE void QueryMouseCapture() {}
    Q_INVOKABLE void PreviousView();
    Q_INVOKABLE void RememberView();
    Q_INVOKABLE double Get_LastViewScale();
    Q_INVOKABLE std::shared_ptr<QObject> Get_LastViewOrigin();
    Q_INVOKABLE void UpdateScrollBars();
    Q_INVOKABLE std::shared_ptr<QObject> Get_MasterContainer();
    Q_INVOKABLE void Set_MasterContainer(QObject *Container);
    Q_INVOKABLE void _Set_MasterContainer(QObject *Container);
    Q_INVOKABLE int Get_ClientWidth();
    Q_INVOKABLE int Get_ClientHeight();
    Q_INVOKABLE std::shared_ptr<QObject> Get_ViewCenter();
    Q_INVOKABLE void Set_ViewCenter(QObject *Point);
    Q_INVOKABLE void _Set_ViewCenter(QObject *Point);
    Q_INVOKABLE void ShowFlatRect(QObject *Rect, int Animate);
    Q_INVOKABLE int Get_CursorOverride();
    Q_INVOKABLE void Set_CursorOverride(int Value);
    Q_INVOKABLE std::shared_ptr<QObject> Get_ContentModelSurface();
    Q_INVOKABLE std::shared_ptr<QObject> Get_ContentDeviceSurface();
    Q_INVOKABLE std::shared_ptr<QObject> Get_ScreenModelSurface();
    Q_INVOKABLE std::shared_ptr<QObject> Get_ScreenDeviceSurface();
    Q_INVOKABLE std::shared_ptr<QObject> Get_MemoryModelSurface();
    Q_INVOKABLE std::shared_ptr<QObject> Get_MemoryDeviceSurface();
    Q_INVOKABLE void Invalidate();
    Q_INVOKABLE void Repaint();
    Q_INVOKABLE std::shared_ptr<QObject> Get_Mode();
    Q_INVOKABLE void Set_Mode(QObject *Mode);
    Q_INVOKABLE void SetModeEx(QObject *Mode, int A, int B);
    Q_INVOKABLE void SetModeByName(const QString &Name, int A, int B);
    Q_INVOKABLE int Get_ModeHandlerCount();
    Q_INVOKABLE std::shared_ptr<QObject> GetModeHandler(int Index);
    // A new client-driven mode of the view with Callbacks as its client; nil for nil.
    Q_INVOKABLE std::shared_ptr<QObject> AddModeHandler(std::shared_ptr<IContainerModeEvents> Callbacks);
    Q_INVOKABLE std::shared_ptr<QObject> Get_ContentFlatRect();
    Q_INVOKABLE void RefreshContent(int FullRedraw);
    Q_INVOKABLE std::shared_ptr<QObject> Get_ViewFlatRect();
    Q_INVOKABLE void Set_ViewFlatRect(QObject *Rect);
    Q_INVOKABLE void _Set_ViewFlatRect(QObject *Rect);
    Q_INVOKABLE int Get_MultipointTracker();
    Q_INVOKABLE void Set_MultipointTracker(int Value);
    Q_INVOKABLE int Get_TrackStopMode();
    Q_INVOKABLE void Set_TrackStopMode(int Value);
    Q_INVOKABLE void Set_ScrollBars(int Value);
    Q_INVOKABLE int Get_ScrollBars();
    Q_INVOKABLE void Set_BorderStyle(int Value);
    Q_INVOKABLE int Get_BorderStyle();
    Q_INVOKABLE void Set_ScrollTracking(int Value);
    Q_INVOKABLE int Get_ScrollTracking();
    Q_INVOKABLE void FlashDevicePoint(int X, int Y);
    Q_INVOKABLE void FlashFlatPoint(double X, double Y);
    Q_INVOKABLE void FlashLayerPoint(double X, double Y, int Reserved);
    Q_INVOKABLE void FlashDevicePoints(const TSafeArray *Points);
    Q_INVOKABLE void FlashFlatPoints(const TSafeArray *Points);
    Q_INVOKABLE void FlashLayerPoints(const TSafeArray *Points, int Reserved);
    Q_INVOKABLE void ShowDevicePoint(int X, int Y);
    Q_INVOKABLE void ShowFlatPoint(double X, double Y);
    Q_INVOKABLE void ShowLayerPoint(double X, double Y, int Reserved);
    Q_INVOKABLE void BeginUpdate();
    Q_INVOKABLE void EndUpdate();
    Q_INVOKABLE void Set_ShowGrid(int Value);
    Q_INVOKABLE int Get_ShowGrid();
    Q_INVOKABLE void Set_GridSizeX(double Value);
    Q_INVOKABLE double Get_GridSizeX();
    Q_INVOKABLE double Get_UsedGridSizeX();
    Q_INVOKABLE void Set_GridSizeY(double Value);
    Q_INVOKABLE double Get_GridSizeY();
    Q_INVOKABLE double Get_UsedGridSizeY();
    Q_INVOKABLE void Set_GridType(int Value);
    Q_INVOKABLE int Get_GridType();
    Q_INVOKABLE int Get_UsedGridType();
    Q_INVOKABLE void Set_GridColor(int Value);
    Q_INVOKABLE int Get_GridColor();
    Q_INVOKABLE int Get_UsedGridColor();

private:
    template <typename Result, typename Body>
    Result WithContainer(Result Neutral, Body &&body)
    {
        return SafeCall(
            [&]() -> Result {
                TCustomContainer *container = Container();
                return container ? Result(body(*container)) : Neutral;
            },
            Neutral);
    }
    template <typename Body>
    void Change(Body &&body)
    {
        WithContainer(0, [&](TCustomContainer &c) {
            body(c);
            return 0;
        });
    }
    // Runs a point input; its failure is swallowed and gives nil.
    template <typename Body>
    std::shared_ptr<QObject> Track(Body &&body);
    // Runs a two-point input of the view into a flat rectangle object.
    std::shared_ptr<QObject> TrackRect(void (TCustomContainer::*Input)(TCompositionLayer *, TFlatRect &));
    // Runs a circle input of the view into the square around the circle.
    std::shared_ptr<QObject> TrackCircleSquare(void (TCustomContainer::*Input)(TCompositionLayer *, TFlatPoint &,
                                                                                double &));
    // Runs a shape input of the view; the shape belongs to its twin from then on.
    template <typename Shape>
    std::shared_ptr<QObject> TrackShape(int ShapeType,
                                        std::unique_ptr<Shape> (TCustomContainer::*Input)(std::uint8_t,
                                                                                          TCompositionLayer *));
    std::shared_ptr<QObject> SurfaceTwin(TContainerSurface *(TCustomContainer::*Getter)());
    // One id per kind of native reference, made on first request and kept while the twin
    // lives; each resolves through the view as it is at the time of use.
    std::shared_ptr<TBitmapRef> contentBitmapRef;
    std::shared_ptr<TDeviceContextRef> contentDCRef, dcRef;
    std::shared_ptr<TWindowRef> windowRef;
    std::int32_t contentBitmapId = 0, contentDCId = 0, dcId = 0, windowId = 0;
};
