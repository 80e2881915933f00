/*
 * Pins down the XML text a property stream produces and what it reads back, also from text that
 * was edited by hand or has another root. A test typically writes through WrittenStream, takes the
 * bytes from Finish and either compares them with Document or passes them to Reopened and reads
 * the values again. Test and stream share the memory, so the bytes outlive the stream. Values go
 * through the stream's current section, so each BeginSection or OpenSection shifts what later
 * calls refer to until the matching CloseSection.
 */
#include "library/core/streams/PropertyStreamXml.h"

#include "library/core/streams/PropertyStreamClasses.h"
#include "library/core/streams/XmlValueTexts.h"
#include "library/core/texts/NumberTexts.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/com/streams/StreamErrors.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/graphics/RasterGraphics.h"

#include <QFile>
#include <QRandomGenerator>
#include <gmock/gmock.h>
#include <bit>
#include <cmath>
#include <functional>

namespace {

// An XML property stream written on memory that the test keeps.
struct WrittenStream
{
    explicit WrittenStream(const QByteArray &bytes = QByteArray(), const QString &name = QString())
        : memory(std::make_shared<TMemoryStream>(bytes)),
          stream(std::make_unique<TPropertyStreamXML>(memory, name))
    {
    }

    // Ends the writing and gives the saved bytes. The stream pointer is null afterwards, so this
    // must be the last use of the stream.
    QByteArray Finish()
    {
        // Complete comes before the destructor because a failed save raises here, whereas the
        // destructor keeps such a failure to itself.
        stream->Complete();
        stream.reset();
        return memory->Bytes();
    }

    // Declared before the stream because members are initialized in this order and the stream's
    // initializer already uses the memory.
    std::shared_ptr<TMemoryStream> memory;
    std::unique_ptr<TPropertyStream> stream;
};

// Reads from a new stream, so that results come from the bytes and not from elements still held by
// the writer. The empty name stands for the default root, PropertyStream.
std::unique_ptr<TPropertyStream> Reopened(const QByteArray &bytes)
{
    return std::make_unique<TPropertyStreamXML>(std::make_shared<TMemoryStream>(bytes), QString());
}

// The elements are inserted as they are: expected output must bring its own two-space indentation
// and line ends, while input may leave the indentation out.
QByteArray Document(const QByteArray &elements)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<PropertyStream Version=\"1.0\" Vendor=\"Corvanith\">\n" +
           elements + "</PropertyStream>\n";
}

// Gives the message of a raised Exception, or "(none)" when nothing was raised, so comparing with
// an expected message also fails if the action succeeds.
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

TEST(PropertyStreamXml, ValuesAreIndentedElementsOfTheRootWithTheirAttributesInOrder)
{
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    s.WriteInteger("1st", 5, 0);
    s.BeginSection("Section");
    s.WriteBoolean("Flag", true, false);
    s.WriteIdPointXYZM("Id", 7, 1, 2, 3, 4);
    // A zero coordinate gets no attribute: x = 0 and y = 2 leave just Y="2".
    s.WritePointXY("Y", 0, 2);
    s.CloseSection();
    s.WriteRect("Empty", EmptyIntegerRect);
    // The braces give left, top, right, bottom, but the attributes come as Right, Top, Bottom.
    // Left is 0 and therefore absent.
    s.WriteRect("Rect", TRect{0, 2, 3, 4});
    s.WriteFloat("NaN", std::nan(""));
    // With a default of 0 a NaN yields no element at all, while the plain WriteFloat above stores
    // it as NAN.
    s.WriteFloatDef("NaNDef", std::nan(""), 0);
    s.WriteGUID("Guid", GUIDLiteral("{0496aa93-934e-4353-8516-c0667feff6e9}"));
    EXPECT_EQ(written.Finish(),
              Document("  <A1st Value=\"5\"/>\n"
                       "  <Section>\n"
                       "    <Flag Value=\"True\"/>\n"
                       "    <Id Id=\"7\" X=\"1\" Y=\"2\" Z=\"3\" M=\"4\"/>\n"
                       "    <Y Y=\"2\"/>\n"
                       "  </Section>\n"
                       "  <Empty Empty=\"True\"/>\n"
                       "  <Rect Right=\"3\" Top=\"2\" Bottom=\"4\"/>\n"
                       "  <NaN Value=\"NAN\"/>\n"
                       "  <Guid Value=\"{0496AA93-934E-4353-8516-C0667FEFF6E9}\"/>\n"));
}

