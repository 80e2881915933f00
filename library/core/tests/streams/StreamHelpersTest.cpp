/*
 * Fixes the binary forms that the stream helpers write and read: little-endian numbers, strings
 * behind a 32-bit count, versions, and variants behind a type tag. Input is spelled as hexadecimal
 * through Hex, and Written collects what a writer puts into an empty memory stream. Many tests
 * check the position as well as the value, because fields follow each other without separators and
 * a reader that takes too much or too little spoils the next one.
 */
#include "library/core/streams/StreamHelpers.h"

#include "platform/base/RangeError.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"

#include <gmock/gmock.h>
#include <functional>

namespace {

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Hands the writer an empty stream, so the result holds exactly the bytes of that one call.
QByteArray Written(const std::function<void(TStream &)> &write)
{
    TMemoryStream stream;
    write(stream);
    return stream.Bytes();
}

QString ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.Message();
    }
    return QStringLiteral("(none)");
}

} // namespace

TEST(StreamHelpers, WritersProduceTheStoredForms)
{
    struct Case
    {
        const char *what;
        std::function<void(TStream &)> write;
        const char *hex;
    };
    // Numbers are stored with the lowest byte first: -2 is fffffffe and appears as feffffff. The
    // ANSI string has a count of 2 and then one byte per letter, df and e4 as in Windows-1251.
    const Case cases[] = {
        {"byte", [](TStream &s) { WriteByte(s, 0xAB); }, "ab"},
        {"true", [](TStream &s) { WriteBoolean(s, true); }, "01"},
        {"false", [](TStream &s) { WriteBoolean(s, false); }, "00"},
        {"integer", [](TStream &s) { WriteInteger(s, -2); }, "feffffff"},
        {"cardinal", [](TStream &s) { WriteCardinal(s, 0x01020304); }, "04030201"},
        {"int64", [](TStream &s) { WriteInt64(s, 0x0102030405060708LL); }, "0807060504030201"},
        {"single", [](TStream &s) { WriteSingle(s, 1.5f); }, "0000c03f"},
        {"version", [](TStream &s) { WriteVersion(s, 3); }, "03000000"},
        {"empty ANSI", [](TStream &s) { WriteAnsiString(s, QString()); }, "00000000"},
        {"ANSI", [](TStream &s) { WriteAnsiString(s, QStringLiteral("Яд")); }, "02000000dfe4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Written(c.write), Hex(c.hex)) << c.what;
}

TEST(StreamHelpers, ReadersConsumeTheStoredForms)
{
    // The fields lie in the order of the reads below, so a reader of the wrong width would shift
    // those after it. In the GUID the first three parts are little-endian, 03c07077 giving
    // 7770C003, while the last eight bytes keep their order.
    TMemoryStream stream(Hex("ab" "0200" "05" "feffffff" "04030201" "0807060504030201"
                             "0000c03f" "000000000000f83f"
                             "03c070770b17d711a13a0050bf5a903a"));
    EXPECT_EQ(ReadByte(stream), 0xAB);
    EXPECT_EQ(ReadWord(stream), 2);
    EXPECT_TRUE(ReadBoolean(stream)); // any non-zero byte
    EXPECT_EQ(ReadInteger(stream), -2);
    EXPECT_EQ(ReadCardinal(stream), 0x01020304u);
    EXPECT_EQ(ReadInt64(stream), 0x0102030405060708LL);
    EXPECT_EQ(ReadSingle(stream), 1.5);
    EXPECT_EQ(ReadDouble(stream), 1.5);
    TGUID guid;
    ReadGUID(stream, guid);
    EXPECT_EQ(GUIDToString(guid), QStringLiteral("{7770C003-170B-11D7-A13A-0050BF5A903A}"));
    // The fields above have used up the stream exactly, so one more byte is a read error.
    EXPECT_THROW(ReadByte(stream), EReadError);
}

TEST(StreamHelpers, StringsRoundTripAndAStreamEndingEarlyIsAReadError)
{
    TMemoryStream stream;
    WriteAnsiString(stream, QStringLiteral("Дорога"));
    // Writing leaves the position behind the string, so it has to go back to the start before
    // reading.
    stream.SetPosition(0);
    QString text;
    ReadAnsiString(stream, text);
    EXPECT_EQ(text, QStringLiteral("Дорога"));

    // The count promises five bytes and three follow.
    TMemoryStream truncated(Hex("05000000414243"));
    EXPECT_THROW(ReadAnsiString(truncated, text), EReadError);
    // The count is in characters of two bytes: 2 asks for four bytes, but two follow.
    TMemoryStream wideTruncated(Hex("020000004100"));
    EXPECT_THROW(ReadWideString(wideTruncated, text), EReadError);
}

TEST(StreamHelpers, StringCountsAreCheckedBeforeAnythingIsRead)
{
    // The bytes 00008000 are the count 0x800000, the largest one accepted. At two bytes per
    // character it needs 16 MiB of data.
    QByteArray longest = Hex("00008000");
    longest.append(QByteArray(0x800000 * 2, 'a'));
    TMemoryStream atLimit(longest);
    QString text;
    ReadWideString(atLimit, text);
    EXPECT_EQ(text.size(), 0x800000);

    for (auto read : {&ReadWideString, &ReadAnsiString}) {
        // The count is 0x800001, one above the limit, and it is refused for both kinds of string.
        TMemoryStream beyond(Hex("01008000") + QByteArray(64, 'a'));
        EXPECT_EQ(ErrorOf([&] { read(beyond, text); }),
                  QStringLiteral("Ошибка чтения из потока"));
        EXPECT_EQ(beyond.Position(), 4) << "only the count is consumed";
    }

    // A count of -1 is an empty wide string, and the byte 41 behind it stays unread. The ANSI
    // reader raises a range error for the same bytes.
    TMemoryStream wideMinusOne(Hex("ffffffff41"));
    text = QStringLiteral("old");
    ReadWideString(wideMinusOne, text);
    EXPECT_EQ(text, QString());
    EXPECT_EQ(wideMinusOne.Position(), 4);
    TMemoryStream ansiMinusOne(Hex("ffffffff41"));
    EXPECT_THROW(ReadAnsiString(ansiMinusOne, text), ERangeError);

    // A count that the stream cannot hold fails before its memory is taken.
    TMemoryStream shortOfBytes(Hex("00008000414243"));
    // The count 0x800000 is within the limit, but only three bytes follow.
    EXPECT_THROW(ReadAnsiString(shortOfBytes, text), EReadError);
    // Announces 2147483647 strings and holds a single empty one. The read fails even though a null
    // list asks for nothing to be kept.
    TMemoryStream manyStrings(Hex("ffffff7f00000000"));
    EXPECT_THROW(ReadStrings(manyStrings, nullptr), EReadError);
}

TEST(StreamHelpers, AStringLongerThanReadersAcceptIsNotWritten)
{
    TMemoryStream stream;
    EXPECT_THROW(WriteAnsiString(stream, QString(0x800001, QLatin1Char('a'))), EStreamError);
    // The length is checked before the count is written, so a refused string leaves no partial
    // record in the stream.
    EXPECT_EQ(stream.Size(), 0);
}

TEST(StreamHelpers, ReadStringsFillsOrDropsAndReturnsTheCount)
{
    // Two strings: "a" with the count 1, and an empty one that consists of its count alone.
    const QByteArray bytes = Hex("02000000" "0100000061" "00000000");
    TMemoryStream stream(bytes);
    QStringList list{QStringLiteral("old")};
    EXPECT_EQ(ReadStrings(stream, &list), 2);
    EXPECT_EQ(list, QStringList({QStringLiteral("a"), QString()}));

    TMemoryStream dropped(bytes);
    EXPECT_EQ(ReadStrings(dropped, nullptr), 2);
    // Dropped strings are still read to their end, so that a field behind them could be read next.
    EXPECT_EQ(dropped.Position(), bytes.size());

    TMemoryStream none(Hex("00000000"));
    // The list still holds the two strings from above, so a count of 0 must clear it.
    EXPECT_EQ(ReadStrings(none, &list), 0);
    EXPECT_TRUE(list.isEmpty());
}

TEST(StreamHelpers, ReadVersionRefusesNewerVersionsWithTheObjectsName)
{
    struct Case
    {
        std::int32_t stored;
        std::int32_t maxVersion;
        QString objectName;
        QString error;
    };
    const QString prefix = QStringLiteral(
        "Необходимо обновить версию программы, т.к. произошла ошибка версии при считывании ");
    // A version is refused when it exceeds the maximum, so -5 passes. The name is trimmed and put
    // in brackets, and a blank one is replaced by a general word. The maximum -2147483647 lets
    // even 2147483647 through and thus acts as no limit, while -2147483646, one higher, already
    // refuses 5.
    const Case cases[] = {
        {0, 1, QStringLiteral("вариант связи"), QString()},
        {1, 1, QStringLiteral("вариант связи"), QString()},
        {-5, 1, QString(), QString()},
        {2, 1, QStringLiteral(" вариант связи "), prefix + QStringLiteral("[вариант связи]")},
        {2, 1, QStringLiteral("  "), prefix + QStringLiteral("объекта")},
        {2147483647, -2147483647, QString(), QString()},
        {5, -2147483646, QString(), prefix + QStringLiteral("объекта")},
    };
    for (const Case &c : cases) {
        TMemoryStream stream(Written([&](TStream &s) { WriteVersion(s, c.stored); }));
        std::int32_t version = 0;
        QString error;
        try {
            ReadVersion(stream, version, c.maxVersion, c.objectName);
        } catch (const EVersionMismatch &mismatch) {
            error = mismatch.Message();
        }
        EXPECT_EQ(error, c.error) << c.stored;
        // The version is assigned before the refusal is raised, so a caller that catches the error
        // can still tell which version was stored.
        EXPECT_EQ(version, c.stored);
    }
}

TEST(StreamHelpers, ReadVariantGivesTheTypeOfEveryTag)
{
    struct Case
    {
        const char *hex;
        Variant expected;
        int consumed;
    };
    // Four bytes of tag come first, then the value. Boolean and byte take one byte, strings a
    // count and their characters. In the byte array the count 2 covers four bytes. The unknown tag
    // 63 gives an empty variant and leaves the bytes behind it unread, hence 4 consumed out of 6.
    const Case cases[] = {
        {"00000000", Variant(), 4},
        {"01000000", Variant::Null(), 4},
        {"02000000feff", Variant::SmallInt(-2), 6},
        {"03000000feffffff", Variant::Integer(-2), 8},
        {"040000000000c03f", Variant::Double(1.5), 8},
        {"050000000000000000000440", Variant::Double(2.5), 12},
        {"060000000000000000000440", Variant::Double(2.5), 12}, // currency is read as a double
        {"070000000000000000000440", Variant::Date(2.5), 12},
        {"08000000020000004100420000", Variant::OleStr(QStringLiteral("AB")), 12},
        {"0b00000002", Variant::Boolean(true), 5},
        {"11000000fe", Variant::Byte(0xFE), 5},
        {"0001000001000000df", Variant::String(QStringLiteral("Я")), 9},
        {"0020000002000000010203ff", Variant::ByteArray(Hex("010203ff")), 12},
        {"63000000ffff", Variant(), 4},
    };
    for (const Case &c : cases) {
        TMemoryStream stream(Hex(c.hex));
        // Starts with a value that no case expects, so tags without data must overwrite it too.
        Variant value = Variant::Integer(7);
        ReadVariant(stream, value);
        EXPECT_EQ(value.VarType(), c.expected.VarType()) << c.hex;
        EXPECT_TRUE(value == c.expected) << c.hex;
        EXPECT_EQ(stream.Position(), c.consumed) << c.hex;
    }
}

TEST(StreamHelpers, SkipBytesMovesOnlyForward)
{
    TMemoryStream stream(Hex("0102030405"));
    SkipBytes(stream, 2);
    EXPECT_EQ(stream.Position(), 2);
    // Negative and zero counts are ignored: the position stays at 2 and does not go back.
    SkipBytes(stream, -5);
    SkipBytes(stream, 0);
    EXPECT_EQ(stream.Position(), 2);
}

TEST(StreamHelpers, RaiseStreamErrorAddsTheSystemTextOnlyAfterAFailedSystemCall)
{
    TMemoryStream memory;
    EXPECT_EQ(ErrorOf([&] { RaiseStreamError(memory, QStringLiteral("Ошибка чтения из потока")); }),
              QStringLiteral("Ошибка чтения из потока"));

    // Imitates a stream whose last system call failed, without needing a real device error.
    class FailedCallStream : public TMemoryStream
    {
    public:
        int LastSystemError() const override { return EIO; }
    } failed;
    // The system text follows the message after a carriage return and in parentheses.
    EXPECT_EQ(ErrorOf([&] { RaiseStreamError(failed, QStringLiteral("Ошибка")); }),
              QStringLiteral("Ошибка\r(") + SystemErrorMessage(EIO) + QStringLiteral(")"));
}
