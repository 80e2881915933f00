/*
 * Implements the projection base class, whose own mapping is a plain shift by OffsetX and OffsetY,
 * plus free helpers that accept a null projection as identity. Descendants override the virtual
 * mapping, and the shared routines here call back into it: ProjectRect passes this to
 * ProjectRectByOutline, and GetMeanScale combines the two virtual scales. The static members
 * supply neutral answers that TProjectionClassOf reads without an instance.
 */
#include "library/geometry/projections/Projection.h"
#include "library/geometry/automation/ProjectionTwin.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/RectangleSampling.h"

#include <cmath>

const TProjectionClass &TProjection::Class()
{
    // A function-local static is built on first call and keeps one address, which the registry
    // relies on to recognise duplicates.
    static const TProjectionClassOf<TProjection> reference(QStringLiteral("TProjection"));
    return reference;
}

const TProjectionClass &TProjection::ClassType() const
{
    return Class();
}

// The defaults are read once, at construction; changing them later leaves existing projections
// untouched.
TProjection::TProjection()
    : OffsetX(ProjectionParamDefaults().OffsetX), OffsetY(ProjectionParamDefaults().OffsetY)
{
}

TProjection::~TProjection() = default;

void TProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    // Each step reads and writes only index i, which is what lets src and dst be the same array.
    for (int i = 0; i < count; ++i)
        dst[i] = {src[i].X + OffsetX, src[i].Y + OffsetY};
}

void TProjection::Unproject(int count, const TModelPoint *src, TModelPoint *dst) const
{
    for (int i = 0; i < count; ++i)
        dst[i] = {src[i].X - OffsetX, src[i].Y - OffsetY};
}

TModelRect TProjection::ProjectRect(const TModelRect &rect) const
{
    if (IsModelRectEmpty(rect))
        return EmptyDoubleRect;
    return ProjectRectByOutline(this, rect);
}

int TProjection::GetKind() const
{
    return 1;
}

TModelRect TProjection::GetSourceExtent() const
{
    return WorldExtent;
}

double TProjection::GetScale() const
{
    return 1.0;
}

double TProjection::GetAngle(const TModelPoint &) const
{
    return 0;
}

double TProjection::GetMeridianScale(const TModelPoint &) const
{
    return 1.0;
}

double TProjection::GetParallelScale(const TModelPoint &) const
{
    return 1.0;
}

double TProjection::GetMeanScale(const TModelPoint &point) const
{
    // abs keeps the root real when the scales have opposite signs; scales 2 and 0.5 give 1.
    return std::sqrt(std::abs(GetMeridianScale(point) * GetParallelScale(point)));
}

void TProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Проекция"), QString(), -1};
}

bool TProjection::HasPreview()
{
    return false;
}

QString TProjection::GetKindCaption()
{
    return {};
}

QString TProjection::GetClassCaption()
{
    return {};
}

QString TProjection::GetTypeCaption()
{
    return {};
}

bool TProjection::IsGeographic()
{
    return false;
}

std::uint8_t TProjection::GetOutputUnit(std::uint8_t inputUnit)
{
    return inputUnit;
}

void ProjectPoint(const TProjection *projection, const TModelPoint &src, TModelPoint &dst)
{
    if (projection)
        projection->Project(1, &src, &dst);
    else
        dst = src;
}

void UnprojectPoint(const TProjection *projection, const TModelPoint &src, TModelPoint &dst)
{
    if (projection)
        projection->Unproject(1, &src, &dst);
    else
        dst = src;
}

TModelRect ProjectRectByOutline(const TProjection *projection, const TModelRect &rect)
{
    // Tested before emptiness, so without a projection an empty rectangle comes back unchanged,
    // not as EmptyDoubleRect.
    if (!projection)
        return rect;
    if (IsModelRectEmpty(rect))
        return EmptyDoubleRect;
    return ProjectedSampleBounds(*projection, RectOutlineSamples(rect));
}

std::shared_ptr<TCProjection> TProjection::GetAutomationObject()
{
    // The unchecked cast holds because CreateTwin makes a TCProjection; an override must return
    // that type or a descendant.
    return std::static_pointer_cast<TCProjection>(GetTwin());
}

std::shared_ptr<TComAutoObject> TProjection::CreateTwin()
{
    return std::make_shared<TCProjection>(this);
}
