/*
 * Hand-built byte records go into the shape reader, and the figure or the error message that comes
 * out is compared with the expected one. Read parses a whole record, type byte included, through
 * ReadShapeFromStream, and As casts the result to the class that the type byte should select. The
 * refusal cases call ReadShapeRecord on an existing shape instead, so their bytes start just after
 * the type byte.
 */
#include "library/geometry/figures/records/ShapeRecordReader.h"

#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/tests/figures/FigureTesting.h"
#include "library/geometry/tests/figures/records/RecordBytes.h"
#include "library/geometry/tests/figures/records/PointComparison.h"
#include "platform/testing/QtPrinters.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Seven points (i, 10 i), i = 1..7, as a multipart record of the given code and part lengths.
RecordBytes SevenPointRecord(std::uint8_t Code, std::initializer_list<std::int32_t> Lengths,
                             std::int32_t N = 7)
{
    RecordBytes record;
    // Both counts precede the box, and the part lengths follow the points. N changes only the
    // count that is written: seven points are appended whatever its value.
    record.Byte(Code).Int(N).Int(std::int32_t(Lengths.size())).Box();
    for (int i = 1; i <= 7; ++i)
        record.Doubles({double(i), 10.0 * i});
    for (std::int32_t length : Lengths)
        record.Int(length);
    return record;
}

std::unique_ptr<TShapeFigure> Read(const QByteArray &Bytes)
{
    TMemoryStream stream(Bytes);
    auto shape = ReadShapeFromStream(stream);
    // The reader has to consume the record to its last byte, so a field left unread fails here
    // even when the values match.
    EXPECT_EQ(stream.Position(), stream.Size());
    return shape;
}

// The reference points into the figure, so callers keep the unique_ptr in a named variable for as
// long as they use it. The cast also succeeds for a class derived from Shape.
template <class Shape>
Shape &As(const std::unique_ptr<TShapeFigure> &Figure)
{
    auto *shape = dynamic_cast<Shape *>(Figure.get());
    EXPECT_NE(shape, nullptr);
    return *shape;
}

} // namespace

TEST(ShapeRecordReader, PointKindsReadTheirMeasureAndHeight)
{
    auto plain = Read(RecordBytes().Byte(1).Doubles({3, 4}).Bytes);
    EXPECT_EQ(As<TShapePoint>(plain).Point(), ModelPoint(3, 4));
    auto measuredFigure = Read(RecordBytes().Byte(21).Doubles({3, 4, 5}).Bytes);
    auto &measured = As<TShapePointM>(measuredFigure);
    EXPECT_EQ(measured.M(), 5);
    // After the coordinates the measure comes first and the height second, so 5 is M and 6 is Z.
    auto raisedFigure = Read(RecordBytes().Byte(11).Doubles({3, 4, 5, 6}).Bytes);
    auto &raised = As<TShapePointZ>(raisedFigure);
    EXPECT_EQ(raised.Point(), ModelPoint(3, 4));
    EXPECT_EQ(raised.M(), 5);
    EXPECT_EQ(raised.Z(), 6);
}

TEST(ShapeRecordReader, MultipointKindsReadMeasuresBeforeHeights)
{
    // Two points, then a range with the measures 5 and 6, then a range with the heights 7 and 8.
    // GetM(1) is therefore 6 and GetZ(0) is 7; swapped blocks would give 8 and 5.
    auto record = RecordBytes().Byte(18).Int(2).Box().Doubles({1, 2, 3, 4});
    record.Range().Doubles({5, 6}).Range().Doubles({7, 8});
    auto shapeFigure = Read(record.Bytes);
    auto &shape = As<TShapeMultipointZ>(shapeFigure);
    EXPECT_THAT(shape.Points(), ElementsAre(ModelPoint(1, 2), ModelPoint(3, 4)));
    EXPECT_EQ(shape.GetM(1), 6);
    EXPECT_EQ(shape.GetZ(0), 7);

    // With no points the record ends at the box.
    auto plainFigure = Read(RecordBytes().Byte(8).Int(0).Box().Bytes);
    auto &plain = As<TShapeMultipoint>(plainFigure);
    EXPECT_EQ(plain.GetPointCount(), 0);
}

