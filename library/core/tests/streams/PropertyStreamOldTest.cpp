/*
 * Fixes the byte layout, the conversions and the error behaviour of the TPropertyStreamOld form.
 * Most tests write through WrittenStream, call Finish to complete the stream and take its bytes,
 * and pass them to Reopened, which has to find everything again from the bytes alone. No form is
 * registered or named here, so the factory functions fall back on this one. The developer session
 * flag and the progress hook are global, and the tests that change them set them back.
 */
#include "library/core/streams/PropertyStreamOld.h"

#include "library/core/progress/Progress.h"
#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/system/DeveloperSession.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/com/streams/StreamErrors.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/drawing/Metafile.h"
#include "platform/ui/graphics/RasterGraphics.h"

#include <gmock/gmock.h>
#include <functional>

namespace {

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A property stream written on memory that the test keeps, so that its bytes can be reopened.
struct WrittenStream
{
    // Has to stay declared before stream, whose initialiser uses it: members are initialised in
    // the order of their declaration.
    std::shared_ptr<TMemoryStream> memory = std::make_shared<TMemoryStream>();
    std::unique_ptr<TPropertyStream> stream = CreatePropertyStreamFromIStream(memory, QString(), false);

    // Completes and destroys the stream before taking the bytes. stream is null afterwards, so
    // writing and a second Finish are no longer possible.
    QByteArray Finish()
    {
        stream->Complete();
        stream.reset();
        return memory->Bytes();
    }
};

// Works on a separate memory stream made from the bytes, so nothing held by the writing object can
// help the reading.
std::unique_ptr<TPropertyStream> Reopened(const QByteArray &bytes)
{
    return CreatePropertyStreamFromIStream(std::make_shared<TMemoryStream>(bytes), QString(),
                                           false);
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

TEST(PropertyStreamOld, ANewStreamFreedAtOnceIsTheHeaderAndAnEmptyRoot)
{
    WrittenStream written;
    // The lengths are 16 + 4 + 4 + 6 + 4 + 4 = 38 bytes. The six bytes of the root are its kind 3,
    // which is a section, the name length 4 and the letters "Root".
    EXPECT_EQ(written.Finish(),
              Hex("03c070770b17d711a13a0050bf5a903a" "12000000" "01000000"
                  "0304526f6f74" "04000000" "00000000"));

    // The destructor completes as well.
    auto memory = std::make_shared<TMemoryStream>();
    CreateMemoryPropertyStream(QString());
    // The returned pointer is discarded, so the stream is destroyed at the end of this statement,
    // before the size is taken.
    CreatePropertyStreamFromIStream(memory, QString(), false);
    EXPECT_EQ(memory->Size(), 38);
}

TEST(PropertyStreamOld, PointsRectsBuffersAndGraphicsRoundTrip)
{
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    s.WritePointXY("XY", 1, 2);
    s.WritePointXYZ("XYZ", 1, 2, 3);
    s.WritePointXYZM("XYZM", 1, 2, 3, 4);
    s.WriteIdPointXY("IdXY", 9, 1, 2);
    s.WriteIdPointXYZ("IdXYZ", 9, 1, 2, 3);
    s.WriteIdPointXYZM("IdXYZM", 9, 1, 2, 3, 4);
    s.WritePoint("P", -1, 5);
    s.WriteRect("R", TRect{1, 2, 3, 4});
    s.WriteModelRect("MR", TModelRect{1.5, 4, 3, 2});
    s.WriteThreePoints("T", TThreePoints{1, 2, 3, 4, 5, 6});
    s.WriteThreeModelPoints("TM", TThreeModelPoints{1, 2, 3, 4, 5, 6.5});
    TBitmap bitmap;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    bitmap.SetImage(image);
    s.WriteGraphic("G", &bitmap);
    // Follows the graphic, so it is found after reopening only if the graphic's stored size leads
    // exactly to its end.
    s.WriteInteger("After", 42, 0);

    // Run on the writing object and on the reopened one, which have to give the same answers.
    const auto check = [](TPropertyStream *stream) {
        double x = 0, y = 0, z = 0, m = 0;
        std::int32_t id = 0, ix = 0, iy = 0;
        EXPECT_TRUE(stream->ReadPointXY("XY", x, y));
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(1.0, 2.0));
        EXPECT_TRUE(stream->ReadPointXYZ("XYZ", x, y, z));
        EXPECT_EQ(z, 3);
        EXPECT_TRUE(stream->ReadPointXYZM("XYZM", x, y, z, m));
        EXPECT_EQ(m, 4);
        EXPECT_TRUE(stream->ReadIdPointXYZM("IdXYZM", id, x, y, z, m));
        EXPECT_EQ(id, 9);
        EXPECT_TRUE(stream->ReadIdPointXY("IdXY", id, x, y));
        EXPECT_TRUE(stream->ReadIdPointXYZ("IdXYZ", id, x, y, z));
        EXPECT_TRUE(stream->ReadPoint("P", ix, iy));
        EXPECT_EQ(std::make_pair(ix, iy), std::make_pair(-1, 5));
        // Another kind leaves the outputs as they were.
        x = 77;
        EXPECT_FALSE(stream->ReadPointXY("XYZ", x, y));
        EXPECT_EQ(x, 77);
        TRect rect;
        stream->ReadRect("R", rect);
        EXPECT_EQ(rect, (TRect{1, 2, 3, 4}));
        // rect still holds 1, 2, 3, 4 from the read before, so the zeros show that a missing
        // rectangle clears the output, unlike a point of another kind.
        stream->ReadRect("Missing", rect);
        EXPECT_EQ(rect, TRect{});
        TModelRect modelRect;
        stream->ReadModelRect("MR", modelRect);
        EXPECT_EQ(modelRect.Left, 1.5);
        TThreePoints three;
        stream->ReadThreePoints("T", three);
        EXPECT_EQ(three.Y2, 6);
        TThreeModelPoints threeModel;
        stream->ReadThreeModelPoints("TM", threeModel);
        EXPECT_EQ(threeModel.Y2, 6.5);
        TBitmap read;
        EXPECT_TRUE(stream->ReadGraphic("G", &read));
        EXPECT_EQ(read.Image().pixelColor(2, 1), QColor(Qt::red));
        EXPECT_EQ(stream->ReadInteger("After", 0), 42);
    };
    // Has to come before Finish, which destroys the object that s refers to.
    check(&s);
    // The temporary lives until the end of the full expression, so the raw pointer stays valid
    // throughout check.
    check(Reopened(written.Finish()).get());
}

TEST(PropertyStreamOld, AGraphicLoadsFromItsOwnBytesOnly)
{
    // A foreign metafile takes every byte it is given: only its element's bytes may reach it.
    QByteArray emf(60, 'e');
    // An EMF header carries this signature at offset 40.
    emf.replace(40, 4, " EMF");
    const TMetafile stored = TMetafile::Foreign(emf);
    WrittenStream written;
    written.stream->WriteGraphic("G", &stored);
    written.stream->WriteString("Next", "more bytes after the image", QString());
    auto reopened = Reopened(written.Finish());
    TMetafile read;
    EXPECT_TRUE(reopened->ReadGraphic("G", &read));
    EXPECT_EQ(read.ForeignBytes(), emf);
    // The stored value is 8 bytes longer than the 60 bytes of the image itself.
    EXPECT_EQ(reopened->GetValueSize("G"), 8 + 60);
    // A string element is not taken for a graphic, and below a null target is answered with false
    // and not with an exception.
    EXPECT_FALSE(reopened->ReadGraphic("Next", &read));
    EXPECT_FALSE(reopened->ReadGraphic("G", nullptr));
}

TEST(PropertyStreamOld, AGraphicThatFailsToSaveLeavesTheStreamReadable)
{
    class FailingGraphic : public TBitmap
    {
    public:
        void SaveToStream(TStream &stream) const override
        {
            // Three bytes reach the stream before the exception, so the element is left half
            // written.
            stream.WriteBuffer("abc", 3);
            throw EInvalidGraphic("cannot save");
        }
    } failing;
    WrittenStream written;
    EXPECT_THROW(written.stream->WriteGraphic("G", &failing), EInvalidGraphic);
    written.stream->WriteInteger("After", 1, 0);
    auto reopened = Reopened(written.Finish());
    EXPECT_EQ(reopened->ReadInteger("After", 0), 1);
    // The stored size matches the three bytes that arrived, in addition to the usual 8. Scanning
    // can therefore step over the broken element and reach "After".
    EXPECT_EQ(reopened->GetValueSize("G"), 8 + 3);
}

TEST(PropertyStreamOld, StringsUpTo255BytesAreShortAndLongerOnesLong)
{
    WrittenStream written;
    // A Cyrillic letter takes one byte in the stored text, so 255 letters still fit the short kind
    // and 256 need the long one.
    const QString short255(255, QChar(u'Ж'));
    const QString long256(256, QChar(u'Ж'));
    written.stream->WriteString("Short", short255, QString());
    written.stream->WriteString("Long", long256, QString());
    written.stream->WriteWideString("Wide", "ω", QString());
    written.stream->WriteInteger("After", 5, 0);
    auto reopened = Reopened(written.Finish());
    std::uint8_t kind = 0;
    QString name;
    // Elements are listed by name, not in writing order: After, Long, Short, Wide. Index 1 is
    // therefore "Long" and index 2 "Short".
    ASSERT_TRUE(reopened->GetElementInfo(1, kind, name));
    EXPECT_EQ(name, "Long");
    EXPECT_EQ(kind, pkLongString);
    ASSERT_TRUE(reopened->GetElementInfo(2, kind, name));
    EXPECT_EQ(kind, pkString);
    EXPECT_EQ(reopened->GetValueSize("Short"), 255);
    EXPECT_EQ(reopened->GetValueSize("Long"), 256);
    // The size of a wide string counts characters, not bytes: "ω" gives 1.
    EXPECT_EQ(reopened->GetValueSize("Wide"), 1);
    EXPECT_EQ(reopened->ReadWideString("Short", QString()), short255);
    EXPECT_EQ(reopened->ReadWideString("Long", QString()), long256);
    EXPECT_EQ(reopened->ReadString("Long", QString()), long256);
    EXPECT_EQ(reopened->ReadInteger("After", 0), 5) << "a UTF-16 string is skipped when scanning";
}

TEST(PropertyStreamOld, ReadersConvertOnlyBetweenTheKindsTheyAccept)
{
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    s.WriteInteger("Minus", -1, 0);
    s.WriteInt64("Big", 0x100000005LL, 0);
    s.WriteFloat("Float", 1.5);
    // The 32 stored bits are widened without their sign, so -1 becomes 4294967295. In the other
    // direction 0x100000005 is cut to its low half, 5.
    EXPECT_EQ(s.ReadInt64("Minus", 0), 4294967295LL);
    EXPECT_EQ(s.ReadInteger("Big", 0), 5);
    EXPECT_EQ(s.ReadFloatDef("Float", 0), 0) << "WriteFloat's kind is not WriteFloatDef's";
    EXPECT_EQ(s.ReadFloat("Float", 0), 1.5);
    EXPECT_EQ(s.ReadString("Minus", "d"), "d");
    EXPECT_EQ(s.ReadBoolean("Minus", true), true);
    EXPECT_TRUE(s.ValueExists("Minus"));
    EXPECT_FALSE(s.ValueExists("Plus"));
}

TEST(PropertyStreamOld, ANameWrittenTwiceKeepsTheFirstAndRaisesInADeveloperSession)
{
    // The flag is global, so its earlier value is put back after both passes.
    const bool wasDeveloper = IsDeveloperSession();
    for (bool developer : {false, true}) {
        SetDeveloperSession(developer);
        WrittenStream written;
        TPropertyStream &s = *written.stream;
        s.WriteInteger("N", 1, 0);
        s.BeginSection("S");
        s.WriteInteger("Inside", 1, 0);
        s.CloseSection();
        const QString second = ErrorOf([&] { s.WriteInteger("N", 2, 0); });
        // If an exception leaves the lambda early, the rest of it is skipped. "Last" is then
        // written outside and has to land in the root all the same.
        const QString section = ErrorOf([&] {
            s.BeginSection("S");
            s.WriteInteger("Inside", 2, 0);
            s.CloseSection();
        });
        s.WriteInteger("Last", 3, 0);
        if (developer) {
            EXPECT_EQ(second, QStringLiteral("Записать в поток невозможно, т.к. элемент\rс именем "
                                             "\"N\" уже записан ранее"));
            EXPECT_TRUE(section.contains("\"S\""));
        } else {
            EXPECT_EQ(second, "(none)");
            EXPECT_EQ(section, "(none)");
        }
        auto reopened = Reopened(written.Finish());
        // In both modes the first value stays: the second write is dropped silently or with an
        // exception, but it does not replace anything.
        EXPECT_EQ(reopened->ReadInteger("N", 0), 1);
        EXPECT_EQ(reopened->ReadInteger("Last", 0), 3) << "the sections stay paired";
        ASSERT_TRUE(reopened->OpenSection("S"));
        EXPECT_EQ(reopened->ReadInteger("Inside", 0), 1);
    }
    SetDeveloperSession(wasDeveloper);
}

// A name is sought only in its own bucket, and letter case is ignored just there. Two spellings
// that differ in case are one name if they share a bucket and two names if they do not.
TEST(PropertyStreamOld, NamesCompareWithoutCaseOnlyWithinTheirBucket)
{
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    s.WriteInteger("AB", 1, 0);
    s.WriteInteger("ab", 2, 0); // the same bucket: the same name
    s.WriteInteger("A", 3, 0);
    s.WriteInteger("a", 4, 0); // another bucket: another name
    s.WriteInteger("xЖЖ", 5, 0);
    s.WriteInteger("xжж", 6, 0); // Cyrillic letters fold too
    // The second write under "ab" met the existing "AB" and was dropped, so the result is 1 and
    // not 2.
    EXPECT_EQ(s.ReadInteger("ab", 0), 1);
    EXPECT_EQ(s.ReadInteger("A", 0), 3);
    EXPECT_EQ(s.ReadInteger("a", 0), 4);
    EXPECT_EQ(s.ReadInteger("XжЖ", 0), 5);
    EXPECT_EQ(s.ReadInteger("xЖж", 0), 0) << "another bucket";
}

TEST(PropertyStreamOld, ElementsAreListedInNameOrder)
{
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    s.WriteInteger("b", 1, 0);
    s.WriteBoolean("C", true, false);
    s.BeginSection("a");
    s.CloseSection();
    QStringList names;
    std::uint8_t kind = 0;
    QString name;
    for (int i = 0; s.GetElementInfo(i, kind, name); ++i)
        names << name + QString::number(kind);
    // The order ignores case, since plain character codes would put "C" first. The digits are the
    // kinds: 3 for a section, 5 for an integer, 9 for a boolean.
    EXPECT_EQ(names, QStringList({"a3", "b5", "C9"}));
    // Index 3 is one past the last element. The call returns false and empties the name, which
    // still held "C".
    EXPECT_FALSE(s.GetElementInfo(3, kind, name));
    EXPECT_EQ(name, QString());
}

TEST(PropertyStreamOld, BuffersReadBackWhenAtLeastTheAskedSizeIsStored)
{
    WrittenStream written;
    const char bytes[] = "abcdef";
    written.stream->WriteBuffer("B", bytes, 6);
    written.stream->WriteBuffer("Empty", bytes, 0);
    auto reopened = Reopened(written.Finish());
    char read[8] = {};
    // Asking for fewer bytes than are stored succeeds and gives the first ones; asking for 7 of
    // the 6 is refused. A stored size of 0 counts as found when 0 bytes are asked for.
    EXPECT_TRUE(reopened->ReadBuffer("B", read, 4));
    EXPECT_EQ(QByteArray(read, 4), "abcd");
    EXPECT_FALSE(reopened->ReadBuffer("B", read, 7));
    EXPECT_TRUE(reopened->ReadBuffer("Empty", read, 0));
    EXPECT_EQ(reopened->GetValueSize("B"), 6);
    TPoint point{3, 4};
    ReadPropertyPoint(*reopened, "B", point);
    EXPECT_EQ(point, (TPoint{3, 4})) << "six stored bytes are no point";
}

TEST(PropertyStreamOld, WritingRefusesLongNamesAndSectionsOpenedForReading)
{
    WrittenStream written;
    // The length of a name is stored in one byte, so 255 is the longest that fits. The refusal
    // leaves the stream usable, as the next write shows.
    EXPECT_TRUE(ErrorOf([&] { written.stream->WriteInteger(QString(256, 'n'), 1, 0); })
                    .contains("255"));
    written.stream->WriteInteger(QString(255, 'n'), 1, 0);
    auto reopened = Reopened(written.Finish());
    EXPECT_EQ(reopened->ReadInteger(QString(255, 'n'), 0), 1);
    // A stream opened from existing bytes takes no new elements.
    EXPECT_THROW(reopened->WriteInteger("New", 1, 0), EPropertyStream);
}

TEST(PropertyStreamOld, CompletingReportsAFailedWriteWhereTheDestructorCannot)
{
    // A stream that takes no more bytes once full, like a full disk.
    class FullStream : public TMemoryStream
    {
    public:
        bool full = false;
        std::int64_t Write(const void *buffer, std::int64_t count) override
        {
            // Reports 0 bytes written and raises nothing, so it is up to the property stream to
            // notice the short write and turn it into EWriteError.
            return full ? 0 : TMemoryStream::Write(buffer, count);
        }
    };
    auto memory = std::make_shared<FullStream>();
    auto stream = CreatePropertyStreamFromIStream(memory, QString(), false);
    stream->WriteInteger("N", 1, 0);
    // Set only after the element was accepted, so the failure first shows when the stream is
    // completed.
    memory->full = true;
    EXPECT_THROW(stream->Complete(), EWriteError);
    stream.reset(); // completes again, and keeps the failure to itself
}

TEST(PropertyStreamOld, WritingGoesOnAfterASectionWasReadBack)
{
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    s.BeginSection("A");
    s.WriteInteger("N", 1, 0);
    s.CloseSection();
    // Reading back moves the position in the shared memory. The writes that follow have to
    // continue at the end, or "B" would overwrite the contents of "A".
    ASSERT_TRUE(s.OpenSection("A"));
    EXPECT_EQ(s.ReadInteger("N", 0), 1);
    s.CloseSection();
    s.WriteInteger("B", 2, 0);
    s.BeginSection("C");
    s.WriteInteger("N", 3, 0);
    s.CloseSection();
    auto reopened = Reopened(written.Finish());
    EXPECT_EQ(reopened->ReadInteger("B", 0), 2);
    ASSERT_TRUE(reopened->OpenSection("A"));
    EXPECT_EQ(reopened->ReadInteger("N", 0), 1);
    reopened->CloseSection();
    ASSERT_TRUE(reopened->OpenSection("C"));
    EXPECT_EQ(reopened->ReadInteger("N", 0), 3);
}

TEST(PropertyStreamOld, ClearStartsAfresh)
{
    WrittenStream written;
    written.stream->WriteInteger("N", 1, 0);
    written.stream->Clear();
    EXPECT_EQ(written.stream->ReadInteger("N", 0), 0);
    // Same size as a stream that never held an element: the header and the empty root.
    EXPECT_EQ(written.Finish().size(), 38);
}

TEST(PropertyStreamOld, OnlyDirectoriesOfMoreThan1000ElementsReportProgress)
{
    // The two counts lie on either side of the limit: 1000 elements report nothing, 1001 report
    // once.
    for (int count : {1000, 1001}) {
        WrittenStream written;
        written.stream->BeginSection("Big");
        for (int i = 0; i < count; ++i)
            written.stream->WriteInteger(QString::number(i), i + 1, 0);
        written.stream->CloseSection();
        auto reopened = Reopened(written.Finish());
        QStringList texts;
        // Installed after the bytes were reopened, so only the opening of "Big" is recorded.
        ProgressHooks().OnProgressBegin = [&](int, const QString &text, bool) { texts << text; };
        ASSERT_TRUE(reopened->OpenSection("Big"));
        // The global hook holds a reference to texts, so it is cleared before this pass ends.
        ProgressHooks().OnProgressBegin = nullptr;
        EXPECT_EQ(texts, count > 1000 ? QStringList{QStringLiteral("Чтение содержимого каталога...")}
                                      : QStringList());
        // Names start at 0 and values at 1, so "999" holds 1000 in both passes.
        EXPECT_EQ(reopened->ReadInteger("999", 0), 1000);
    }
}

TEST(PropertyStreamOld, TheFormRefusesDataWithoutItsHeaderAndWritesNothing)
{
    // At 64 bytes the data is longer than a header, so it is refused for its content and not for
    // its length.
    const QByteArray foreign(64, 'x');
    auto memory = std::make_shared<TMemoryStream>(foreign);
    EXPECT_EQ(ErrorOf([&] { TPropertyStreamOld(memory, QString()); }),
              QStringLiteral("Неизвестный формат данных в потоке"));
    EXPECT_EQ(memory->Bytes(), foreign);
    // The constructor raises on a null stream, whereas CreatePropertyStreamFromIStream returns a
    // null pointer for it.
    EXPECT_THROW(TPropertyStreamOld(nullptr, QString()), EAbort);
}

TEST(PropertyStreamOld, CanReadRecognisesTheHeaderFamilyAndKeepsThePosition)
{
    struct Case
    {
        const char *hex;
        bool known;
    };
    // In the third case only the first byte differs from the first case and the header is still
    // accepted; in the fourth it is the fourth byte, 88 in place of 77, and it is refused. The
    // last case has 15 bytes.
    const Case cases[] = {
        {"03c070770b17d711a13a0050bf5a903a", true},
        {"03c070770b17d711a13a0050bf5a903b", false},
        {"99c070770b17d711a13a0050bf5a903a", true}, // {777..99-170B-...}: the family
        {"03c070880b17d711a13a0050bf5a903a", false},
        {"7a4a2bf135096440a9ce271b4ccfb7be", true},
        {"817d80418c10694b9ac834908f075086", true},
        {"03c070770b17d711a13a0050bf5a90", false}, // shorter than 16 bytes
    };
    for (const Case &c : cases) {
        auto memory = std::make_shared<TMemoryStream>(Hex(c.hex));
        // CanRead looks at the start of the stream whatever the position: from 3 only 13 bytes
        // remain, too few for the 16-byte header, and the known cases still pass. The position is
        // put back afterwards.
        memory->SetPosition(3);
        EXPECT_EQ(TPropertyStreamOld::CanRead(memory, QString()), c.known) << c.hex;
        EXPECT_EQ(memory->Position(), 3);
    }
}
