/*
 * Writes shapes to a property stream under named keys and reads them back. The public functions
 * pick the family by dynamic cast; a single point becomes one key, while the other families go
 * through their parts and points by index, if asked inside a section named after the kind. Points
 * travel as StoredPoint, so the same helpers serve kinds with and without height and measure.
 * Loading reads a count first, sizes the shape by it and then fills in the points, and what the
 * stream lacks becomes zero or empty.
 */
#include "library/geometry/figures/records/ShapeKeyValues.h"

#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/PropertyStream.h"
#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/figures/records/ShapeFactory.h"

namespace {

// One stored point with its values; Z and M are 0 where the kind carries none.
struct StoredPoint
{
    TModelPoint Point;
    double Z = 0;
    double M = 0;
};

QString Numbered(const char *Prefix, int Index)
{
    return QLatin1String(Prefix) + QString::number(Index);
}

void WritePoint(TPropertyStream &Stream, const QString &Name, std::uint8_t Code,
                const StoredPoint &Value)
{
    // The measure alone decides the form: a height is stored only for kinds that ShapeTypeHasM
    // also accepts, and a measured kind without a height writes Z as 0. ReadPoint makes the same
    // choice, and the two must stay in step or stored points will not be found in the expected
    // form.
    if (!ShapeTypeHasM(Code))
        Stream.WritePointXY(Name, Value.Point.X, Value.Point.Y);
    else
        Stream.WritePointXYZM(Name, Value.Point.X, Value.Point.Y, Value.Z, Value.M);
}

// The stored point, or (0, 0) with values 0 when the stream holds none of that name: a writer
// may leave such a point out, and what the shape held before must not stay in its place.
StoredPoint ReadPoint(TPropertyStream &Stream, const QString &Name, std::uint8_t Code)
{
    StoredPoint value;
    bool read = false;
    if (!ShapeTypeHasM(Code))
        read = Stream.ReadPointXY(Name, value.Point.X, value.Point.Y);
    else
        read = Stream.ReadPointXYZM(Name, value.Point.X, value.Point.Y, value.Z, value.M);
    // Returning a fresh value also drops anything a failed read may have left in the fields.
    return read ? value : StoredPoint{};
}

// The counts of one shape. A form may leave out points at (0, 0) (the XML form does), so a
// count may exceed the stored elements beside it; but no more than a million of a shape's
// parts and points go unstored in all, and a count beyond that is corrupt.
class CheckedCounts
{
public:
    // A negative count is taken as 0. The excess of the count over the stream's elements is
    // charged to an allowance that lasts as long as the object: a count of 5 against 3 elements
    // uses up 2. The stream must stand in the section that holds the elements, or the comparison
    // is made with the wrong ones. A corrupt count throws before the caller can resize the shape
    // by it.
    int Read(TPropertyStream &Stream, const QString &Name)
    {
        const std::int32_t count = std::max(Stream.ReadInteger(Name, 0), 0);
        unstoredLeft -= std::max(count - Stream.GetCount(), 0);
        if (unstoredLeft < 0)
            throw EPropertyStream(QStringLiteral("Неизвестный формат данных в потоке"));
        return count;
    }

private:
    std::int64_t unstoredLeft = 1 << 20;
};

StoredPoint MultipartPoint(TShapeMultipart &Shape, int Part, int Index)
{
    // Only the point is given here, so Z and M start at 0 and stay so when the casts below fail.
    StoredPoint value{Shape.GetPoint(Part, Index)};
    if (auto *measured = dynamic_cast<TShapeMultipartM *>(&Shape))
        value.M = measured->GetM(Part, Index);
    if (auto *raised = dynamic_cast<TShapeMultipartZ *>(&Shape))
        value.Z = raised->GetZ(Part, Index);
    return value;
}

StoredPoint MultipointPoint(TShapeMultipoint &Shape, int Index)
{
    StoredPoint value{Shape.GetPoint(Index)};
    if (auto *measured = dynamic_cast<TShapeMultipointM *>(&Shape))
        value.M = measured->GetM(Index);
    if (auto *raised = dynamic_cast<TShapeMultipointZ *>(&Shape))
        value.Z = raised->GetZ(Index);
    return value;
}

void SavePointShape(TPropertyStream &Stream, TShapePoint &Shape)
{
    StoredPoint value{Shape.Point()};
    if (auto *measured = dynamic_cast<TShapePointM *>(&Shape))
        value.M = measured->M();
    if (auto *raised = dynamic_cast<TShapePointZ *>(&Shape))
        value.Z = raised->Z();
    // The kind's name, such as "PointZ", is itself the key, so a single point has no section of
    // its own and InOwnSection makes no difference to it.
    WritePoint(Stream, ShapeKindName(Shape.GetShapeType()), Shape.GetShapeType(), value);
}

void SaveMultipart(TPropertyStream &Stream, TShapeMultipart &Shape)
{
    const std::uint8_t code = Shape.GetShapeType();
    Stream.WriteInteger(QStringLiteral("PartNumber"), Shape.GetPartCount(), 0);
    for (int part = 0; part < Shape.GetPartCount(); ++part) {
        // A section per part lets the numbering of the points restart at 0: Points_0 of one part
        // does not clash with Points_0 of the next.
        Stream.BeginSection(Numbered("Part_", part));
        Stream.WriteInteger(QStringLiteral("PointNumber"), Shape.GetPartPointCount(part), 0);
        for (int j = 0; j < Shape.GetPartPointCount(part); ++j)
            WritePoint(Stream, Numbered("Points_", j), code, MultipartPoint(Shape, part, j));
        Stream.CloseSection();
    }
}

void SaveMultipoint(TPropertyStream &Stream, TShapeMultipoint &Shape)
{
    const std::uint8_t code = Shape.GetShapeType();
    Stream.WriteInteger(QStringLiteral("PointNumber"), Shape.GetPointCount(), 0);
    for (int i = 0; i < Shape.GetPointCount(); ++i)
        WritePoint(Stream, Numbered("Points_", i), code, MultipointPoint(Shape, i));
}

void LoadPointShape(TPropertyStream &Stream, TShapePoint &Shape)
{
    const StoredPoint value =
        ReadPoint(Stream, ShapeKindName(Shape.GetShapeType()), Shape.GetShapeType());
    // The height is tested before the measure, because SetPointZM stores both values, while the
    // measured branch would drop the height of a point that passes both casts.
    if (auto *raised = dynamic_cast<TShapePointZ *>(&Shape))
        raised->SetPointZM(value.Point, value.Z, value.M);
    else if (auto *measured = dynamic_cast<TShapePointM *>(&Shape))
        measured->SetPointAndM(value.Point, value.M);
    else
        Shape.SetPoint(value.Point);
}

void LoadMultipartPoint(TShapeMultipart &Shape, int Part, int Index, const StoredPoint &Value)
{
    Shape.SetPoint(Part, Index, Value.Point);
    if (auto *measured = dynamic_cast<TShapeMultipartM *>(&Shape))
        measured->SetM(Part, Index, Value.M);
    if (auto *raised = dynamic_cast<TShapeMultipartZ *>(&Shape))
        raised->SetZ(Part, Index, Value.Z);
}

void LoadMultipart(TPropertyStream &Stream, TShapeMultipart &Shape)
{
    const std::uint8_t code = Shape.GetShapeType();
    // One object serves the part count and the point counts of all parts, so the allowance holds
    // for the whole shape and does not start afresh with each part.
    CheckedCounts counts;
    Shape.SetPartCount(counts.Read(Stream, QStringLiteral("PartNumber")));
    for (int part = 0; part < Shape.GetPartCount(); ++part) {
        // A part without a section is kept as an empty part, so the later parts keep their
        // indices. Setting its count to 0 clears points it may have held before, and the continue
        // skips CloseSection, as no section was opened.
        if (!Stream.OpenSection(Numbered("Part_", part))) {
            Shape.SetPartPointCount(part, 0);
            continue;
        }
        Shape.SetPartPointCount(part, counts.Read(Stream, QStringLiteral("PointNumber")));
        for (int j = 0; j < Shape.GetPartPointCount(part); ++j)
            LoadMultipartPoint(Shape, part, j, ReadPoint(Stream, Numbered("Points_", j), code));
        Stream.CloseSection();
    }
}

void LoadMultipoint(TPropertyStream &Stream, TShapeMultipoint &Shape)
{
    const std::uint8_t code = Shape.GetShapeType();
    // A temporary is enough here, since a multipoint has a single count to check.
    Shape.SetPointCount(CheckedCounts().Read(Stream, QStringLiteral("PointNumber")));
    for (int i = 0; i < Shape.GetPointCount(); ++i) {
        const StoredPoint value = ReadPoint(Stream, Numbered("Points_", i), code);
        Shape.SetPoint(i, value.Point);
        if (auto *measured = dynamic_cast<TShapeMultipointM *>(&Shape))
            measured->SetM(i, value.M);
        if (auto *raised = dynamic_cast<TShapeMultipointZ *>(&Shape))
            raised->SetZ(i, value.Z);
    }
}

// Runs Body inside the kind's section when InOwnSection asks for one; False when that section
// is missing.
template <class Body>
bool InKindSection(TPropertyStream &Stream, const TShapeFigure &Shape, bool InOwnSection,
                   bool Writing, Body body)
{
    const QString name = ShapeKindName(Shape.GetShapeType());
    if (InOwnSection) {
        // Only loading can fail here: the false result tells the caller that Body has not run and
        // the shape still holds its former content. Without a section of its own, Body runs in the
        // current one and the result is true, whatever keys are there.
        if (Writing)
            Stream.BeginSection(name);
        else if (!Stream.OpenSection(name))
            return false;
    }
    body();
    if (InOwnSection)
        Stream.CloseSection();
    return true;
}

} // namespace

