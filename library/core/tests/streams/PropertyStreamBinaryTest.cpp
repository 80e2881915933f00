/*
 * Checks the binary form of a property stream down to its bytes: packed integers, the table of
 * names and offsets, sections, and the errors raised for wrong use. Most tests write through a
 * WrittenStream, call Finish to get the bytes, and read them with a second object from Reopened,
 * so that what is read comes from the stored form and not from the writer's state. A stream writes
 * or reads according to what it is created on: empty memory starts a new one, existing bytes are
 * opened for reading.
 */
#include "library/core/streams/PropertyStreamBinary.h"

#include "library/core/streams/PackedInteger.h"
#include "library/core/streams/PropertyStreamClasses.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/graphics/RasterGraphics.h"

#include <gmock/gmock.h>
#include <functional>

namespace {

const QString corrupt = QStringLiteral("Неизвестный формат данных в потоке");

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A binary property stream written on memory that the test keeps.
struct WrittenStream
{
    // Declared before the stream because the stream's initializer uses it; the shared pointer
    // keeps the bytes readable after the stream is gone.
    std::shared_ptr<TMemoryStream> memory = std::make_shared<TMemoryStream>();
    std::unique_ptr<TPropertyStream> stream =
        TPropertyStreamBinary::Class().CreateOnStream(memory, QString());

    // Completes the stream, destroys it and returns its bytes. The destructor completes as well,
    // so a second completion must add nothing, which the tests of exact sizes rely on. Afterwards
    // the stream pointer is null, and a reference taken to the stream earlier must not be used.
    QByteArray Finish()
    {
        stream->Complete();
        stream.reset();
        return memory->Bytes();
    }
};

std::unique_ptr<TPropertyStream> Reopened(const QByteArray &bytes)
{
    return std::make_unique<TPropertyStreamBinary>(std::make_shared<TMemoryStream>(bytes),
                                                   QString());
}

// Returns the message of the Exception raised, or "(none)", so that a missing error shows up as a
// plain text difference. Exceptions of other types pass through and fail the test.
QString ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.Message();
    }
    return QStringLiteral("(none)");
}

// The offset width of the root table of a stream that holds values only.
int RootOffsetWidth(const QByteArray &bytes)
{
    // Skips the 16 signature bytes, one further byte and a four-byte field. With values only, the
    // root table follows at once: packed count, packed length of the names text, the text itself,
    // then the width byte. For the stream with the one name "A", the text is one byte long, so
    // pos[1] is the width.
    const char *pos = bytes.constData() + 17 + 4;
    const char *end = bytes.constData() + bytes.size();
    std::uint32_t count = 0, textLength = 0;
    EXPECT_TRUE(ReadPackedInteger(pos, end, count));
    EXPECT_TRUE(ReadPackedInteger(pos, end, textLength));
    return pos[textLength];
}

} // namespace

TEST(PropertyStreamBinary, TheSmallestStreamsAreExactlyTheseBytes)
{
    WrittenStream empty;
    // An empty root still takes 11 bytes after the 16 of the signature, 27 in all. One integer
    // named "A" makes it 32.
    EXPECT_EQ(empty.Finish(), QByteArray("PrpStrmCorvanith") +
                                  Hex("00" "00000000" "00" "02" "2222" "01" "00"));
    EXPECT_EQ(Reopened(empty.memory->Bytes())->GetCount(), 0);

    WrittenStream one;
    one.stream->WriteInteger("A", 5, 0);
    const QByteArray bytes = one.Finish();
    EXPECT_EQ(bytes, QByteArray("PrpStrmCorvanith") +
                         Hex("00" "00000000" "01" "01" "41" "01" "00" "05" "0505000000"));
    EXPECT_EQ(bytes.size(), 32);
    EXPECT_EQ(Reopened(bytes)->ReadInteger("A", 0), 5);

    // The destructor completes as well.
    auto memory = std::make_shared<TMemoryStream>();
    // The returned pointer is a temporary, destroyed at the end of this statement, so only the
    // destructor can have written the rest of the 27 bytes.
    TPropertyStreamBinary::Class().CreateOnStream(memory, QString());
    EXPECT_EQ(memory->Size(), 27);
}