TEST(PropertyStreamXml, NamesBeginningWithADigitAreStoredWithAPrefixAndOthersMustBeXmlNames)
{
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    s.WriteInteger("1st", 5, 0);
    // Reading takes the name as the caller wrote it: "1st" is turned into the stored "A1st" for
    // lookups too, here even before anything is saved.
    EXPECT_EQ(s.ReadInteger("1st", 0), 5);
    EXPECT_TRUE(s.ValueExists("1st"));
    // A mere beginning of the stored name "A1st" must not match.
    EXPECT_FALSE(s.ValueExists("A1s"));
    std::uint8_t kind = 0;
    QString name;
    // Enumeration shows the stored name, prefix included, so it differs from the name that was
    // passed for writing.
    ASSERT_TRUE(s.GetElementInfo(0, kind, name));
    EXPECT_EQ(name, "A1st");
    EXPECT_EQ(kind, pkAny);
    // The colon is refused as well, although XML itself allows it in names for namespaces.
    for (const char *invalid : {"a b", "a,b", "", "-x", "a:b", "<x>"})
        EXPECT_EQ(ErrorOf([&] { s.WriteInteger(invalid, 1, 0); }),
                  QStringLiteral("Недопустимое имя элемента XML \"%1\"").arg(invalid));
    s.WriteInteger("Дорога_1.x-y", 2, 0);
    // The six refused names left no element behind; the count covers "1st" and the Cyrillic name.
    EXPECT_EQ(s.GetCount(), 2);
    EXPECT_EQ(Reopened(written.Finish())->ReadInteger("Дорога_1.x-y", 0), 2);
    // The name of the root obeys the same kind of rule, and it is checked as early as the
    // constructor.
    EXPECT_THROW(WrittenStream(QByteArray(), "my stream"), EPropertyStream);
}

TEST(PropertyStreamXml, BuffersUpTo16BytesAreHexadecimalAndLongerOnesCompressed)
{
    // The two lengths sit on both sides of the limit: 16 bytes become 32 hexadecimal digits
    // without a Size, 17 bytes are compressed and need Size to tell their original length.
    const QByteArray sixteen("0123456789abcdef");
    const QByteArray seventeen = sixteen + "g";
    WrittenStream written;
    written.stream->WriteBuffer("Sixteen", sixteen.constData(), 16);
    written.stream->WriteBuffer("Seventeen", seventeen.constData(), 17);
    written.stream->WriteBuffer("None", "", 0);
    const QByteArray text = written.Finish();
    EXPECT_THAT(text.toStdString(),
                testing::HasSubstr("<Sixteen Data=\"" + sixteen.toHex().toUpper().toStdString() +
                                   "\"/>"));
    // Only the start of the compressed text is compared. Hexadecimal would begin with 3 here, as
    // the first byte '0' is 30.
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("<Seventeen Size=\"17\" Data=\"a"));
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("<None Data=\"\"/>"));
    auto reopened = Reopened(text);
    char read[17] = {};
    EXPECT_TRUE(reopened->ReadBuffer("Sixteen", read, 16));
    EXPECT_EQ(QByteArray(read, 16), sixteen);
    EXPECT_TRUE(reopened->ReadBuffer("Seventeen", read, 17));
    EXPECT_EQ(QByteArray(read, 17), seventeen);
    // The requested size must equal the stored one; asking for 16 of 17 bytes does not give the
    // first 16.
    EXPECT_FALSE(reopened->ReadBuffer("Seventeen", read, 16)) << "the sizes differ";
    EXPECT_TRUE(reopened->ReadBuffer("None", read, 0));
    // The size counts the decoded bytes, so it is 16 here and not the 32 digits of the text.
    EXPECT_EQ(reopened->GetValueSize("Sixteen"), 16);
    EXPECT_EQ(reopened->GetValueSize("Seventeen"), 17);
}

