// Setting the parts of a multipart at once, its byte stream and its coordinate
// transformation.
#include "library/geometry/figures/multiparts/ShapeMultipart.h"

#include "library/core/streams/StreamHelpers.h"
#include "library/core/undo/UndoItems.h"
#include "library/geometry/figures/base/FigureStreamValues.h"
#include "library/geometry/figures/shapes/ShapeErrors.h"

#include <algorithm>

namespace {

const TModelPoint *PointsOf(const TModelPointDynArray &points)
{
    static const TModelPoint none;
    return points.empty() ? &none : points.data();
}

void RaiseNegativePartSize()
{
    throw Exception(QStringLiteral("Отрицательное число точек в контуре недопустимо"));
}

} // namespace

// Sizes go through SetPartCount and SetPartPointCount before any coordinates are copied, so
// measures, heights, flags and attached objects follow the new shape. The outer update groups the
// nested setters' steps.
void TShapeMultipart::SetParts(const TModelPointDynMatrix &Parts)
{
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение координат фигуры"));
    SetPartCount(int(Parts.size()));
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        SetPartPointCount(int(i), int(Parts[i].size()));
        SetPartPoints(int(i), PointsOf(Parts[i]), int(Parts[i].size()));
    }
}

void TShapeMultipart::SetPartPoints(int Part, const TModelPoint *Points, int Count)
{
    if (!Points)
        return;
    CheckPart(Part);
    CheckEditable();
    const QString name = QStringLiteral("Изменение координат контура фигуры");
    TFigureUpdate update(*this, name);
    // Resizing comes first and records its own undo step, so the record below holds the old
    // coordinates at the new length.
    SetPartPointCount(Part, Count);
    TModelPointDynArray &part = parts[std::size_t(Part)];
    // Must come before copy_n overwrites the old coordinates. Rollback calls SetPartPoints again
    // and so passes the same checks and change notice.
    UndoAddIndexedModelPointArray(GetUndoManager(), Part, part, name,
                                  [this](std::int32_t index, const TModelPointDynArray &old) {
                                      SetPartPoints(index, PointsOf(old), int(old.size()));
                                  });
    // Copies as many points as the part holds after the resize, so Points must supply at least
    // that many.
    std::copy_n(Points, part.size(), part.begin());
    Changed(FigureChanges::Coordinates);
}

void TShapeMultipart::SetPoints(const TModelPoint *Points, int Count)
{
    // Tested before the null check, so a negative Count raises even when Points is null.
    if (Count < 0)
        throw Exception(QStringLiteral("Отрицательное число точек недопустимо"));
    if (!Points)
        return;
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение координат фигуры"));
    // A positive Count gives a single part; 0 leaves the shape with no parts rather than with one
    // empty part.
    if (Count > 0)
        SetParts({TModelPointDynArray(Points, Points + Count)});
    else
        SetPartCount(0);
}

void TShapeMultipart::SetPartCounts(const TIntegerDynArray &PartCounts)
{
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение числа точек в контурах"));
    SetPartCount(int(PartCounts.size()));
    for (std::size_t i = 0; i < PartCounts.size(); ++i)
        SetPartPointCount(int(i), PartCounts[i]);
}

void TShapeMultipart::SetPartCountsAndPoints(const TModelPoint *Points, const int *PartCounts,
                                             int Count)
{
    if (!PartCounts)
        return;
    // All sizes are checked before the update opens, so a negative one raises while the shape is
    // still unchanged. The max keeps the range valid when Count itself is negative.
    if (std::any_of(PartCounts, PartCounts + std::max(Count, 0), [](int n) { return n < 0; }))
        RaiseNegativePartSize();
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение координат фигуры"));
    SetPartCount(Count);
    // Steps through Points by the part sizes: with sizes 3 and 2, part 0 takes points 0 to 2 and
    // part 1 takes points 3 and 4. With null Points just the sizes change.
    const TModelPoint *run = Points;
    for (int i = 0; i < Count; ++i) {
        SetPartPointCount(i, PartCounts[i]);
        if (Points) {
            SetPartPoints(i, run, PartCounts[i]);
            run += PartCounts[i];
        }
    }
}

