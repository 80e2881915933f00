// The three storage forms side by side: every kind of value is written in each form, read back
// from the writing object and again after reopening its bytes through the factory. Where the
// forms differ by design, the row says so in its three expected outcomes.
#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/PropertyStreamBinary.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/PropertyStreamOld.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/graphics/RasterGraphics.h"

#include <gmock/gmock.h>
#include <cmath>
#include <functional>

namespace {

// The values index Row::expected, so their order has to match the order of the three outcomes in
// each row.
enum FormColumn { Old, Binary, Xml };

// One parameter of the suite. The class is held as a function to call, so it is fetched when the
// test runs and not while the static objects are being initialised.
struct Form
{
    const char *name; // as the test name shows it
    FormColumn column;
    const TPropertyStreamClass &(*formClass)();
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Form &form, std::ostream *out)
{
    *out << form.name;
}

const Form Forms[] = {
    {"Old", Old, &TPropertyStreamOld::Class},
    {"Binary", Binary, &TPropertyStreamBinary::Class},
    {"XML", Xml, &TPropertyStreamXML::Class},
};

using Write = std::function<void(TPropertyStream &)>;
using Read = std::function<QString(TPropertyStream &)>;

// One case: what is written, what is read back as text, and the outcome in each form
// ("text|number of elements stored", after "error: <message> " when writing raised).
struct Row
{
    const char *name;
    Write write;
    Read read;
    // Indexed by FormColumn: Old, Binary, XML.
    QString expected[3];
};

// Fifteen significant digits keep 1.0000000000001, which has fourteen, distinct from 1, and still
// print 2.5 without a rounding tail. NaN comes out as "nan".
QString Number(double value)
{
    return QString::number(value, 'g', 15);
}

QString Joined(std::initializer_list<double> values)
{
    QStringList texts;
    for (const double value : values)
        texts << Number(value);
    return texts.join(u' ');
}

QString Flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// NaN equals nothing, itself included, so comparing with a default needs its own rows. Old and
// Binary store it and read back "nan". XML stores nothing for WriteFloatDef, and for WriteFloat it
// stores an element that reads back as the default 7.
const double NaN = std::nan("");
const char Bytes[] = "abcdef";

// For rows on which the forms agree: the one outcome is copied into all three columns.
Row All(const char *name, Write write, Read read, const QString &outcome)
{
    return {name, std::move(write), std::move(read), {outcome, outcome, outcome}};
}

// Builds the table anew for each test. Nearly every row uses the element name "V", which works
// because WriteRows gives each row a section of its own. The defaults passed to the readers mostly
// differ from the value written, so a value that was not stored or not accepted shows up in the
// text.
std::vector<Row> Rows()
{
    const TGUID guid = GUIDLiteral("{0496AA93-934E-4353-8516-C0667FEFF6E9}");
    // The default -1 marks a refusal. Old refuses a float here, while Binary converts it and
    // rounds halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. XML gives -1 for both.
    const auto readInteger = [](TPropertyStream &s) { return Number(s.ReadInteger("V", -1)); };
    // The default 7 marks a value that is absent or not accepted: an integer 5 read this way gives
    // 7 in Old but 5 in Binary and XML.
    const auto readFloat = [](TPropertyStream &s) { return Number(s.ReadFloat("V", 7)); };
    const auto readBuffer = [](int size) {
        return [size](TPropertyStream &s) {
            // Zero-filled and longer than the largest size asked for, 6, so the text always ends
            // in a zero byte. A refused read leaves it empty, which gives "false " with nothing
            // after it.
            char read[8] = {};
            const bool found = s.ReadBuffer("V", read, size);
            return Flag(found) + " " + QString::fromLatin1(read);
        };
    };
    const auto readPointXY = [](TPropertyStream &s) {
        // The 9s reveal whether a failed read touched the outputs. Old and Binary leave them for a
        // point of another kind, "false 9 9", while XML clears them for a zero point it did not
        // store, "false 0 0".
        double x = 9, y = 9;
        const bool found = s.ReadPointXY("V", x, y);
        return Flag(found) + " " + Joined({x, y});
    };
    const auto readRect = [](TPropertyStream &s) {
        // ReadRect reports no success, so the 9s are the only sign of an untouched result. The
        // zero rectangle comes back as zeros even in XML, where nothing was stored for it.
        TRect r{9, 9, 9, 9};
        s.ReadRect("V", r);
        return Joined({double(r.Left), double(r.Top), double(r.Right), double(r.Bottom)});
    };
    const auto readModelRect = [](TPropertyStream &s) {
        TModelRect r{9, 9, 9, 9};
        s.ReadModelRect("V", r);
        return Joined({r.Left, r.Top, r.Right, r.Bottom});
    };
    const auto readThree = [](TPropertyStream &s) {
        TThreePoints p;
        s.ReadThreePoints("V", p);
        return Joined({double(p.X0), double(p.Y0), double(p.X1), double(p.Y1), double(p.X2),
                       double(p.Y2)});
    };
    const auto readThreeModel = [](TPropertyStream &s) {
        TThreeModelPoints p;
        s.ReadThreeModelPoints("V", p);
        return Joined({p.X0, p.Y0, p.X1, p.Y1, p.X2, p.Y2});
    };
    // An empty rectangle is inverted, with left and top at the largest value and right and bottom
    // at the smallest used, and unlike a zero rectangle it is stored in XML too.
    const QString emptyRect = "2147483647 2147483647 -2147483647 -2147483647|1";
    // The number after the bar shows whether the writer stored the element or left it out as equal
    // to its default. Old and Binary keep raw 32-bit halves: 0x100000005 read as an integer gives
    // its low half 5, and -1 read as int64 gives 4294967295. XML gives the default -1 for the
    // first and keeps the sign of the second. Old and Binary also treat 1.0000000000001 as equal
    // to the default 1 and store nothing, while XML stores it.
    return {
        All("integer", [](TPropertyStream &s) { s.WriteInteger("V", -7, 3); }, readInteger,
            "-7|1"),
        All("integer equal to its default", [](TPropertyStream &s) { s.WriteInteger("V", 3, 3); },
            readInteger, "-1|0"),
        All("int64", [](TPropertyStream &s) { s.WriteInt64("V", 1LL << 40, 3); },
            [](TPropertyStream &s) { return QString::number(s.ReadInt64("V", 3)); },
            "1099511627776|1"),
        {"int64 read as integer", [](TPropertyStream &s) { s.WriteInt64("V", 0x100000005LL, 0); },
         readInteger, {"5|1", "5|1", "-1|1"}},
        {"integer read as int64", [](TPropertyStream &s) { s.WriteInteger("V", -1, 0); },
         [](TPropertyStream &s) { return QString::number(s.ReadInt64("V", 0)); },
         {"4294967295|1", "4294967295|1", "-1|1"}},
        All("boolean", [](TPropertyStream &s) { s.WriteBoolean("V", true, false); },
            [](TPropertyStream &s) { return Flag(s.ReadBoolean("V", false)); }, "true|1"),
        All("string", [](TPropertyStream &s) { s.WriteString("V", "Дорога", "x"); },
            [](TPropertyStream &s) { return s.ReadString("V", "x"); }, "Дорога|1"),
        All("string equal to its default", [](TPropertyStream &s) { s.WriteString("V", "x", "x"); },
            [](TPropertyStream &s) { return s.ReadString("V", "d"); }, "d|0"),
        All("wide string", [](TPropertyStream &s) { s.WriteWideString("V", "ω€", ""); },
            [](TPropertyStream &s) { return s.ReadWideString("V", ""); }, "ω€|1"),
        {"string read as wide string", [](TPropertyStream &s) { s.WriteString("V", "abc", ""); },
         [](TPropertyStream &s) { return s.ReadWideString("V", "d"); },
         {"abc|1", "d|1", "abc|1"}},
        {"wide string read as string",
         [](TPropertyStream &s) { s.WriteWideString("V", "abc", ""); },
         [](TPropertyStream &s) { return s.ReadString("V", "d"); }, {"d|1", "d|1", "abc|1"}},
        All("float with default", [](TPropertyStream &s) { s.WriteFloatDef("V", 2.5, 1); },
            [](TPropertyStream &s) { return Number(s.ReadFloatDef("V", 1)); }, "2.5|1"),
        {"float with default, near it",
         [](TPropertyStream &s) { s.WriteFloatDef("V", 1.0000000000001, 1); },
         [](TPropertyStream &s) { return Number(s.ReadFloatDef("V", 1)); },
         {"1|0", "1|0", "1.0000000000001|1"}},
        {"float with default, NaN", [](TPropertyStream &s) { s.WriteFloatDef("V", NaN, 0); },
         [](TPropertyStream &s) { return Number(s.ReadFloatDef("V", 7)); },
         {"nan|1", "nan|1", "7|0"}},
        {"float 2.5 read as integer", [](TPropertyStream &s) { s.WriteFloat("V", 2.5); },
         readInteger, {"-1|1", "2|1", "-1|1"}},
        {"float 3.5 read as integer", [](TPropertyStream &s) { s.WriteFloat("V", 3.5); },
         readInteger, {"-1|1", "4|1", "-1|1"}},
        All("float NaN read as integer", [](TPropertyStream &s) { s.WriteFloat("V", NaN); },
            readInteger, "-1|1"),
        {"float NaN", [](TPropertyStream &s) { s.WriteFloat("V", NaN); }, readFloat,
         {"nan|1", "nan|1", "7|1"}},
        {"integer read as float", [](TPropertyStream &s) { s.WriteInteger("V", 5, 0); },
         readFloat, {"7|1", "5|1", "5|1"}},
        {"float read as float with default", [](TPropertyStream &s) { s.WriteFloat("V", 1.5); },
         [](TPropertyStream &s) { return Number(s.ReadFloatDef("V", 0)); },
         {"0|1", "0|1", "1.5|1"}},
        All("guid", [guid](TPropertyStream &s) { s.WriteGUID("V", guid); },
            [](TPropertyStream &s) {
                TGUID read;
                const bool found = s.ReadGUID("V", read);
                return Flag(found) + " " + GUIDToString(read);
            },
            "true {0496AA93-934E-4353-8516-C0667FEFF6E9}|1"),
        All("null guid", [](TPropertyStream &s) { s.WriteGUID("V", TGUID{}); },
            [](TPropertyStream &s) {
                TGUID read;
                // A null GUID is not written at all, so the read reports false and the section
                // stays empty.
                return Flag(s.ReadGUID("V", read));
            },
            "false|0"),
        All("property float", [](TPropertyStream &s) { WritePropertyFloat(s, "V", -0.5, 4); },
            readFloat, "-0.5|1"),
        All("property float equal to its default",
            [](TPropertyStream &s) { WritePropertyFloat(s, "V", 4.0000000000001, 4); }, readFloat,
            "7|0"),
        All("property byte", [](TPropertyStream &s) { WritePropertyByte(s, "V", 200, 1); },
            [](TPropertyStream &s) { return Number(ReadPropertyByte(s, "V", 1)); }, "200|1"),
        All("property strings",
            [](TPropertyStream &s) {
                // The empty string in the middle has to keep its place, which the joined text
                // shows as "a//c".
                const QStringList list{"a", "", "c"};
                WritePropertyStrings(s, "V", &list);
            },
            [](TPropertyStream &s) {
                // Earlier content has to be replaced and not appended to, or "old" would appear in
                // the result.
                QStringList list{"old"};
                const bool found = ReadPropertyStrings(s, "V", &list);
                return Flag(found) + " " + list.join(u'/');
            },
            "true a//c|1"),
        All("no property strings",
            [](TPropertyStream &s) { WritePropertyStrings(s, "V", nullptr); },
            [](TPropertyStream &s) {
                // Here the read fails but still empties the list: the expected text is "false "
                // without "old".
                QStringList list{"old"};
                const bool found = ReadPropertyStrings(s, "V", &list);
                return Flag(found) + " " + list.join(u'/');
            },
            "false |0"),
        All("buffer", [](TPropertyStream &s) { s.WriteBuffer("V", Bytes, 6); }, readBuffer(6),
            "true abcdef|1"),
        {"buffer read with another size", [](TPropertyStream &s) { s.WriteBuffer("V", Bytes, 6); },
         readBuffer(4), {"true abcd|1", "false |1", "false |1"}},
        {"empty buffer", [](TPropertyStream &s) { s.WriteBuffer("V", Bytes, 0); }, readBuffer(0),
         {"true |1", "false |0", "true |1"}},
        All("point", [](TPropertyStream &s) { s.WritePointXY("V", 0, 2); }, readPointXY,
            "true 0 2|1"),
        {"zero point", [](TPropertyStream &s) { s.WritePointXY("V", 0, 0); }, readPointXY,
         {"true 0 0|1", "true 0 0|1", "false 0 0|0"}},
        {"point of another kind", [](TPropertyStream &s) { s.WritePointXYZ("V", 1, 2, 3); },
         readPointXY, {"false 9 9|1", "false 9 9|1", "true 1 2|1"}},
        All("point XYZM", [](TPropertyStream &s) { s.WritePointXYZM("V", 1, 2, 3, 4); },
            [](TPropertyStream &s) {
                double x = 0, y = 0, z = 0, m = 0;
                const bool found = s.ReadPointXYZM("V", x, y, z, m);
                return Flag(found) + " " + Joined({x, y, z, m});
            },
            "true 1 2 3 4|1"),
        All("identified point",
            [](TPropertyStream &s) { s.WriteIdPointXYZM("V", 7, 1, 2, 3, 4); },
            [](TPropertyStream &s) {
                std::int32_t id = 0;
                double x = 0, y = 0, z = 0, m = 0;
                const bool found = s.ReadIdPointXYZM("V", id, x, y, z, m);
                return Flag(found) + " " + Joined({double(id), x, y, z, m});
            },
            "true 7 1 2 3 4|1"),
        All("integer point", [](TPropertyStream &s) { s.WritePoint("V", -1, 5); },
            [](TPropertyStream &s) {
                std::int32_t x = 0, y = 0;
                const bool found = s.ReadPoint("V", x, y);
                return Flag(found) + " " + Joined({double(x), double(y)});
            },
            "true -1 5|1"),
        All("rectangle", [](TPropertyStream &s) { s.WriteRect("V", TRect{1, 2, 3, 4}); },
            readRect, "1 2 3 4|1"),
        {"zero rectangle", [](TPropertyStream &s) { s.WriteRect("V", TRect{}); }, readRect,
         {"0 0 0 0|1", "0 0 0 0|1", "0 0 0 0|0"}},
        All("empty rectangle", [](TPropertyStream &s) { s.WriteRect("V", EmptyIntegerRect); },
            readRect, emptyRect),
        All("model rectangle",
            [](TPropertyStream &s) { s.WriteModelRect("V", TModelRect{1.5, 4, 3, -2}); },
            readModelRect, "1.5 4 3 -2|1"),
        All("empty model rectangle",
            [](TPropertyStream &s) { s.WriteModelRect("V", EmptyDoubleRect); }, readModelRect,
            "1.7e+308 -1.7e+308 -1.7e+308 1.7e+308|1"),
        All("three points",
            [](TPropertyStream &s) { s.WriteThreePoints("V", TThreePoints{1, 2, 3, 4, 5, 6}); },
            readThree, "1 2 3 4 5 6|1"),
        All("empty three points",
            [](TPropertyStream &s) { s.WriteThreePoints("V", EmptyThreePoints); }, readThree,
            "-2147483647 -2147483647 -2147483647 2147483647 2147483647 2147483647|1"),
        All("three model points",
            [](TPropertyStream &s) {
                s.WriteThreeModelPoints("V", TThreeModelPoints{1, 2, 3, 4, 5, 6.5});
            },
            readThreeModel, "1 2 3 4 5 6.5|1"),
        All("graphic",
            [](TPropertyStream &s) {
                // The bitmap is 3 by 2 pixels and the pixel checked afterwards, (2, 1), is its
                // last one, so an image cut short would not pass.
                TBitmap bitmap;
                QImage image(3, 2, QImage::Format_RGB32);
                image.fill(Qt::red);
                bitmap.SetImage(image);
                s.WriteGraphic("V", &bitmap);
            },
            [](TPropertyStream &s) {
                TBitmap read;
                const bool found = s.ReadGraphic("V", &read);
                return Flag(found) + " " + read.Image().pixelColor(2, 1).name();
            },
            "true #ff0000|1"),
        {"name beginning with a digit", [](TPropertyStream &s) { s.WriteInteger("1st", 5, 0); },
         [](TPropertyStream &s) {
             std::uint8_t kind = 0;
             QString name;
             // Index 0 is the row's only element. XML element names cannot begin with a digit, so
             // that form lists the element as "A1st" with kind 255, while Old and Binary list
             // "1st" with kind 5. Reading and ValueExists accept the original name in all three.
             s.GetElementInfo(0, kind, name);
             return Number(s.ReadInteger("1st", 0)) + " " + name + " " + Number(kind) + " " +
                    Flag(s.ValueExists("1st"));
         },
         {"5 1st 5 true|1", "5 1st 5 true|1", "5 A1st 255 true|1"}},
        {"name holding a comma and a blank",
         [](TPropertyStream &s) { s.WriteInteger("a, b", 5, 0); },
         [](TPropertyStream &s) { return Number(s.ReadInteger("a, b", 0)); },
         {"5|1", "5|1", "error: Недопустимое имя элемента XML \"a, b\" 0|0"}},
    };
}

// The XML form as registered, counting how often it is asked to recognise a stream.
int xmlAsked = 0;
// Keeps the ClassName of the real XML class, since the test compares detected classes by name:
// this object has an address of its own.
const TPropertyStreamClass CountedXmlClass{
    QStringLiteral("TPropertyStreamXML"),
    [](const IStream &stream, const QString &name) {
        ++xmlAsked;
        return TPropertyStreamXML::CanRead(stream, name);
    },
    [](const IStream &stream, const QString &name) -> std::unique_ptr<TPropertyStream> {
        return std::make_unique<TPropertyStreamXML>(stream, name);
    }};

// The leading letters make the name valid as an XML element name, which a bare number would not
// be.
QString SectionName(std::size_t row)
{
    return QStringLiteral("Row") + QString::number(row);
}

// Writes each row into its own section, two levels deep, so that leaving a nested section is
// exercised as well. CheckRows opens the same sections by the same names and order.
void WriteRows(TPropertyStream &stream, const std::vector<Row> &rows,
               std::vector<QString> &errors)
{
    stream.BeginSection("Outer");
    stream.BeginSection("Inner");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        stream.BeginSection(SectionName(i));
        // The error is caught inside the row's section, so CloseSection still runs and the rows
        // that follow stay at the right level. Only EPropertyStream is expected; another exception
        // ends the test.
        try {
            rows[i].write(stream);
        } catch (const EPropertyStream &error) {
            // The trailing blank separates the message from the value in the outcome. For the name
            // "a, b" in XML this gives the error text, then the default 0 and a count of 0.
            errors[i] = "error: " + error.Message() + " ";
        }
        stream.CloseSection();
    }
    stream.CloseSection();
    stream.CloseSection();
}

