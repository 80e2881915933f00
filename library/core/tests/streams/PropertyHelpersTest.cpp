/*
 * Checks the helpers that store floats, string lists, variants and points under a name in a
 * property stream. Each test makes its own stream in memory through NewStream, writes to it and
 * inspects that same object, without reopening it. What the helpers leave out matters as much as
 * what they store: a skipped value has to come back from a default, a count or a type tag.
 */
#include "library/core/streams/PropertyHelpers.h"

#include "library/core/streams/PropertyStreamFactories.h"
#include "platform/testing/QtPrinters.h"

#include <gmock/gmock.h>
#include <cmath>

namespace {

std::unique_ptr<TPropertyStream> NewStream()
{
    return CreateMemoryPropertyStream(QString());
}

} // namespace

TEST(PropertyHelpers, WritePropertyFloatLeavesOutValuesEqualToTheirDefault)
{
    struct Case
    {
        double value;
        double def;
        bool written;
    };
    const double nan = std::nan("");
    // The tolerance is absolute near zero and relative for large numbers: 1e-13 counts as 0, and
    // 1e20 equals a default about 1e7 away, since that is only 1e-13 of its size. NaN needs a rule
    // of its own because nan == nan is false: it equals a NaN default and differs from 0.
    const Case cases[] = {
        {1.0000000000001, 1.0, false}, {1.01, 1.0, true},  {1e-13, 0, false},
        {nan, nan, false},             {nan, 0, true},     {0, nan, true},
        {1e20, 1e20 * (1 + 1e-13), false},
    };
    for (const Case &c : cases) {
        auto stream = NewStream();
        WritePropertyFloat(*stream, "F", c.value, c.def);
        EXPECT_EQ(stream->ValueExists("F"), c.written) << c.value << " " << c.def;
    }
}

TEST(PropertyHelpers, StringListsKeepEmptyLinesInTheirPlace)
{
    auto stream = NewStream();
    const QStringList lines{"a", "", "c"};
    WritePropertyStrings(*stream, "L", &lines);
    ASSERT_TRUE(stream->OpenSection("L"));
    // Only non-empty lines get a Value_n, so the gap at Value_1 can be read back as an empty line
    // only because Count says 3.
    EXPECT_EQ(stream->ReadInteger("Count", 0), 3);
    EXPECT_TRUE(stream->ValueExists("Value_0"));
    EXPECT_FALSE(stream->ValueExists("Value_1"));
    EXPECT_TRUE(stream->ValueExists("Value_2"));
    stream->CloseSection();
    QStringList read;
    EXPECT_TRUE(ReadPropertyStrings(*stream, "L", &read));
    EXPECT_EQ(read, lines);
    // The list still holds three lines here, so a missing section must empty it as well as return
    // false.
    EXPECT_FALSE(ReadPropertyStrings(*stream, "Missing", &read));
    EXPECT_TRUE(read.isEmpty());
}

TEST(PropertyHelpers, StoredStringCountsOutsideTheLimitsReadNoneOrRaise)
{
    for (std::int32_t count : {-3, 16777217}) {
        auto stream = NewStream();
        stream->BeginSection("L");
        stream->WriteInteger("Count", count, 0);
        stream->CloseSection();
        QStringList read;
        if (count < 0) {
            EXPECT_TRUE(ReadPropertyStrings(*stream, "L", &read));
            EXPECT_TRUE(read.isEmpty());
        } else {
            EXPECT_THROW(ReadPropertyStrings(*stream, "L", &read), EPropertyStream);
        }
        // The root has no Count, so the default 7 comes back; a section left open by the exception
        // would give the stored count instead.
        EXPECT_EQ(stream->ReadInteger("Count", 7), 7) << "the section was closed";
    }
}

TEST(PropertyHelpers, VariantsOfEveryTypeRoundTripUnderTheirOwnNames)
{
    const Variant values[] = {
        Variant::SmallInt(-3),       Variant::Integer(0),          Variant::Integer(70000),
        Variant::Single(1.5f),       Variant::Double(-2.25),       Variant::Currency(12.3456),
        Variant::Date(45000.5),      Variant::OleStr("ωx"),        Variant::Boolean(true),
        Variant::Byte(200),          Variant::String("Дорога"),    Variant::ByteArray("\x01\x02\x03\x04"),
        Variant(),
    };
    auto stream = NewStream();
    int index = 0;
    for (const Variant &value : values)
        WritePropertyVariant(*stream, "V" + QString::number(index++), value);
    index = 0;
    for (const Variant &value : values) {
        // Starts as a value that no case holds, so a read that leaves it alone is noticed. For
        // V12, where nothing is stored, the read must make it empty.
        Variant read = Variant::Integer(99);
        ReadPropertyVariant(*stream, "V" + QString::number(index++), read);
        EXPECT_EQ(read.VarType(), value.VarType()) << index;
        EXPECT_TRUE(read == value) << index;
    }
    EXPECT_FALSE(stream->ValueExists("V1")) << "an integer 0 writes only its tag";
    EXPECT_TRUE(stream->ValueExists("V1_VarDataType"));
    EXPECT_FALSE(stream->ValueExists("V12_VarDataType")) << "an empty Variant writes nothing";
}

TEST(PropertyHelpers, AByteArrayOfOddLengthIsRefused)
{
    auto stream = NewStream();
    EXPECT_THROW(WritePropertyVariant(*stream, "V", Variant::ByteArray("abc")), EPropertyStream);
    // The refusal leaves neither a value nor a type tag behind.
    EXPECT_EQ(stream->GetCount(), 0);
}

TEST(PropertyHelpers, PointReadersTakeTheBufferFormAndOtherwiseLeaveThePoint)
{
    auto stream = NewStream();
    const TPoint stored{7, -8};
    stream->WriteBuffer("Buffer", &stored, sizeof stored);
    WritePropertyPoint(*stream, "Point", TPoint{1, 2});
    const TDoublePoint storedDouble{1.5, 2.5};
    stream->WriteBuffer("DoubleBuffer", &storedDouble, sizeof storedDouble);
    WritePropertyPointXYM(*stream, "XYM", 1, 2, 4);

    TPoint point{5, 5};
    ReadPropertyPoint(*stream, "Buffer", point);
    EXPECT_EQ(point, stored);
    ReadPropertyPoint(*stream, "Point", point);
    EXPECT_EQ(point, (TPoint{1, 2}));
    ReadPropertyPoint(*stream, "Missing", point);
    EXPECT_EQ(point, (TPoint{1, 2}));
    TDoublePoint doublePoint{9, 9};
    ReadPropertyDoublePoint(*stream, "Missing", doublePoint);
    EXPECT_EQ(doublePoint.X, 9);
    ReadPropertyDoublePoint(*stream, "DoubleBuffer", doublePoint);
    EXPECT_EQ(doublePoint.Y, 2.5);
    double x = 0, y = 0, z = 9, m = 0;
    EXPECT_TRUE(ReadPropertyPointXYM(*stream, "XYM", x, y, m));
    EXPECT_EQ(m, 4);
    // A point stored without Z reads through the four-value form with Z as 0, which replaces the 9
    // set above.
    EXPECT_TRUE(stream->ReadPointXYZM("XYM", x, y, z, m));
    EXPECT_EQ(z, 0);
}