TEST(PropertyStreamXml, HandEditedValuesReadAsFarAsTheyAreValid)
{
    QFile file(FIXTURES_DIR "/corpus/property-stream-xml/hand-edited.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto s = Reopened(file.readAll());
    EXPECT_TRUE(s->ReadBoolean("Flag", false)) << "a number other than 0 is true";
    EXPECT_TRUE(s->ReadBoolean("Word", false));
    EXPECT_EQ(s->ReadInteger("Count", -1), -1) << "no integer with a blank";
    char bytes[2] = {'x', 'y'};
    EXPECT_TRUE(s->ReadBuffer("Hex", bytes, 2));
    EXPECT_EQ(QByteArray(bytes, 2), QByteArray::fromHex("0a0b"));
    // The read above has overwritten this byte with 0a, so it gets a known value again before the
    // failing read is checked.
    bytes[0] = 'x';
    EXPECT_FALSE(s->ReadBuffer("BadHex", bytes, 1));
    EXPECT_EQ(bytes[0], 'x') << "the buffer is untouched";
    // Starting from 9 makes a 0 in the results prove that the call assigned it.
    double x = 9, y = 9;
    EXPECT_TRUE(s->ReadPointXY("Point", x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1.5, 0.0));
    // A missing point sets both coordinates to 0 although the call returns false, unlike a failed
    // buffer read, which leaves the buffer alone.
    EXPECT_FALSE(s->ReadPointXY("Missing", x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0.0, 0.0));
    EXPECT_EQ(s->ReadInteger("1st", 0), 7);
    // For a value that is no buffer the size merely tells presence: 1 if the element exists, 0 if
    // it does not.
    EXPECT_EQ(s->GetValueSize("Flag"), 1);
    EXPECT_EQ(s->GetValueSize("Missing"), 0);
    EXPECT_EQ(s->GetCount(), 8) << "comments are no elements";
    ASSERT_TRUE(s->OpenSection("Section"));
    EXPECT_EQ(s->ReadString("Inner", ""), "x");
    EXPECT_EQ(s->ReadString("Missing", "d"), "d");
}

TEST(PropertyStreamXml, NumbersKeepTheirShortTextAndReadBackBitForBit)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // Both exponent spellings, E+308 and e-20, are stored, so reading has to accept either.
    // 123456789012345678 lies where neighbouring doubles are 16 apart and is held as
    // 123456789012345680, which is why the text ends in 80. 5e-324 is the smallest positive
    // double.
    const Case cases[] = {
        {2.5, "2.5"},
        {0.1, "0.1"},
        {-3.5e-9, "-0.0000000035"},
        {1.7e308, "1.7E+308"},
        {1e-20, "1e-20"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789012345678.0, "123456789012345680"},
        {5e-324, "5e-324"},
        {-0.0, "-0"},
    };
    // Compares representations instead of values, since == takes -0.0 and 0.0 for equal and would
    // miss a lost sign.
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    WrittenStream written;
    const auto sectionOf = [&](const Case &c) {
        // The subtraction gives the index of the case in the array, so c must refer to the array
        // element itself. Loops that copied the cases would break it.
        return QStringLiteral("Case%1").arg(&c - cases);
    };
    for (const Case &c : cases) {
        written.stream->BeginSection(sectionOf(c));
        written.stream->WriteFloat("Float", c.value);
        written.stream->WriteIdPointXYZM("Point", 1, c.value, c.value, c.value, c.value);
        written.stream->CloseSection();
    }
    const QByteArray bytes = written.Finish();
    auto s = Reopened(bytes);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(bytes.contains(QByteArray("<Float Value=\"") + c.text + "\"/>"));
        ASSERT_TRUE(s->OpenSection(sectionOf(c)));
        // The default 7 is none of the case values, so an element that was not found shows up as a
        // difference.
        EXPECT_EQ(bits(s->ReadFloat("Float", 7)), bits(c.value));
        std::int32_t id = 0;
        double x = 7, y = 7, z = 7, m = 7;
        EXPECT_TRUE(s->ReadIdPointXYZM("Point", id, x, y, z, m));
        // The comparison is also true for -0.0: its attributes are missing, the coordinates read
        // back as +0.0, and only the Float element keeps the sign.
        const double kept = c.value == 0 ? 0.0 : c.value; // a zero coordinate is left out
        for (double coordinate : {x, y, z, m})
            EXPECT_EQ(bits(coordinate), bits(kept));
        s->CloseSection();
    }
}