TEST(ShapeRecordReader, MultipartsAreCutByTheirPartLengths)
{
    // Lengths 3 and 4 cut the points into 1..3 and 4..7, so part 1 starts with i = 4, the point
    // (4, 40).
    auto polylineFigure = Read(SevenPointRecord(3, {3, 4}).Bytes);
    auto &polyline = As<TShapeMultipart>(polylineFigure);
    ASSERT_EQ(polyline.GetPartCount(), 2);
    EXPECT_EQ(polyline.GetPartPointCount(0), 3);
    EXPECT_EQ(polyline.GetPoint(1, 0), ModelPoint(4, 40));

    // Measures form one flat run over both parts. Part 1 starts at flat index 3, so its first
    // measure is 4 and its last, at index 6, is 7.
    auto measured = SevenPointRecord(25, {3, 4});
    measured.Range().Doubles({1, 2, 3, 4, 5, 6, 7});
    auto polygonFigure = Read(measured.Bytes);
    auto &polygon = As<TShapePolygonM>(polygonFigure);
    ASSERT_EQ(polygon.GetPartCount(), 2);
    EXPECT_EQ(polygon.GetM(0, 2), 3);
    EXPECT_EQ(polygon.GetM(1, 0), 4);
    EXPECT_EQ(polygon.GetM(1, 3), 7);

    auto raised = SevenPointRecord(13, {7});
    raised.Range().Doubles({1, 2, 3, 4, 5, 6, 7}).Range().Doubles({8, 9, 10, 11, 12, 13, 14});
    auto polylineZFigure = Read(raised.Bytes);
    auto &polylineZ = As<TShapePolylineZ>(polylineZFigure);
    EXPECT_EQ(polylineZ.GetM(0, 6), 7);
    EXPECT_EQ(polylineZ.GetZ(0, 0), 8);
}

TEST(ShapeRecordReader, RefusedRecordsLeaveTheShapeAlone)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString message;
    };
    const QString sum = "Суммарное число точек в Points и сумма длин контуров в PartCounts разные";
    // The mid(1) calls drop the type byte. Lengths 8 and -1 add up to the right total of 7, so the
    // sum check alone would let the negative length through. The 0x7fffffff counts have no data
    // behind them and must end as a read error.
    const Case cases[] = {
        {"lengths 3 and 3 for 7 points", SevenPointRecord(3, {3, 3}).Bytes.mid(1), sum},
        {"negative length", SevenPointRecord(5, {8, -1}).Bytes.mid(1),
         "Отрицательное число точек в контуре недопустимо"},
        {"negative point count", RecordBytes().Int(-1).Int(1).Bytes,
         "Отрицательное число точек недопустимо"},
        {"hostile point count", RecordBytes().Int(0x7fffffff).Int(1).Box().Bytes,
         "Ошибка чтения потока"},
        {"hostile part count", RecordBytes().Int(0).Int(0x7fffffff).Box().Bytes,
         "Ошибка чтения потока"},
        {"truncated measures", SevenPointRecord(25, {7}).Range().Double(1).Bytes.mid(1),
         "Ошибка чтения потока"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TShapePolygonM shape(nullptr);
        // The bytes of the still empty shape are kept to prove that a refused record leaves
        // nothing half read in it, even when the error comes late, as with the truncated measures.
        const QByteArray before = StreamBytes(shape);
        TMemoryStream stream(c.bytes);
        EXPECT_EQ(MessageOf([&] { ReadShapeRecord(stream, shape); }), c.message);
        EXPECT_EQ(StreamBytes(shape), before);
    }
}

TEST(ShapeRecordReader, UnknownTypeByteIsRefused)
{
    // The coordinates are well formed, so only the type byte 2 can cause the refusal.
    TMemoryStream stream(RecordBytes().Byte(2).Doubles({1, 2}).Bytes);
    EXPECT_EQ(MessageOf([&] { ReadShapeFromStream(stream); }),
              "Фигура имеет неподдерживаемый формат");
}
