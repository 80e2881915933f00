/*
 * Forwards client calls to a projection that may vanish while the twin is still held.
 * WithProjection fetches the pointer for each call and substitutes a neutral value when it is
 * null. Names, captions and the geographic flag are asked of the projection's class, while scales,
 * angles and offsets come from the instance. GetProjection and FromProjectionId form a pair: the
 * first puts the twin in the handle table, and the second finds it again by the id.
 */
#include "library/geometry/automation/ProjectionTwin.h"

#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/projections/Projection.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "platform/com/HandleTable.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>

namespace {

// With -1 all bits are set, so a client's bitwise Not turns true into 0; with 1 it would give -2,
// which still counts as true.
int WordBool(bool value)
{
    return value ? -1 : 0;
}

} // namespace

TCProjection::TCProjection(TProjection *Projection) : TComAutoObject(Projection) {}

// The static_cast holds because the constructor accepts nothing but a TProjection; a null object
// stays null.
TProjection *TCProjection::Projection() const
{
    return static_cast<TProjection *>(Object());
}

std::shared_ptr<TCProjection> TCProjection::FromProjectionId(int Id)
{
    return THandleTable::Instance().Find<TCProjection>(Id);
}

QString TCProjection::GetName()
{
    return WithProjection(QString(), [](TProjection &p) { return GetProjectionName(p.ClassType()); });
}

QString TCProjection::GetDescription()
{
    return WithProjection(QString(), [](TProjection &p) { return GetProjectionDescription(p.ClassType()); });
}

int TCProjection::GetImageIndex()
{
    return WithProjection(0, [](TProjection &p) { return GetProjectionImageIndex(p.ClassType()); });
}

int TCProjection::HasPreview()
{
    return WithProjection(0, [](TProjection &p) { return WordBool(p.ClassType().HasPreview()); });
}

// Answers true without consulting the projection, so the result does not change when the
// projection is gone.
int TCProjection::GetAvailable()
{
    return -1;
}

QString TCProjection::GetKindCaption()
{
    return WithProjection(QString(), [](TProjection &p) { return p.ClassType().GetKindCaption(); });
}

QString TCProjection::GetClassCaption()
{
    return WithProjection(QString(), [](TProjection &p) { return p.ClassType().GetClassCaption(); });
}

QString TCProjection::GetTypeCaption()
{
    return WithProjection(QString(), [](TProjection &p) { return p.ClassType().GetTypeCaption(); });
}

void TCProjection::DrawPreview(QPaintDevice *Device, QObject *Rect)
{
    // The zeros exist because WithProjection needs a result type; the value is discarded.
    WithProjection(0, [&](TProjection &p) {
        if (!Device)
            return 0;
        // Read before the painter opens, so an exception here leaves the device untouched.
        const TRect rect = RectFromInterface(Rect);
        // Qt allows one active painter per device, so the caller must not be painting on it
        // already. The canvas is declared after the painter it uses and is therefore destroyed
        // before it.
        QPainter painter(Device);
        TCanvas canvas(painter);
        p.DrawPreview(canvas, rect);
        return 0;
    });
}

std::shared_ptr<QObject> TCProjection::Project(QObject *Point)
{
    return WithProjection(std::shared_ptr<QObject>(), [&](TProjection &p) -> std::shared_ptr<QObject> {
        TModelPoint result;
        ProjectPoint(&p, ModelPointFromInterface(Point), result);
        // The result has tag 0 and no callback, so editing it affects neither the source point nor
        // the projection.
        return CreateModelPointObject(result, 0);
    });
}

std::shared_ptr<QObject> TCProjection::Unproject(QObject *Point)
{
    return WithProjection(std::shared_ptr<QObject>(), [&](TProjection &p) -> std::shared_ptr<QObject> {
        TModelPoint result;
        UnprojectPoint(&p, ModelPointFromInterface(Point), result);
        return CreateModelPointObject(result, 0);
    });
}

// True is 1 here, not -1 as in HasPreview, so callers should test for non-zero.
int TCProjection::GetIsGeographic()
{
    return WithProjection(0, [](TProjection &p) { return p.ClassType().IsGeographic() ? 1 : 0; });
}

int TCProjection::GetOutputUnit(int InputUnit)
{
    // The unit is cut to its low eight bits before the lookup: 258 is looked up as 2.
    return WithProjection(0, [&](TProjection &p) { return int(p.ClassType().GetOutputUnit(std::uint8_t(InputUnit))); });
}

// The neutral value is 1, which leaves a length unchanged when multiplied, whereas the scales
// taken at a point fall back to 0.
double TCProjection::GetScale()
{
    return WithProjection(1.0, [](TProjection &p) { return p.GetScale(); });
}

double TCProjection::GetAngle(QObject *Point)
{
    return WithProjection(0.0, [&](TProjection &p) { return p.GetAngle(ModelPointFromInterface(Point)); });
}

double TCProjection::GetMeridianScale(QObject *Point)
{
    return WithProjection(0.0, [&](TProjection &p) { return p.GetMeridianScale(ModelPointFromInterface(Point)); });
}

double TCProjection::GetParallelScale(QObject *Point)
{
    return WithProjection(0.0, [&](TProjection &p) { return p.GetParallelScale(ModelPointFromInterface(Point)); });
}

double TCProjection::GetMeanScale(QObject *Point)
{
    return WithProjection(0.0, [&](TProjection &p) { return p.GetMeanScale(ModelPointFromInterface(Point)); });
}

double TCProjection::GetOffsetX()
{
    return WithProjection(0.0, [](TProjection &p) { return p.OffsetX; });
}

// Written straight to the projection's field; once the projection is gone the value is dropped and
// GetOffsetX answers 0.
void TCProjection::SetOffsetX(double Value)
{
    SafeCall([&] {
        if (TProjection *projection = Projection())
            projection->OffsetX = Value;
    });
}

double TCProjection::GetOffsetY()
{
    return WithProjection(0.0, [](TProjection &p) { return p.OffsetY; });
}

void TCProjection::SetOffsetY(double Value)
{
    SafeCall([&] {
        if (TProjection *projection = Projection())
            projection->OffsetY = Value;
    });
}

// shared_from_this requires that a shared_ptr already owns the twin and throws std::bad_weak_ptr
// otherwise. An answer of 0 means that the projection is gone.
int TCProjection::GetProjection()
{
    return WithProjection(0, [&](TProjection &) { return THandleTable::Instance().Add(shared_from_this()); });
}