TEST(PropertyStreamXml, ANumberIsWrittenAsFloatToTextPointWritesItWheneverThatReadsBack)
{
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    std::vector<double> values = {0, 1, -1, 0.5, 1e15, 999999999999999, 1e-15, 123.456};
    // The fixed seed makes each run test the same values, so a failure can be repeated.
    QRandomGenerator random(61);
    for (int i = 0; i < 20000; ++i) {
        // Gives whole numbers from -1000000 to 999999, divided next by a power of ten from 0 to
        // 15. A draw of 1123456 becomes 123456, and with exponent 3 the value is 123.456.
        const double decimal = double(random.bounded(2000000)) - 1000000;
        values.push_back(decimal / std::pow(10.0, random.bounded(16)));
        values.push_back(i * 0.25);
        // Random bit patterns reach very large and very small exponents that the decimals above
        // never have. Some are NaN or infinite, and the loop below skips those.
        values.push_back(std::bit_cast<double>(random.generate64()));
    }
    for (double value : values) {
        if (!std::isfinite(value))
            continue;
        const QString text = FloatToXmlText(value);
        const QString reference = FloatToTextPoint(value);
        const auto read = XmlTextToFloat(reference);
        // If the usual text restores the same bits, the XML text must equal it. Otherwise the XML
        // text may differ but has to restore the bits itself.
        if (read && bits(*read) == bits(value))
            EXPECT_EQ(text, reference) << value;
        else
            EXPECT_EQ(bits(XmlTextToFloat(text).value_or(0)), bits(value)) << value;
    }
}

TEST(PropertyStreamXml, AStoredSizeIsNeverAllocatedOnTrust)
{
    auto s = Reopened(Document("<Image Size=\"2000000000\" Data=\"ab\"/>\n"
                               "<Buffer Size=\"40\" Data=\"ab\"/>\n"));
    TBitmap bitmap;
    EXPECT_FALSE(s->ReadGraphic("Image", &bitmap));
    // The buffer is as large as the stored Size, so the refusal comes from the data, which cannot
    // yield 40 bytes, and not from differing sizes.
    char buffer[40] = {};
    EXPECT_FALSE(s->ReadBuffer("Buffer", buffer, 40));
    // The size is reported as stored, without comparing it with the data. A caller must not take
    // it as proof that so many bytes exist.
    EXPECT_EQ(s->GetValueSize("Image"), 2000000000);
}

TEST(PropertyStreamXml, GraphicsKeepTheirClassSizeAndCompressedBytes)
{
    TBitmap bitmap;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    bitmap.SetImage(image);
    TBitmap empty;
    WrittenStream written;
    written.stream->WriteGraphic("Image", &bitmap);
    written.stream->WriteGraphic("Empty", &empty);
    written.stream->WriteGraphic("Null", nullptr);
    const QByteArray text = written.Finish();
    EXPECT_THAT(text.toStdString(), testing::HasSubstr("<Image ImageClass=\"Bitmap\" Size=\""));
    auto reopened = Reopened(text);
    // Neither the empty bitmap nor the null graphic leaves an element, so just Image is counted.
    EXPECT_EQ(reopened->GetCount(), 1);
    TBitmap read;
    EXPECT_TRUE(reopened->ReadGraphic("Image", &read));
    // This is the last pixel of the 3 by 2 image, so the data arrived up to its end.
    EXPECT_EQ(read.Image().pixelColor(2, 1), QColor(Qt::red));
}

TEST(PropertyStreamXml, ClosingTheRootReachesTheDocumentLevelAndThenNothing)
{
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    s.WriteInteger("N", 1, 0);
    // Moves from the root up to the document level, where the root is the one element that can be
    // opened again.
    EXPECT_TRUE(s.CloseSection());
    EXPECT_EQ(ErrorOf([&] { s.WriteInteger("M", 1, 0); }),
              QStringLiteral("Недопустимый режим работы с PropertyStream"))
        << "a second top-level element would make the document unreadable";
    EXPECT_TRUE(s.OpenSection("PropertyStream"));
    EXPECT_EQ(s.ReadInteger("N", 0), 1);
    EXPECT_TRUE(s.CloseSection());
    // Leaving the document level returns false and leaves no current element. Further calls keep
    // returning false, and a read then raises EAbort.
    EXPECT_FALSE(s.CloseSection());
    EXPECT_FALSE(s.CloseSection());
    EXPECT_THROW(s.ReadInteger("N", 0), EAbort);
    // Reset makes the root current again, even from the state without a current element.
    s.Reset();
    EXPECT_EQ(s.ReadInteger("N", 0), 1);
}