void TShapeMultipart::SetPointsAndPartCounts(const TModelPointDynArray &Points,
                                             const TIntegerDynArray &PartCounts)
{
    // A 64-bit sum, so that many large counts cannot overflow int and match the number of points
    // by accident.
    std::int64_t sum = 0;
    for (int count : PartCounts) {
        if (count < 0)
            RaiseNegativePartSize();
        sum += count;
    }
    if (sum != std::int64_t(Points.size()))
        throw Exception(QStringLiteral(
            "Суммарное число точек в Points и сумма длин контуров в PartCounts разные"));
    // With no counts the call below still needs a non-null pointer, or it would return early and
    // leave the old parts in place. Count is then 0, so the value is not read.
    static const int noCounts = 0;
    SetPartCountsAndPoints(PointsOf(Points), PartCounts.empty() ? &noCounts : PartCounts.data(),
                           int(PartCounts.size()));
}

void TShapeMultipart::SaveToStream(TStream &Stream)
{
    WriteVersion(Stream, 1);
    TShapeNonpoint::SaveToStream(Stream);
    WriteInteger(Stream, std::int32_t(parts.size()));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The point count is written once per part. Measures and heights carry no count of their
        // own, because the reader applies this one to all three arrays.
        WriteInteger(Stream, std::int32_t(parts[i].size()));
        WriteModelPoints(Stream, parts[i]);
        if (HasM())
            WriteDoubles(Stream, ms[i]);
        if (HasZ())
            WriteDoubles(Stream, zs[i]);
    }
}

// Fills only Image at this level; the parts stay as they are until ApplyStreamPart, so a failure
// while reading them leaves the present ones intact.
void TShapeMultipart::ReadStreamPart(TStream &Stream, StreamImage &Image)
{
    std::int32_t version = 0;
    ReadVersion(Stream, version, 1, QStringLiteral("многоточечная фигура"));
    TShapeNonpoint::ReadStreamPart(Stream, Image);
    // Every part takes at least its point count.
    const std::int32_t partCount = ReadElementCount(Stream, 4);
    // Bytes one point takes across its arrays: 16 for the coordinates and 8 for each value
    // carried, so 24 with measures alone and 32 with both. ReadElementCount gets it as the size of
    // an element.
    const std::int64_t pointBytes = 16 + (HasM() ? 8 : 0) + (HasZ() ? 8 : 0);
    for (std::int32_t i = 0; i < partCount; ++i) {
        const std::int32_t count = ReadElementCount(Stream, pointBytes);
        Image.Parts.push_back(ReadModelPoints(Stream, count));
        // Kinds without the value still push an empty array, which keeps Ms and Zs indexed like
        // Parts.
        Image.Ms.push_back(HasM() ? ReadDoubles(Stream, count) : TDoubleDynArray());
        Image.Zs.push_back(HasZ() ? ReadDoubles(Stream, count) : TDoubleDynArray());
    }
}

void TShapeMultipart::ApplyStreamPart(const StreamImage &Image)
{
    TShapeNonpoint::ApplyStreamPart(Image);
    // The parts go first, since measures and heights take their shape from them.
    SetParts(Image.Parts);
    if (HasM())
        SetAllMeasures(Image.Ms);
    if (HasZ())
        SetAllHeights(Image.Zs);
}

void TShapeMultipart::Transform(ICoordinateConvertor &Convertor)
{
    CheckEditable();
    // Everything is converted into a separate matrix before the update opens, so an exception from
    // Convertor leaves the figure unchanged. Measures and heights are not converted.
    TModelPointDynMatrix converted(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        converted[i].resize(parts[i].size());
        for (std::size_t j = 0; j < parts[i].size(); ++j)
            Convertor.Convert(parts[i][j], converted[i][j]);
    }
    TFigureUpdate update(*this, QStringLiteral("Преобразование координат фигуры"));
    SetParts(converted);
}
