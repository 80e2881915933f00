/*
 * Supplies the behaviour that map projections share: starting parameters, projected bounds, scale,
 * longitude range, lookup of the reference figure and checks on it. Bounds come from sampling a
 * rectangle and projecting the samples through the descendant's Project, and the scale is derived
 * from the bounds of the whole world. The parameters are public fields, so the checks test their
 * values at the moment of the call.
 */
#include "library/geometry/projections/WorldProjection.h"

#include "library/core/texts/LengthUnits.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/RectangleSampling.h"
#include "library/geometry/projections/ReferenceEllipsoids.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TWorldProjection)

TWorldProjection::TWorldProjection()
{
    // Copies the shared defaults, so a later change to them does not reach a projection that
    // already exists. The switches, the rotation and the sampling mode keep their initial values
    // from the class definition.
    const TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    EllipsoidA = defaults.EllipsoidA;
    EllipsoidB = defaults.EllipsoidB;
    SphereRadius = defaults.SphereRadius;
    CentralMeridian = defaults.CentralMeridian;
    ScaleFactor = defaults.ScaleFactor;
    StandardParallel = defaults.StandardParallel;
    SouthParallel = defaults.SouthParallel;
    NorthParallel = defaults.NorthParallel;
    PolarRadius = defaults.PolarRadius;
    PoleLatitude = defaults.PoleLatitude;
    PoleLongitude = defaults.PoleLongitude;
    K1 = defaults.K1;
    K2 = defaults.K2;
}

TModelRect TWorldProjection::ProjectRect(const TModelRect &rect) const
{
    const TModelRect source = IsModelRectEmpty(rect) ? WorldExtent : rect;
    // Outline samples miss an extreme that lies inside the rectangle; the grid covers the interior
    // with the same number of points, but spaces them more widely along the edges.
    return ProjectedSampleBounds(*this, OutlineMode == GridSampling ? RectGridSamples(source)
                                                                    : RectOutlineSamples(source));
}

TModelRect TWorldProjection::GetSourceExtent() const
{
    return WorldExtent;
}

TWorldProjection::TLongitudeRange TWorldProjection::GetLongitudeRange() const
{
    if (!HasCentralMeridian)
        return {WorldExtent.Left, WorldExtent.Right};
    // The range is not wrapped into -180 to 180: a central meridian of 90 gives -90 to 270.
    return AboutCentralMeridian(180);
}

TWorldProjection::TLongitudeRange TWorldProjection::AboutCentralMeridian(double HalfWidth) const
{
    return {CentralMeridian - HalfWidth, CentralMeridian + HalfWidth};
}

bool TWorldProjection::IsShown(const TModelPoint &) const
{
    return true;
}

double TWorldProjection::GetScale() const
{
    const TModelRect world = ProjectRect(WorldExtent);
    const double width = world.Right - world.Left;
    // A zero width would divide by zero, and a NaN or infinite one would give a useless scale.
    if (width == 0 || !std::isfinite(width))
        return 1.0;
    // Degrees per metre: a world 40,000,000 metres wide gives 0.000009.
    return 360 / width;
}

double TWorldProjection::GetMeridianScale(const TModelPoint &) const
{
    // The point is ignored, and each call projects the world's samples again through ProjectRect.
    return GetScale();
}

double TWorldProjection::GetParallelScale(const TModelPoint &) const
{
    return GetScale();
}

int TWorldProjection::FindEllipsoidIndex() const
{
    const auto &rows = ReferenceEllipsoids();
    for (int i = 0; i < ReferenceEllipsoidCount; ++i)
        if (SameDoubleValue(rows[i].A, EllipsoidA) && SameDoubleValue(rows[i].B, EllipsoidB))
            return i;
    return -1;
}

int TWorldProjection::FindSphereIndex() const
{
    const auto &rows = ReferenceSpheres();
    // Row 0 is the fallback, so it needs no comparison.
    for (int i = 1; i < ReferenceSphereCount; ++i)
        if (SameDoubleValue(rows[i].Radius, SphereRadius))
            return i;
    return 0;
}

void TWorldProjection::CheckEllipsoid() const
{
    // Written as a negated condition so that a NaN axis, for which both comparisons are false, is
    // rejected too. Equal axes pass.
    if (!(EllipsoidB > 0 && EllipsoidB <= EllipsoidA))
        throw EProjectionError(QStringLiteral("Параметры референц-эллипсоида заданы неверно"));
}

void TWorldProjection::CheckSphere() const
{
    // Negated for the same reason: a NaN radius raises as zero and negative ones do.
    if (!(SphereRadius > 0))
        throw EProjectionError(QStringLiteral("Параметры референц-сферы заданы неверно"));
}

bool TWorldProjection::HasPreview()
{
    return true;
}

QString TWorldProjection::GetKindCaption()
{
    return QStringLiteral("проекция карты мира");
}

QString TWorldProjection::GetClassCaption()
{
    return QStringLiteral("нестандартная");
}

QString TWorldProjection::GetTypeCaption()
{
    return QStringLiteral("произвольная");
}

bool TWorldProjection::IsGeographic()
{
    return true;
}

std::uint8_t TWorldProjection::GetOutputUnit(std::uint8_t)
{
    // The input unit plays no part, as the plane coordinates are in metres.
    return luMetre;
}
