/*
 * Runs stored sample files, whole and cut short, through the factory and a full read of their
 * contents, and compares how each ends. Outcome turns a run into one text, either "read" or the
 * message of the EPropertyStream raised, so a table of file names and texts can describe whole
 * folders. The factory can only recognise forms that are registered, so the fixture registers the
 * old, binary and XML forms before each test and removes them after it. An exception of another
 * type is let through and fails the test, which is what the loops over all files and all prefixes
 * look for.
 */
#include "library/core/fuzz/PropertyStreamWalk.h"
#include "library/core/streams/PropertyStreamBinary.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/PropertyStreamOld.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>

namespace {

// FIXTURES_DIR has to be a string literal set by the build, as it is joined to the path at compile
// time.
const QString corpusDir = QStringLiteral(FIXTURES_DIR "/corpus/");
const QString corrupt = QStringLiteral("Неизвестный формат данных в потоке");

// Opens the bytes through the factory and reads everything; the outcome is "read", or the
// message of the EPropertyStream raised. Anything else fails the test.
QString Outcome(const QByteArray &bytes)
{
    // Declared outside the try block so that it outlives the property stream reading from it.
    TMemoryStream memory(bytes);
    try {
        auto stream = CreatePropertyStreamFromStream(memory, QString(), false);
        WalkPropertySection(*stream);
    } catch (const EPropertyStream &error) {
        return error.Message();
    }
    return QStringLiteral("read");
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    // ASSERT_TRUE works only in functions returning void, so a file that can't be opened is
    // reported by its path and the test goes on with empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// One row of a table: a file name within the folder given to Check, and the text Outcome must
// return for it.
struct Case
{
    const char *file;
    QString outcome;
};

// The forms registered as at start-up.
class PropertyStreamCorpus : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPropertyStreamClass(TPropertyStreamOld::Class());
        RegisterPropertyStreamClass(TPropertyStreamBinary::Class());
        RegisterPropertyStreamClass(TPropertyStreamXML::Class());
    }
    // The registered classes are shared by the whole program, so they are removed here to keep one
    // test's set from reaching the next.
    void TearDown() override { UnregisterPropertyStreamClasses(); }

    static void Check(const QString &folder, std::initializer_list<Case> cases)
    {
        // The file name is added to the message because all rows share this one check, and the
        // line of a failure wouldn't tell them apart.
        for (const Case &c : cases)
            EXPECT_EQ(Outcome(FileBytes(corpusDir + folder + "/" + c.file)), c.outcome) << c.file;
    }
};

} // namespace

TEST_F(PropertyStreamCorpus, CorruptOldStreamsRaiseTheirMessage)
{
    // A kind the old form doesn't know has a message of its own, apart from damaged structure. The
    // rows for a short payload and for a kind at the very end expect it too, so the kind must be
    // judged before the bytes after it are.
    const QString unknownKind = QStringLiteral("Не реализовано для остальных типов");
    Check("property-stream-old", {
                                     {"valid-empty.bin", "read"},
                                     {"valid-rich.bin", "read"},
                                     {"kind-high-bit.bin", "read"},
                                     {"deep-nesting.bin", "read"},
                                     {"truncated-header.bin", corrupt},
                                     {"top-size-beyond-data.bin", corrupt},
                                     {"root-size-huge.bin", corrupt},
                                     {"root-count-negative.bin", corrupt},
                                     {"root-count-beyond-data.bin", corrupt},
                                     {"root-renamed.bin", corrupt},
                                     {"kind-12.bin", unknownKind},
                                     {"kind-99.bin", unknownKind},
                                     {"kind-99-short-payload.bin", unknownKind},
                                     {"kind-12-at-end.bin", unknownKind},
                                     {"short-string-past-end.bin", corrupt},
                                     {"wide-string-huge.bin", corrupt},
                                     {"section-beyond-parent.bin", corrupt},
                                     {"buffer-size-negative.bin", corrupt},
                                 });
}

