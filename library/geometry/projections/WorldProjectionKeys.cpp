// The map projections' parameters in property streams and their preview.
#include "library/geometry/projections/WorldProjection.h"

#include "library/core/streams/PropertyHelpers.h"
#include "library/geometry/worldmap/WorldMap.h"
#include "library/geometry/worldmap/WorldMapDrawing.h"

namespace {

// Stands in for a missing sphere radius, ellipsoid axis or polar radius. It is separate from the
// defaults that the constructor copies, and changing it would change how streams saved without
// these keys are read.
constexpr double DefaultRadius = 6370997;

// A value written unless it equals its default, and read back with that default.
struct KeyValue
{
    const char *Name;
    double Default;
};

void Write(TPropertyStream &stream, const KeyValue &key, double value)
{
    WritePropertyFloat(stream, QLatin1String(key.Name), value, key.Default);
}

void Read(TPropertyStream &stream, const KeyValue &key, double &value)
{
    // A missing key overwrites the field with the key's default: a ScaleFactor of 0.9996 becomes
    // 1.
    value = stream.ReadFloat(QLatin1String(key.Name), key.Default);
}

// The keys in the order they are written, each with the switch that writes it.
template <class Projection, class Visit>
void VisitKeys(Projection &projection, Visit visit)
{
    // Saving and loading share this list, so names and defaults cannot drift apart. The switches
    // are not among the keys and must be set before loading.
    if (projection.UseSphere) {
        visit(KeyValue{"Sphere", DefaultRadius}, projection.SphereRadius);
    } else {
        visit(KeyValue{"EllipsoidA", DefaultRadius}, projection.EllipsoidA);
        visit(KeyValue{"EllipsoidB", DefaultRadius}, projection.EllipsoidB);
    }
    if (projection.HasCentralMeridian)
        visit(KeyValue{"CentralMeridian", 0}, projection.CentralMeridian);
    if (projection.HasScaleFactor)
        visit(KeyValue{"ScaleFactor", 1}, projection.ScaleFactor);
    if (projection.HasStandardParallel)
        visit(KeyValue{"StandardParallel", 45}, projection.StandardParallel);
    // In the stream, parallel 1 is the southern one and parallel 2 the northern.
    if (projection.HasParallels) {
        visit(KeyValue{"StandardParallel1", 10}, projection.SouthParallel);
        visit(KeyValue{"StandardParallel2", 80}, projection.NorthParallel);
    }
    if (projection.HasPolarRadius)
        visit(KeyValue{"PolarRadius", DefaultRadius}, projection.PolarRadius);
    if (projection.HasRotation)
        visit(KeyValue{"Rotation", 0}, projection.Rotation);
    // FixedK is not consulted, so coefficients fixed by the class pass through the stream as well.
    if (projection.HasK) {
        visit(KeyValue{"K1", 1}, projection.K1);
        visit(KeyValue{"K2", 2}, projection.K2);
    }
    if (projection.HasPole) {
        visit(KeyValue{"PoleLatitude", 0}, projection.PoleLatitude);
        visit(KeyValue{"PoleLongitude", 0}, projection.PoleLongitude);
    }
}

} // namespace

void TWorldProjection::DrawPreview(TCanvas &canvas, const TRect &rect) const
{
    // Passing this object makes the map go through its own projection.
    DrawWorldMap(GetWorldMap(), canvas, rect, this);
}

void TWorldProjection::SaveToPropertyStream(TPropertyStream &stream) const
{
    TProjection::SaveToPropertyStream(stream);
    // Here the projection is const and the visitor gets each value by copy.
    VisitKeys(*this, [&](const KeyValue &key, double value) { Write(stream, key, value); });
}

void TWorldProjection::LoadFromPropertyStream(TPropertyStream &stream)
{
    TProjection::LoadFromPropertyStream(stream);
    // The object is not const here, so the visitor gets references and writes straight into the
    // fields.
    VisitKeys(*this, [&](const KeyValue &key, double &value) { Read(stream, key, value); });
}