TEST(PropertyStreamBinary, PackedIntegersTakeOneToFourBytes)
{
    // Each byte carries seven bits, the highest group first, and its top bit says that another
    // byte follows: 128 is 1 x 128 + 0, hence 81 00. The pairs stand on both sides of each change
    // of length, and 268435455 is 2^28 - 1, the largest value that four bytes hold.
    const std::pair<std::int64_t, const char *> cases[] = {
        {0, "00"},           {127, "7f"},           {128, "8100"},
        {16383, "ff7f"},     {16384, "818000"},     {2097151, "ffff7f"},
        {2097152, "81808000"}, {268435455, "ffffff7f"},
    };
    for (const auto &[value, hex] : cases) {
        QByteArray bytes;
        AppendPackedInteger(bytes, value);
        EXPECT_EQ(bytes, Hex(hex)) << value;
        const char *pos = bytes.constData();
        std::uint32_t read = 0;
        EXPECT_TRUE(ReadPackedInteger(pos, pos + bytes.size(), read));
        EXPECT_EQ(read, value);
    }
    for (const std::int64_t value : {268435456LL, -1LL}) {
        QByteArray bytes;
        EXPECT_EQ(ErrorOf([&] { AppendPackedInteger(bytes, value); }),
                  QStringLiteral("Слишком большое число для упаковки"));
    }
    // A fifth byte, a continuation bit with nothing after it, and no bytes at all are refused by
    // returning false, not by raising.
    for (const char *hex : {"ffffffff7f", "81", ""}) {
        const QByteArray bytes = Hex(hex);
        const char *pos = bytes.constData();
        std::uint32_t read = 0;
        EXPECT_FALSE(ReadPackedInteger(pos, pos + bytes.size(), read)) << hex;
    }
}

TEST(PropertyStreamBinary, OffsetsTakeTwoBytesPast255AndFourPast65535)
{
    // Integer records take 5 bytes: the n-th starts at 5 x n.
    const std::pair<int, int> cases[] = {{52, 1}, {53, 2}, {13108, 2}, {13109, 4}};
    // The width follows the start of the last record, not the size of the data: 52 records take
    // 260 bytes, but the last starts at 51 x 5 = 255 and fits one byte. The 53rd starts at 260. In
    // the same way 13107 x 5 = 65535 still fits two bytes, and 65540 needs four.
    for (const auto &[count, width] : cases) {
        WrittenStream written;
        for (int i = 0; i < count; ++i)
            written.stream->WriteInteger(QString::number(i), i + 1, 0);
        const QByteArray bytes = written.Finish();
        EXPECT_EQ(RootOffsetWidth(bytes), width) << count;
        auto reopened = Reopened(bytes);
        EXPECT_EQ(reopened->ReadInteger(QString::number(count - 1), 0), count);
        EXPECT_EQ(reopened->ReadInteger("0", 0), 1);
    }
}

TEST(PropertyStreamBinary, NamesAreListedOnceInOrdinalOrderAndMayHoldAnything)
{
    const QStringList names{"b", "a,b", "a b", "say \"hi\"", "B", "Дорога", "x"};
    WrittenStream written;
    for (int i = 0; i < names.size(); ++i)
        written.stream->WriteInteger(names[i], i + 1, 0);
    auto reopened = Reopened(written.Finish());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(reopened->ReadInteger(names[i], 0), i + 1) << names[i].toStdString();
    QStringList listed;
    std::uint8_t kind = 0;
    QString name;
    for (int i = 0; reopened->GetElementInfo(i, kind, name); ++i)
        listed << name;
    // Ordinal order compares character codes: "B" comes before all lowercase letters, the space
    // before the comma, and Cyrillic after Latin.
    EXPECT_EQ(listed, QStringList({"B", "a b", "a,b", "b", "say \"hi\"", "x", "Дорога"}));
    EXPECT_EQ(kind, pkInteger);
    // The call that ended the loop returned false and left the name empty.
    EXPECT_EQ(name, QString());
}