// Serves both the writing object and the reopened one. The errors come from the writing pass, so
// they are repeated in front of the outcome in both checks.
void CheckRows(TPropertyStream &stream, const std::vector<Row> &rows,
               const std::vector<QString> &errors, FormColumn column)
{
    ASSERT_TRUE(stream.OpenSection("Outer"));
    ASSERT_TRUE(stream.OpenSection("Inner"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(stream.OpenSection(SectionName(i))) << rows[i].name;
        // GetCount covers the section just opened, so it is 1 when the row's value was stored and
        // 0 when it was not.
        const QString outcome =
            errors[i] + rows[i].read(stream) + "|" + QString::number(stream.GetCount());
        EXPECT_EQ(outcome, rows[i].expected[column]) << rows[i].name;
        stream.CloseSection();
    }
    stream.CloseSection();
    stream.CloseSection();
}

// Fills the global registry before each test and empties it afterwards, so no registration reaches
// the next test.
class PropertyStreamForms : public testing::TestWithParam<Form>
{
protected:
    void SetUp() override
    {
        RegisterPropertyStreamClass(TPropertyStreamOld::Class());
        RegisterPropertyStreamClass(TPropertyStreamBinary::Class());
        // Registered last on purpose: the count of its calls then shows whether the search stopped
        // at an earlier form.
        RegisterPropertyStreamClass(CountedXmlClass);
    }
    void TearDown() override { UnregisterPropertyStreamClasses(); }
};

} // namespace

