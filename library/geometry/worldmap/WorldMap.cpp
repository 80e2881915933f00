/*
 * Unpacks the map's zlib blob and keeps one copy for the process: GetWorldMap reads the resource
 * into memory under a lock, and the constructor takes three blocks from it in turn.
 */
#include "library/geometry/worldmap/WorldMap.h"

#include "library/core/streams/StreamHelpers.h"
#include "library/geometry/figures/records/ShapeRecordReader.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/com/streams/ZDecompressionStream.h"

#include <QFile>

#include <mutex>

namespace {

// Shapes are added one by one as their records arrive, so that a hostile count ends in the
// read error.
void ReadShapes(TStream &Stream, TWorldMap::TShapeList &Shapes, std::vector<int> *Colors)
{
    const std::int32_t count = ReadInteger(Stream);
    for (std::int32_t i = 0; i < count; ++i) {
        Shapes.push_back(ReadShapeFromStream(Stream));
        // The colour follows its shape at once, which keeps PolygonColors index for index with
        // Polygons, as the drawing looks them up.
        if (Colors)
            Colors->push_back(ReadInteger(Stream));
    }
}

} // namespace

TWorldMap::TWorldMap(TStream &Compressed)
{
    TZDecompressionStream stream(Compressed);
    ReadShapes(stream, Polygons, &PolygonColors);
    ReadShapes(stream, MajorLines, nullptr);
    ReadShapes(stream, MinorLines, nullptr);
}

const TWorldMap &GetWorldMap()
{
    static std::mutex lock;
    static std::unique_ptr<TWorldMap> map;
    const std::lock_guard<std::mutex> guard(lock);
    if (!map) {
        QFile resource(QStringLiteral(":/worldmap/WorldMap"));
        if (!resource.open(QIODevice::ReadOnly))
            throw EReadError(QStringLiteral("Ошибка чтения потока"));
        TMemoryStream bytes(resource.readAll());
        // Assigned only after the whole blob has been read: a throw leaves map null for the next
        // call.
        map = std::make_unique<TWorldMap>(bytes);
    }
    return *map;
}
