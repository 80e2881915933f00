/*
 * Checks two ways of reading an XML document into an element table and two ways of writing the
 * table back, each against the other. The plain reader may decline a document, but whatever it
 * takes must give the same table as Qt's reader. Tables are compared by the text they produce, not
 * field by field. The first test uses chosen documents, the second randomly damaged ones, and the
 * last holds both writers to the bytes that the property stream wrote.
 */
#include "library/core/streams/XmlElementTable.h"

#include "library/core/streams/PropertyStreamXml.h"
#include "library/core/streams/XmlDocumentWriter.h"
#include "library/core/streams/XmlPlainReader.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

const QByteArray Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// A document as the XML form writes it: sections of values with escapes, references,
// Cyrillic text and characters beyond the basic plane.
QByteArray WrittenDocument()
{
    auto memory = std::make_shared<TMemoryStream>();
    TPropertyStreamXML stream(memory, QString());
    for (int i = 0; i < 20; ++i) {
        stream.BeginSection(QStringLiteral("Section%1").arg(i));
        stream.WriteString("Name", QString::fromUtf8("Участок &<>\"' \t\n\r \xF0\x9F\x98\x80"),
                           QString());
        stream.WriteFloat("Length", i * 0.1);
        stream.WriteIdPointXYZM("Point", i, 1, 2.5, -3, 1e-20);
        stream.CloseSection();
    }
    // The bytes are taken only after Complete(), because the tests below need a finished document
    // to read and to damage.
    stream.Complete();
    return memory->Bytes();
}

// The table's content in a form two tables can be compared by.
QByteArray Content(const TXmlElementTable &table)
{
    return XmlDocumentTextThroughWriter(table);
}

// Whether the plain reader takes the bytes, and when it does, whether Qt's reader gives the
// same table.
testing::AssertionResult ReadAlikeWhenPlain(const QByteArray &bytes, bool &plain)
{
    TXmlElementTable own;
    // Both readers get the same 1000, so a difference between them can't come from that argument.
    plain = ReadPlainXmlDocument(bytes, 1000, own);
    // Declining counts as success here. The caller gets the decision through plain and must check
    // it separately.
    if (!plain)
        return testing::AssertionSuccess();
    TXmlElementTable qt;
    // Qt's reader refusing what the plain reader took is a failure: the plain reader must not be
    // the more lenient of the two.
    if (!qt.LoadThroughQt(bytes, 1000))
        return testing::AssertionFailure() << "only the plain reader takes " << bytes.toStdString();
    if (Content(own) != Content(qt))
        return testing::AssertionFailure() << "the readers differ on " << bytes.toStdString();
    return testing::AssertionSuccess();
}

} // namespace

TEST(XmlElementTable, ThePlainReaderTakesWhatTheFormWritesAndDeclinesTheRest)
{
    struct Case
    {
        QByteArray text;
        bool plain;
    };
    // The second and third cases carry the same attribute values: the one with single quotes is
    // declined, the one with double quotes, spaces around the equals sign and a separate end tag
    // is taken. Among the byte cases, ED A0 80 is an encoded surrogate, C0 AF an overlong slash
    // and EF BF BE the noncharacter U+FFFE.
    const Case cases[] = {
        {WrittenDocument(), true},
        {Declaration + "<R a=\"&#10;&#x1F600;&amp;&apos;\" b='x'/>", false},
        {Declaration + "<R a=\"&#10;&#x1F600;&amp;&apos;\"   b = \"x\" ></R >\n", true},
        {Declaration + "<R><!-- note --></R>", false},
        {Declaration + "<R><A>text</A></R>", false},
        {Declaration + "<R><![CDATA[x]]></R>", false},
        {Declaration + "<Дорога/>", false},
        {Declaration + "<p:R xmlns:p=\"u\"/>", false},
        {Declaration + "<R xmlns=\"u\"/>", false},
        {Declaration + "<R a=\"line\nbreak\"/>", false},
        {Declaration + "<R a=\"&nbsp;\"/>", false},
        {Declaration + "<R a=\"&#1;\"/>", false},
        {Declaration + "<R a=\"\xED\xA0\x80\"/>", false},
        {Declaration + "<R a=\"\xC0\xAF\"/>", false},
        {Declaration + "<R a=\"\xEF\xBF\xBE\"/>", false},
        {Declaration + "<R a=\"1\"a=\"2\"/>", false},
        {Declaration + "<R a=\"1\" a=\"2\"/>", false},
        {Declaration + "<R><A></B></R>", false},
        {Declaration + "</R>", false},
        {Declaration + "<R/><R/>", false},
        {"<?xml version=\"1.0\"?><R/>", false},
        {"\xEF\xBB\xBF" + Declaration + "<R/>", false},
    };
    for (const Case &c : cases) {
        bool plain = false;
        EXPECT_TRUE(ReadAlikeWhenPlain(c.text, plain));
        EXPECT_EQ(plain, c.plain) << c.text.toStdString();
        TXmlElementTable table;
        // Load must accept exactly what Qt's reader accepts, also for documents the plain reader
        // declines. Declined therefore doesn't mean malformed: a comment or a CDATA section is
        // ordinary XML.
        const bool wellFormed = table.Load(c.text, 1000);
        EXPECT_EQ(wellFormed, TXmlElementTable().LoadThroughQt(c.text, 1000))
            << c.text.toStdString();
    }
}

