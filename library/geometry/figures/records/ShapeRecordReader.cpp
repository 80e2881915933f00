/*
 * Fills a shape from a packed record through one of three readers, picked by the shape's class.
 * The stream is read strictly forward, so the calls must keep the record's order: counts, box,
 * points, part lengths, measures, heights. A reader collects these into local values first and
 * then passes them to the shape's setters; the two array readers do the latter within one
 * TFigureUpdate. ReadShapeFromStream adds the step before: it takes the type byte and makes the
 * matching shape.
 */
#include "library/geometry/figures/records/ShapeRecordReader.h"

#include "library/core/streams/StreamHelpers.h"
#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/figures/records/ShapeFactory.h"

#include <cstdint>

namespace {

// Skipped fields are read rather than sought past, so that a record cut inside one still
// ends in the read error.
void SkipDoubles(TStream &Stream, int Count)
{
    for (int i = 0; i < Count; ++i)
        ReadDouble(Stream);
}

// The stored box is not used: the shape is filled from its points alone.
void SkipBox(TStream &Stream)
{
    SkipDoubles(Stream, 4);
}

void SkipRange(TStream &Stream)
{
    SkipDoubles(Stream, 2);
}

// Everything a record holds, read before the shape is touched.
struct RecordImage
{
    TModelPointDynArray Points;
    // Stays empty for a multipoint; for a multipart the lengths add up to the size of Points.
    TIntegerDynArray PartCounts;
    // One value per point over all parts, in the order of Points; empty when the kind has no
    // measures.
    TDoubleDynArray Ms;
    TDoubleDynArray Zs;
};

// Zero is accepted and leads to an empty shape.
std::int32_t ReadCount(TStream &Stream)
{
    const std::int32_t count = ReadInteger(Stream);
    if (count < 0)
        throw Exception(QStringLiteral("Отрицательное число точек недопустимо"));
    return count;
}

// Element by element, so that memory follows the bytes actually present.
TModelPointDynArray ReadPoints(TStream &Stream, std::int32_t Count)
{
    TModelPointDynArray points;
    for (std::int32_t i = 0; i < Count; ++i) {
        // X goes into a local first because C++ does not fix the order in which arguments are
        // evaluated; two reads inside one call could swap X and Y.
        const double x = ReadDouble(Stream);
        points.push_back(ModelPoint(x, ReadDouble(Stream)));
    }
    return points;
}

TDoubleDynArray ReadValues(TStream &Stream, std::int32_t Count)
{
    // The range stands before the values even when Count is 0, so it is read in any case.
    SkipRange(Stream);
    TDoubleDynArray values;
    for (std::int32_t i = 0; i < Count; ++i)
        values.push_back(ReadDouble(Stream));
    return values;
}

TIntegerDynArray ReadPartCounts(TStream &Stream, std::int32_t PartCount, std::int32_t Total)
{
    TIntegerDynArray counts;
    // 64 bits wide, because two part lengths of 2000000000 already exceed a 32-bit sum.
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < PartCount; ++i) {
        const std::int32_t count = ReadInteger(Stream);
        if (count < 0)
            throw Exception(QStringLiteral("Отрицательное число точек в контуре недопустимо"));
        sum += count;
        counts.push_back(count);
    }
    // CutByParts relies on this check to stay inside the value arrays. With Total 7, lengths 3 and
    // 4 pass, while 3 and 3 are refused.
    if (sum != Total)
        throw Exception(QStringLiteral(
            "Суммарное число точек в Points и сумма длин контуров в PartCounts разные"));
    return counts;
}

// Values 1 2 3 4 5 with counts 2, 0, 3 give the parts {1, 2}, {} and {3, 4, 5}. The counts must be
// non-negative and must not add up to more than the number of values.
TDoubleDynMatrix CutByParts(const TDoubleDynArray &Values, const TIntegerDynArray &Counts)
{
    TDoubleDynMatrix parts;
    std::size_t at = 0;
    for (int count : Counts) {
        parts.emplace_back(Values.begin() + std::ptrdiff_t(at),
                           Values.begin() + std::ptrdiff_t(at + std::size_t(count)));
        at += std::size_t(count);
    }
    return parts;
}