TEST(PropertyStreamXml, TheFirstElementOfANameIsFoundAlsoInALoadedDocument)
{
    QByteArray elements;
    for (int i = 0; i < 40; ++i)
        elements += "  <N Value=\"" + QByteArray::number(i) + "\"/>\n  <S/>\n";
    auto s = Reopened(Document(elements));
    EXPECT_EQ(s->ReadInteger("N", -1), 0);
    EXPECT_EQ(s->GetCount(), 80);
    ASSERT_TRUE(s->OpenSection("S"));
    EXPECT_EQ(s->GetCount(), 0);
}

TEST(PropertyStreamXml, TheIndexFollowsElementsAddedAfterTheFirstLookup)
{
    WrittenStream written;
    TPropertyStream &s = *written.stream;
    // A lookup before the first write must not fix the answer "not found"; the elements added
    // below have to be found afterwards.
    EXPECT_EQ(s.ReadInteger("N", 0), 0);
    s.WriteInteger("N", 1, 0);
    s.WriteInteger("N", 2, 0);
    EXPECT_EQ(s.ReadInteger("N", 0), 1) << "the first element of a name is found";
    EXPECT_TRUE(s.ValueExists("N"));
    EXPECT_EQ(s.GetCount(), 2);
    s.BeginSection("S");
    s.CloseSection();
    EXPECT_TRUE(s.OpenSection("S"));
}

TEST(PropertyStreamXml, NothingWrittenLeavesTheStreamUntouched)
{
    const QByteArray foreign("not a document at all");
    // The last document has no indentation, so a save that merely wrote the same elements again
    // would change its bytes and be noticed.
    for (const QByteArray &bytes : {QByteArray(), foreign, Document("<N Value=\"1\"/>\n")}) {
        WrittenStream written(bytes);
        written.stream->ReadInteger("N", 0);
        EXPECT_EQ(written.Finish(), bytes);
    }
}

TEST(PropertyStreamXml, ARootOfAnotherNameStartsANewDocumentThatReplacesTheOldContent)
{
    // The 200 blanks make the old text longer than the new one, so a save that did not shorten the
    // stream would leave its tail behind.
    const QByteArray other = "<?xml version=\"1.0\"?>\n<Composition Version=\"1.0\">" +
                             QByteArray(200, ' ') + "</Composition>\n";
    WrittenStream written(other);
    EXPECT_EQ(written.stream->GetCount(), 0);
    written.stream->WriteInteger("N", 1, 0);
    EXPECT_EQ(written.Finish(), Document("  <N Value=\"1\"/>\n")) << "the longer old text is cut";

    WrittenStream named(other, "Composition");
    EXPECT_EQ(named.stream->GetName(), "Composition");
    auto memory = std::make_shared<TMemoryStream>(other);
    memory->SetPosition(3);
    EXPECT_FALSE(TPropertyStreamXML::CanRead(memory, QString()));
    memory->SetPosition(0);
    EXPECT_TRUE(TPropertyStreamXML::CanRead(memory, "Composition"));
    // The probe leaves the position where it was, so the same stream can be opened afterwards.
    EXPECT_EQ(memory->Position(), 0);
}

TEST(PropertyStreamXml, ASaveThatFailsRaisesFromCompleteAndClearIsRefused)
{
    class FullStream : public TMemoryStream
    {
    public:
        // Reports that no byte was written, which the save has to treat as a failure.
        std::int64_t Write(const void *, std::int64_t) override { return 0; }
    };
    auto stream = std::make_unique<TPropertyStreamXML>(std::make_shared<FullStream>(), QString());
    EXPECT_THROW(stream->Clear(), EPropertyStream);
    stream->WriteInteger("N", 1, 0);
    EXPECT_THROW(stream->Complete(), EWriteError);
    stream.reset(); // saves again, and keeps the failure to itself
    EXPECT_EQ(ErrorOf([] { TPropertyStreamXML(nullptr, QString()); }),
              QStringLiteral("Поток не должен быть пустым"));
}