TEST(XmlElementTable, WhatThePlainReaderTakesFromADamagedDocumentQtReadsAlike)
{
    const QByteArray written = WrittenDocument();
    // Characters with a role in markup, plus bytes from multi-byte UTF-8 sequences. Bytes go in
    // one at a time, so they can leave broken sequences as well as broken markup.
    const char pieces[] = "<>&;#x\"' \t\n/=:a0\x80\xC3\xA9\xED\xA0\x80\xEF\xBF\xBE!?[]-";
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    QRandomGenerator random(60);
    int taken = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = written;
        // bounded(3) gives 0 to 2, so a round makes one to three edits, each of which overwrites,
        // inserts or removes one byte.
        for (int edits = 1 + random.bounded(3); edits > 0; --edits) {
            const int at = random.bounded(int(bytes.size()));
            // The array's size includes the terminating zero; subtracting 1 keeps it from being
            // picked.
            const char piece = pieces[random.bounded(int(sizeof pieces - 1))];
            switch (random.bounded(3)) {
            case 0:
                bytes[at] = piece;
                break;
            case 1:
                bytes.insert(at, piece);
                break;
            default:
                bytes.remove(at, 1);
            }
        }
        bool plain = false;
        ASSERT_TRUE(ReadAlikeWhenPlain(bytes, plain));
        taken += plain;
    }
    // A declined document passes ReadAlikeWhenPlain, so without this lower bound a reader that
    // declined everything would pass the whole test.
    EXPECT_GT(taken, 100) << "damage that leaves a plain document is read by the plain reader";
}

TEST(XmlElementTable, TheDirectWriterWritesWhatQtsWriterWrites)
{
    auto memory = std::make_shared<TMemoryStream>();
    {
        TPropertyStreamXML stream(memory, QString());
        // Covers markup characters, whitespace, characters XML 1.0 forbids such as U+0001 and
        // U+FFFE, surrogates without a partner, a proper surrogate pair, and code points such as
        // U+0085 and U+2028 that some software treats as line ends.
        const QString values[] = {
            QStringLiteral("a<b>c&d\"e'f"),
            QStringLiteral("\t\n\r x"),
            QString(QChar(0x1)) + "control" + QChar(0xB) + QChar(0xFFFE) + QChar(0xFFFF),
            QString(QChar(0xD800)) + "lone" + QChar(0xDC00),
            QString::fromUtf8("\xF0\x9F\x98\x80 Участок"),
            QString(QChar(0xE000)) + QChar(0xFFFD) + QChar(0x85) + QChar(0x2028),
        };
        int i = 0;
        for (const QString &value : values)
            stream.WriteString(QStringLiteral("S%1").arg(i++), value, QString());
        // A section without values checks that both writers give an empty element the same form.
        stream.BeginSection("Empty");
        stream.CloseSection();
        stream.Complete();
    }
    TXmlElementTable table;
    // Qt's reader fills the table, so a mistake in the plain reader can't hide one in a writer.
    ASSERT_TRUE(table.LoadThroughQt(memory->Bytes(), 1000));
    // The first comparison shows that the table still holds all that is needed to rebuild the
    // document. Only then does a mismatch in the second point to the direct writer.
    EXPECT_EQ(XmlDocumentTextThroughWriter(table), memory->Bytes());
    EXPECT_EQ(XmlDocumentText(table), memory->Bytes());
}
