// The projection base's parameters in property streams, its preview and its cloning.
#include "library/geometry/projections/Projection.h"

#include "library/core/streams/PropertyStreamFactories.h"
#include "library/geometry/projections/ProjectionClass.h"

void TProjection::DrawPreview(TCanvas &, const TRect &) const
{
}

void TProjection::SaveToPropertyStream(TPropertyStream &stream) const
{
    stream.WriteFloat(QStringLiteral("OffsetX"), OffsetX);
    stream.WriteFloat(QStringLiteral("OffsetY"), OffsetY);
}

void TProjection::LoadFromPropertyStream(TPropertyStream &stream)
{
    // The current value doubles as the fallback, so a missing key changes nothing.
    OffsetX = stream.ReadFloat(QStringLiteral("OffsetX"), OffsetX);
    OffsetY = stream.ReadFloat(QStringLiteral("OffsetY"), OffsetY);
}

std::unique_ptr<TProjection> CloneProjection(const TProjection *projection)
{
    if (!projection)
        return nullptr;
    // ClassType is virtual, so the copy has the source's dynamic class, provided that class
    // overrides it.
    auto copy = projection->ClassType().Create();
    auto stream = CreateMemoryPropertyStream(QString());
    // Saving must come first: loading then replaces the process-wide defaults that Create gave the
    // copy, such as its offsets.
    projection->SaveToPropertyStream(*stream);
    copy->LoadFromPropertyStream(*stream);
    return copy;
}