// Writes all rows through one object, checks them on that object, then completes it and checks the
// same expectations on an object built from a copy of the bytes. The second half passes no form,
// so the data alone has to reveal it.
TEST_P(PropertyStreamForms, EveryKindReadsBackFromTheWriterAndFromItsBytes)
{
    const Form &form = GetParam();
    const std::vector<Row> rows = Rows();
    // One slot for each row, empty unless writing it raised. WriteRows assigns by index, so the
    // size has to be set beforehand.
    std::vector<QString> errors(rows.size());
    auto memory = std::make_shared<TMemoryStream>();
    // Writing uses the class named by the parameter. For XML this is the real class and not the
    // counting one, which is only in the registry.
    auto writer = CreatePropertyStreamFromIStream(memory, QString(), false, &form.formClass());
    WriteRows(*writer, rows, errors);
    {
        SCOPED_TRACE("read back from the writing object");
        CheckRows(*writer, rows, errors, form.column);
    }
    // Completed and destroyed before its bytes are taken, so the copy below holds the finished
    // data.
    writer->Complete();
    writer.reset();

    // Counting starts here, so it covers just the reopening and the detection that follow.
    xmlAsked = 0;
    auto reopened = CreatePropertyStreamFromIStream(
        std::make_shared<TMemoryStream>(memory->Bytes()), QString(), false);
    const TPropertyStreamClass *detected = nullptr;
    memory->SetPosition(0);
    ASSERT_TRUE(DetectPropertyStreamClass(memory, QString(), detected));
    // Compared by name and not by address, because for XML the registry holds CountedXmlClass.
    EXPECT_EQ(detected->ClassName, form.formClass().ClassName);
    EXPECT_EQ(xmlAsked > 0, form.column == Xml) << "the XML form is asked last";
    SCOPED_TRACE("read back from the bytes");
    CheckRows(*reopened, rows, errors, form.column);
}

INSTANTIATE_TEST_SUITE_P(AllForms, PropertyStreamForms, testing::ValuesIn(Forms),
                         [](const testing::TestParamInfo<Form> &info) {
                             // GoogleTest appends this to the test name and accepts only letters,
                             // digits and underscores, which limits what Form::name may contain.
                             return std::string(info.param.name);
                         });