void SaveShapeToPropertyStream(TPropertyStream &Stream, TShapeFigure &Shape,
                               bool WriteShapeType, bool InOwnSection)
{
    // The type is written ahead of the kind's section and outside it, at the level where the
    // checked loader looks for it.
    if (WriteShapeType)
        WritePropertyByte(Stream, QStringLiteral("ShapeType"), Shape.GetShapeType(), 0);
    if (auto *point = dynamic_cast<TShapePoint *>(&Shape)) {
        SavePointShape(Stream, *point);
    } else if (auto *multipart = dynamic_cast<TShapeMultipart *>(&Shape)) {
        // A shape without parts writes neither a section nor a count. Loading gives the same
        // result either way: a missing section sets the part count to 0, and a missing count reads
        // as 0.
        if (multipart->GetPartCount() > 0)
            InKindSection(Stream, Shape, InOwnSection, true,
                          [&] { SaveMultipart(Stream, *multipart); });
    } else if (auto *multipoint = dynamic_cast<TShapeMultipoint *>(&Shape)) {
        if (multipoint->GetPointCount() > 0)
            InKindSection(Stream, Shape, InOwnSection, true,
                          [&] { SaveMultipoint(Stream, *multipoint); });
    }
}

void LoadShapeFromPropertyStream(TPropertyStream &Stream, TShapeFigure &Shape,
                                 bool InOwnSection)
{
    // The class of the shape passed in, not the stream, decides which names are looked up, so the
    // caller must create a shape of the stored kind first.
    if (auto *point = dynamic_cast<TShapePoint *>(&Shape)) {
        LoadPointShape(Stream, *point);
    } else if (auto *multipart = dynamic_cast<TShapeMultipart *>(&Shape)) {
        // Without the section the loader has not touched the shape, so its old parts must be
        // removed here.
        if (!InKindSection(Stream, Shape, InOwnSection, false,
                           [&] { LoadMultipart(Stream, *multipart); }))
            multipart->SetPartCount(0);
    } else if (auto *multipoint = dynamic_cast<TShapeMultipoint *>(&Shape)) {
        if (!InKindSection(Stream, Shape, InOwnSection, false,
                           [&] { LoadMultipoint(Stream, *multipoint); }))
            multipoint->SetPointCount(0);
    }
}

void LoadShapeFromPropertyStreamChecked(TPropertyStream &Stream, TShapeFigure &Shape,
                                        bool CheckType, bool InOwnSection)
{
    // The codes must be equal, not merely of one family: a stored PolylineZ is refused for a plain
    // polyline. The test comes before any loading, so a mismatch leaves the shape as it was.
    if (CheckType &&
        ReadPropertyByte(Stream, QStringLiteral("ShapeType"), 0) != Shape.GetShapeType())
        throw Exception(QStringLiteral("Несовместимые типы шейп-фигур"));
    LoadShapeFromPropertyStream(Stream, Shape, InOwnSection);
}