void ReadPointRecord(TStream &Stream, TShapePoint &Shape)
{
    const double x = ReadDouble(Stream);
    const TModelPoint point = ModelPoint(x, ReadDouble(Stream));
    const double m = Shape.HasM() ? ReadDouble(Stream) : 0;
    const double z = Shape.HasZ() ? ReadDouble(Stream) : 0;
    Shape.SetPoint(point);
    // The two casts are tried independently, so a shape that has both setters receives both
    // values.
    if (auto *measured = dynamic_cast<TShapePointM *>(&Shape))
        measured->SetM(m);
    if (auto *raised = dynamic_cast<TShapePointZ *>(&Shape))
        raised->SetZ(z);
}

void ReadMultipointRecord(TStream &Stream, TShapeMultipoint &Shape)
{
    RecordImage image;
    const std::int32_t count = ReadCount(Stream);
    SkipBox(Stream);
    image.Points = ReadPoints(Stream, count);
    if (Shape.HasM())
        image.Ms = ReadValues(Stream, count);
    if (Shape.HasZ())
        image.Zs = ReadValues(Stream, count);
    TFigureUpdate update(Shape, QStringLiteral("Изменение координат фигуры"));
    Shape.SetPointCount(count);
    // An empty vector may give a null data pointer, so the call is left out for zero points.
    if (count > 0)
        Shape.SetPoints(image.Points.data(), count);
    // The second argument is the last index, which is -1 for an empty multipoint.
    if (auto *measured = dynamic_cast<TShapeMultipointM *>(&Shape))
        measured->SetMsFromArray(image.Ms, count - 1);
    if (auto *raised = dynamic_cast<TShapeMultipointZ *>(&Shape))
        raised->SetZsFromArray(image.Zs, count - 1);
}

void ReadMultipartRecord(TStream &Stream, TShapeMultipart &Shape)
{
    RecordImage image;
    const std::int32_t count = ReadCount(Stream);
    const std::int32_t partCount = ReadInteger(Stream);
    if (partCount < 0)
        throw Exception(QStringLiteral("Отрицательное число контуров недопустимо"));
    // Both counts stand before the box, so it can be skipped only now.
    SkipBox(Stream);
    image.Points = ReadPoints(Stream, count);
    image.PartCounts = ReadPartCounts(Stream, partCount, count);
    if (Shape.HasM())
        image.Ms = ReadValues(Stream, count);
    if (Shape.HasZ())
        image.Zs = ReadValues(Stream, count);
    TFigureUpdate update(Shape, QStringLiteral("Изменение координат фигуры"));
    Shape.SetPartCount(partCount);
    Shape.SetPointsAndPartCounts(image.Points, image.PartCounts);
    // Measures and heights are stored flat over all points but set per part, hence the cut by the
    // same lengths as the points.
    if (auto *measured = dynamic_cast<TShapeMultipartM *>(&Shape))
        measured->SetAllMs(CutByParts(image.Ms, image.PartCounts));
    if (auto *raised = dynamic_cast<TShapeMultipartZ *>(&Shape))
        raised->SetAllZs(CutByParts(image.Zs, image.PartCounts));
}

} // namespace

void ReadShapeRecord(TStream &Stream, TShapeFigure &Shape)
{
    if (auto *point = dynamic_cast<TShapePoint *>(&Shape))
        ReadPointRecord(Stream, *point);
    else if (auto *multipoint = dynamic_cast<TShapeMultipoint *>(&Shape))
        ReadMultipointRecord(Stream, *multipoint);
    else if (auto *multipart = dynamic_cast<TShapeMultipart *>(&Shape))
        ReadMultipartRecord(Stream, *multipart);
    else
        RaiseUnsupportedShapeType();
}

// The caller owns the result. If reading the record throws, the unique_ptr destroys the new shape
// on the way out.
std::unique_ptr<TShapeFigure> ReadShapeFromStream(TStream &Stream)
{
    auto shape = CreateShapeByType(ReadByte(Stream));
    ReadShapeRecord(Stream, *shape);
    return shape;
}