TEST(PropertyStreamBinary, SectionsAreWrittenOnlyOnceAndOnlyWhileWriting)
{
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    s.BeginSection("S");
    s.CloseSection();
    EXPECT_EQ(ErrorOf([&] { s.BeginSection("S"); }),
              QStringLiteral("Элемент с указанным именем уже существует"));
    s.WriteInteger("N", 1, 0);
    s.WriteInteger("N", 2, 0); // values of one name are both recorded
    EXPECT_EQ(s.GetCount(), 3);
    auto reopened = Reopened(written.Finish());
    const QString wrongMode = QStringLiteral("Недопустимый режим работы с PropertyStream");
    EXPECT_EQ(ErrorOf([&] { reopened->BeginSection("T"); }), wrongMode);
    EXPECT_EQ(ErrorOf([&] { reopened->WriteInteger("T", 1, 0); }), wrongMode)
        << "a value written into a section that is read would be lost";
    // The table is sorted by name, so which of two equal names is found first is left open.
    EXPECT_THAT(reopened->ReadInteger("N", 0), testing::AnyOf(1, 2));
}

TEST(PropertyStreamBinary, WritingAfterASectionWasReadBackGoesOnAtTheEndOfTheData)
{
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    s.BeginSection("A");
    s.WriteInteger("N", 1, 0);
    s.WriteBuffer("B", "abc", 3);
    s.CloseSection();
    // Reading a section back moves about in the same memory that the stream is being written to.
    // Anything written next has to go to the end of the data again, or it would overwrite section
    // A; the checks after reopening look for just that damage.
    ASSERT_TRUE(s.OpenSection("A"));
    EXPECT_EQ(s.ReadInteger("N", 0), 1);
    char read[3] = {};
    EXPECT_TRUE(s.ReadBuffer("B", read, 3));
    s.CloseSection();
    s.WriteBuffer("After", "defg", 4);
    s.BeginSection("C");
    s.WriteInteger("N", 3, 0);
    s.CloseSection();
    auto reopened = Reopened(written.Finish());
    char after[4] = {};
    EXPECT_TRUE(reopened->ReadBuffer("After", after, 4));
    EXPECT_EQ(QByteArray(after, 4), "defg");
    ASSERT_TRUE(reopened->OpenSection("A"));
    EXPECT_EQ(reopened->ReadInteger("N", 0), 1);
    EXPECT_TRUE(reopened->ReadBuffer("B", read, 3));
    EXPECT_EQ(QByteArray(read, 3), "abc");
    reopened->CloseSection();
    ASSERT_TRUE(reopened->OpenSection("C"));
    EXPECT_EQ(reopened->ReadInteger("N", 0), 3);
}

TEST(PropertyStreamBinary, ValueSizesComeFromTheStoredRecords)
{
    TBitmap image;
    image.SetImage(QImage(3, 2, QImage::Format_RGB32));
    TMemoryStream saved;
    image.SaveToStream(saved);
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    s.BeginSection("S");
    s.WriteInteger("1", 1, 0);
    s.WriteInteger("2", 1, 0);
    s.CloseSection();
    s.WriteBuffer("Buffer", "abcdef", 6);
    s.WriteString("String", "Дорога", "");
    s.WriteWideString("Wide", "ω€", "");
    s.WriteInt64("Int64", 1, 0);
    s.WritePoint("Point", 1, 2);
    s.WriteIdPointXYZM("IdXYZM", 1, 2, 3, 4, 5);
    s.WriteGraphic("Image", &image);
    EXPECT_EQ(s.GetValueSize("Buffer"), 0) << "nothing while the section is written";
    auto reopened = Reopened(written.Finish());
    // The unit depends on the kind: a section gives its number of elements, strings their
    // characters ("ω€" is 2), the others bytes. A point is two 4-byte integers, and IdXYZM fits a
    // 4-byte id with four 8-byte doubles, 4 + 32 = 36. A missing name gives 0.
    const std::pair<const char *, int> cases[] = {
        {"S", 2},      {"Buffer", 6}, {"String", 6}, {"Wide", 2},  {"Int64", 8},
        {"Point", 8}, {"IdXYZM", 36}, {"Image", int(saved.Size())}, {"Missing", 0},
    };
    for (const auto &[name, size] : cases)
        EXPECT_EQ(reopened->GetValueSize(name), size) << name;
    TBitmap read;
    EXPECT_TRUE(reopened->ReadGraphic("Image", &read));
    EXPECT_EQ(read.Width(), 3);
}

