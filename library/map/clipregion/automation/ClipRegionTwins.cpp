/*
 * Exposes a clip region and its border to automation clients. A twin either wraps a region that
 * exists elsewhere or owns one it makes. The getters, setters and clip calls go through
 * WithRegion, which fetches the region anew each time and gives a neutral value when it is gone.
 * Canvases and saved clips travel as integer ids: SelectClip stores the former clip in the handle
 * table and RestoreClip looks it up by that id.
 */
#include "library/map/clipregion/automation/ClipRegionTwins.h"

#include "library/map/automation/NativeHandles.h"
#include "library/map/clipregion/ClipRegion.h"
#include "platform/base/Exception.h"
#include "platform/com/HandleTable.h"

std::shared_ptr<TCClipRegion> TClipRegion::GetAutomationObject()
{
    // The unchecked cast relies on CreateTwin making a TCClipRegion.
    return std::static_pointer_cast<TCClipRegion>(GetTwin());
}

std::shared_ptr<TComAutoObject> TClipRegion::CreateTwin()
{
    return std::make_shared<TCClipRegion>(this);
}

std::shared_ptr<TCShapePolygon> TClipRegion::GetShapeAutomationObject()
{
    return std::static_pointer_cast<TCShapePolygon>(Border().GetAutomationObject());
}

std::shared_ptr<TComAutoObject> TClipRegionBorder::CreateTwin()
{
    return std::make_shared<TCClipRegionShape>(this);
}

// The base class is built first, so Object() already returns the new region when owned takes it
// over.
TCClipRegion::TCClipRegion(TClipRegion *Region)
    : TComAutoObject(Region ? Region : new TClipRegion(nullptr)),
      owned(Region ? nullptr : static_cast<TClipRegion *>(Object()))
{
}

TCClipRegion::~TCClipRegion()
{
    // An own region goes with its twin; it must not call back into the twin being destroyed.
    if (owned)
        ObjectDestroyed();
}

TClipRegion *TCClipRegion::Region() const
{
    return static_cast<TClipRegion *>(Object());
}

std::shared_ptr<TCClipRegion> TCClipRegion::FromRegionId(int Id)
{
    return THandleTable::Instance().Find<TCClipRegion>(Id);
}

std::shared_ptr<QObject> TCClipRegion::Get_Shape()
{
    return WithRegion(std::shared_ptr<QObject>(),
                      [](TClipRegion &r) { return std::shared_ptr<QObject>(r.GetShapeAutomationObject()); });
}

void TCClipRegion::Set_Shape(QObject *Shape)
{
    // The 0 is there to give WithRegion a result type; Set_Shape itself returns nothing.
    WithRegion(0, [&](TClipRegion &r) {
        if (!Shape) {
            r.Clear();
            return 0;
        }
        auto *twin = qobject_cast<TCFigure *>(Shape);
        TFigure *figure = twin ? twin->Figure() : nullptr;
        // An object that is no figure twin and a twin without a figure both raise the error; null
        // alone clears.
        if (!figure)
            throw Exception(QStringLiteral("COM-объект недоступен"));
        r.SetBorder(figure);
        return 0;
    });
}

void TCClipRegion::_Set_Shape(QObject *Shape)
{
    Set_Shape(Shape);
}

QString TCClipRegion::Get_Name()
{
    return WithRegion(QString(), [](TClipRegion &r) { return r.GetName(); });
}

void TCClipRegion::Set_Name(const QString &Value)
{
    WithRegion(0, [&](TClipRegion &r) {
        r.SetName(Value);
        return 0;
    });
}

void TCClipRegion::Assign(QObject *Source)
{
    WithRegion(0, [&](TClipRegion &r) {
        auto *twin = qobject_cast<TCClipRegion *>(Source);
        // A null Source clears the region; a foreign object or a twin whose region is gone raises
        // the error and leaves the border as it was.
        if (Source && (!twin || !twin->Region()))
            throw Exception(QStringLiteral("COM-объект недоступен"));
        r.Assign(twin ? twin->Region() : nullptr);
        return 0;
    });
}

int TCClipRegion::SelectClip(int DC, TCoordinateTransformator &Transformator)
{
    return WithRegion(0, [&](TClipRegion &r) {
        TCanvas *canvas = CanvasFromHandle(DC);
        if (!canvas)
            return 0;
        TClipRegion::TPreviousClip previous = r.SelectClip(*canvas, Transformator);
        // With no earlier clip the border may still have been applied; RestoreClip with 0 then
        // turns clipping off.
        if (!previous)
            return 0;
        return THandleTable::Instance().AddOnce(std::make_shared<TClipRegion::TPreviousClip>(std::move(previous)));
    });
}

void TCClipRegion::RestoreClip(int DC, int Previous)
{
    WithRegion(0, [&](TClipRegion &) {
        TCanvas *canvas = CanvasFromHandle(DC);
        if (!canvas)
            return 0;
        auto previous = THandleTable::Instance().Find<TClipRegion::TPreviousClip>(Previous);
        TClipRegion::RestoreClip(*canvas, previous ? *previous : TClipRegion::TPreviousClip());
        return 0;
    });
}

int TCClipRegion::Get_ClipRegionObject()
{
    // shared_from_this throws unless a shared_ptr already owns the twin.
    return WithRegion(0, [&](TClipRegion &) { return THandleTable::Instance().Add(shared_from_this()); });
}

void TCClipRegion::Clear()
{
    WithRegion(0, [](TClipRegion &r) {
        r.Clear();
        return 0;
    });
}