TEST_F(PropertyStreamCorpus, CorruptBinaryStreamsRaiseTheirMessage)
{
    // Unlike the old form, this one reads past a kind it doesn't know, and a graphic that holds no
    // image doesn't stop the read either. Counts, lengths, offsets and widths that don't agree
    // with the data are refused: a wrong one would lead the reader outside its table or area.
    Check("property-stream-binary", {
                                        {"valid-empty.bin", "read"},
                                        {"valid-integer.bin", "read"},
                                        {"valid-rich.bin", "read"},
                                        {"valid-section.bin", "read"},
                                        {"valid-buffer.bin", "read"},
                                        {"names-quoted.bin", "read"},
                                        {"duplicate-names.bin", "read"},
                                        {"unknown-kind.bin", "read"},
                                        {"graphic-not-an-image.bin", "read"},
                                        {"truncated-signature.bin", corrupt},
                                        {"version-past-end.bin", corrupt},
                                        {"version-five-bytes.bin", corrupt},
                                        {"root-length-negative.bin", corrupt},
                                        {"root-length-huge.bin", corrupt},
                                        {"count-five-bytes.bin", corrupt},
                                        {"count-differs-from-names.bin", corrupt},
                                        {"count-without-names.bin", corrupt},
                                        {"two-quotes-with-count.bin", corrupt},
                                        {"width-3.bin", corrupt},
                                        {"names-length-huge.bin", corrupt},
                                        {"data-size-huge.bin", corrupt},
                                        {"offset-outside-table.bin", corrupt},
                                        {"record-past-table.bin", corrupt},
                                        {"string-past-table.bin", corrupt},
                                        {"wide-string-past-table.bin", corrupt},
                                        {"section-outside-area.bin", corrupt},
                                        {"section-before-area.bin", corrupt},
                                        {"section-length-beyond-parent.bin", corrupt},
                                        {"buffer-past-area.bin", corrupt},
                                        {"buffer-size-negative.bin", corrupt},
                                        {"graphic-past-area.bin", corrupt},
                                    });
}

TEST_F(PropertyStreamCorpus, XmlThatIsNoPlainDocumentOfTheStreamIsNotThisForm)
{
    // Faults inside a single value, such as a negative size or data that isn't compressed, still
    // let the document be read, while faults in the document itself refuse it. Nesting has a
    // limit: the file with 1000 levels is read, the deeper one is not. The rows with entities,
    // whether expanding, external or undeclared, are refused as well.
    Check("property-stream-xml", {
                                     {"valid-rich.xml", "read"},
                                     {"hand-edited.xml", "read"},
                                     {"utf16.xml", "read"},
                                     {"nesting-1000.xml", "read"},
                                     {"size-without-data.xml", "read"},
                                     {"size-negative.xml", "read"},
                                     {"data-not-compressed.xml", "read"},
                                     {"plain-numbers-and-references.xml", "read"},
                                     {"not-well-formed.xml", corrupt},
                                     {"plain-surrogate-in-utf8.xml", corrupt},
                                     {"plain-reference-to-nul.xml", corrupt},
                                     {"plain-end-tag-mismatch.xml", corrupt},
                                     {"plain-end-tag-first.xml", corrupt},
                                     {"other-root.xml", corrupt},
                                     {"two-roots.xml", corrupt},
                                     {"deep-nesting.xml", corrupt},
                                     {"entity-expansion.xml", corrupt},
                                     {"external-entity.xml", corrupt},
                                     {"undeclared-entity.xml", corrupt},
                                 });
}

TEST_F(PropertyStreamCorpus, EveryCorpusFileIsReadOrRefused)
{
    for (const char *folder : {"property-stream-old", "property-stream-binary",
                               "property-stream-xml"}) {
        const QStringList files = QDir(corpusDir + folder).entryList(QDir::Files);
        // A wrong path gives an empty list, and the loop below would then pass without having
        // opened anything; the minimum catches that.
        EXPECT_GE(files.size(), 14) << folder;
        for (const QString &file : files)
            Outcome(FileBytes(corpusDir + folder + "/" + file)); // fails by any other exception
    }
}

TEST_F(PropertyStreamCorpus, EveryPrefixOfAStreamIsReadOrRefused)
{
    for (const char *file : {"property-stream-old/valid-rich.bin",
                             "property-stream-binary/valid-rich.bin"}) {
        const QByteArray rich = FileBytes(corpusDir + file);
        int refused = 0;
        // Tries each length from one byte to one less than the whole, so there are size - 1
        // prefixes and each of them must be refused. Counting them gives one check per file
        // instead of one for each length.
        for (qsizetype length = 1; length < rich.size(); ++length)
            if (Outcome(rich.left(length)) != QStringLiteral("read"))
                ++refused;
        EXPECT_EQ(refused, rich.size() - 1) << file << ": a cut stream is never taken for whole";
    }
    // A document cut after its root element's end is whole.
    const QByteArray document = FileBytes(corpusDir + "property-stream-xml/valid-rich.xml");
    // The length up to and including the last '>', which closes the root element; whatever follows
    // it, such as a line break, may be missing. For a document of 100 bytes that ends in '>' and a
    // line break this is 99, so only the prefix of 99 bytes may be read and the 98 shorter ones
    // must be refused.
    const qsizetype whole = document.lastIndexOf('>') + 1;
    for (qsizetype length = 1; length < document.size(); ++length)
        EXPECT_EQ(Outcome(document.left(length)) == QStringLiteral("read"), length >= whole)
            << length;
}