TEST(PropertyStreamBinary, ClearAndResetStartAgainFromTheRoot)
{
    WrittenStream written;
    written.stream->BeginSection("S");
    written.stream->WriteInteger("N", 1, 0);
    written.stream->Clear();
    EXPECT_EQ(written.stream->ReadInteger("N", 0), 0);
    written.stream->WriteInteger("M", 2, 0);
    written.stream->Reset();
    EXPECT_EQ(written.stream->ReadInteger("M", 0), 2);
    // The same 32 bytes as a stream holding a single integer with a one-letter name, so the
    // cleared section has left nothing in the memory.
    EXPECT_EQ(written.Finish().size(), 32);
}

TEST(PropertyStreamBinary, CreationRefusesANullStreamAndAFailedSignature)
{
    EXPECT_EQ(ErrorOf([] { TPropertyStreamBinary(nullptr, QString()); }),
              QStringLiteral("Поток не должен быть пустым"));
    class FullStream : public TMemoryStream
    {
    public:
        // Reports that no bytes were taken, so writing the signature fails while the object is
        // still being constructed.
        std::int64_t Write(const void *, std::int64_t) override { return 0; }
    };
    EXPECT_EQ(ErrorOf([] { TPropertyStreamBinary(std::make_shared<FullStream>(), QString()); }),
              QStringLiteral("Ошибка записи в поток"));
}

TEST(PropertyStreamBinary, TheSignatureIsRecognisedAtTheStreamsPosition)
{
    const QByteArray stream = QByteArray("prefix") + Hex("5072705374726d436f7276616e697468");
    auto memory = std::make_shared<TMemoryStream>(stream);
    EXPECT_FALSE(TPropertyStreamBinary::CanRead(memory, QString()));
    memory->SetPosition(6);
    EXPECT_TRUE(TPropertyStreamBinary::CanRead(memory, QString()));
    // Looking for the signature must put the position back, so that the stream can then be opened
    // from the same place.
    EXPECT_EQ(memory->Position(), 6);
    memory->SetPosition(7);
    EXPECT_FALSE(TPropertyStreamBinary::CanRead(memory, QString())) << "fewer than 16 bytes";
}

TEST(PropertyStreamBinary, PositionsBeyondThe32BitFieldsRaiseInsteadOfWrapping)
{
    // A stream that takes any write and reports its size, standing near 2 GB.
    class LargeStream : public TStream
    {
    public:
        // Size and position are equal, so nothing lies ahead to read and the property stream
        // starts writing. The next 16 bytes lead to 0x7FFFFFF0 + 16 = 0x80000000, one more than a
        // signed 32-bit field can hold.
        std::int64_t size = 0x7FFFFFF0;
        std::int64_t position = 0x7FFFFFF0;
        std::int64_t Read(void *, std::int64_t) override { return 0; }
        std::int64_t Write(const void *, std::int64_t count) override
        {
            position += count;
            size = std::max(size, position);
            return count;
        }
        std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override
        {
            position = origin == TSeekOrigin::soBeginning ? offset
                       : origin == TSeekOrigin::soCurrent ? position + offset
                                                          : size + offset;
            return position;
        }
        void SetSize(std::int64_t newSize) override { size = newSize; }
        std::int64_t Size() override { return size; }
    };
    auto large = std::make_shared<LargeStream>();
    TPropertyStreamBinary stream(large, QString());
    EXPECT_EQ(ErrorOf([&] { stream.WriteBuffer("B", "abcdefghijklmnop", 16); }),
              QStringLiteral("Размер потока свойств превышает 2 ГБ"));
    EXPECT_EQ(ErrorOf([&] { stream.BeginSection("S"); }),
              QStringLiteral("Размер потока свойств превышает 2 ГБ"));
    // A refused write must not leave its name in the table.
    EXPECT_FALSE(stream.ValueExists("B"));
}
