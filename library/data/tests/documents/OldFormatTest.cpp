/*
 * Loads documents in the old binary format, versions 1 and 2, from bytes put together with
 * OldFormatWriter. Records nest as byte blobs, so a document is built from the innermost folder
 * outwards, then read raw with LoadFromStream or compressed with CreateFromFile. The tests cover a
 * complete load, a version that is too new, damage at computed offsets, cut files and a folder of
 * corrupt samples. Classes nobody knows are skipped, while damaged data has to end in an
 * exception.
 */
#include "library/core/streams/StreamHelpers.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/tests/TestBackEnd.h"
#include "library/data/tests/documents/OldFormatWriter.h"
#include "platform/com/streams/MemoryStream.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace OldFormatWriter;

namespace {

// Sixteen different byte values, so a swapped or shifted byte in the GUID shows up in the
// comparison.
const QByteArray Id16 = QByteArray::fromHex("00112233445566778899aabbccddeeff");

QByteArray RoadsDatabase()
{
    // The ids run from the root inwards: 1 for the root, 2 for its folder, 3 for the folder inside
    // that. The root also holds an item of an unknown class with two bytes of data, which the
    // loader has to step over.
    const QByteArray inner = FolderRecord(QStringLiteral("Внутренняя"), 3, {});
    const QByteArray folder = FolderRecord(QStringLiteral("Справочники"), 2,
                                           {{QStringLiteral("TLinkedDatabaseFolder"), inner}});
    const QByteArray root = FolderRecord(QStringLiteral("Папка 1"), 1,
                                         {{QStringLiteral("TLinkedDatabaseFolder"), folder},
                                          {QStringLiteral("TUnknownItem"), QByteArray("\x01\x02", 2)}});
    return TestDatabaseRecord(DatabaseRecord(root, QStringLiteral("Дороги"), false, true, 7),
                              QStringLiteral("Provider=SQLite;Location=\"roads.db\""));
}

QByteArray Document(std::int32_t version)
{
    // The second database has a class that is not registered and twelve filler bytes as its
    // record, so a load that skips it ends with one database.
    return DocumentRecord(version, QStringLiteral("Старый"), Id16,
                          {{QStringLiteral("TLinkedTestDatabase"), RoadsDatabase()},
                           {QStringLiteral("TLinkedRetiredDatabase"), QByteArray(12, 'x')}});
}

// Returns the message of the exception the action raises. If none comes, the marker text differs
// from the expected message, so the comparison fails with a readable reason.
QString MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

class OldFormatTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestLayer(); }

    // The same name is used again for each call, so a new file replaces the one before; Truncate
    // keeps no tail of a longer predecessor.
    QString WriteFile(const QByteArray &bytes)
    {
        const QString name = folder.filePath(QStringLiteral("old.gdi"));
        QFile file(name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return name;
    }

    QTemporaryDir folder;
};

TEST_F(OldFormatTest, VersionsOneAndTwoLoadFromCompressedFiles)
{
    for (const std::int32_t version : {1, 2}) {
        SCOPED_TRACE(version);
        auto document = TDatabaseInterface::CreateFromFile(WriteFile(Compress(Document(version))));
        EXPECT_EQ(document->Name(), QStringLiteral("Старый"));
        EXPECT_EQ(document->Author(), QStringLiteral("Автор"));
        EXPECT_EQ(document->Password(), QStringLiteral("секрет"));
        EXPECT_TRUE(document->PasswordProtected());
        // Compares the id's sixteen bytes as they lie in memory with those in the record: the old
        // format stores the GUID without reordering its parts.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&document->Id()), 16), Id16);
        EXPECT_FALSE(document->GetModified());
        ASSERT_EQ(document->GetDatabaseCount(), 1);
        const auto *database = static_cast<const TTestDatabase *>(document->GetDatabase(0));
        EXPECT_EQ(database->Name(), QStringLiteral("Дороги"));
        EXPECT_EQ(database->Id(), 7);
        EXPECT_TRUE(database->KeepConnection());
        EXPECT_EQ(database->ConnectionString(), QStringLiteral("Provider=SQLite;Location=\"roads.db\""));
        // One child is left of the two in the record, since the item of the unknown class is
        // dropped.
        ASSERT_EQ(database->Items().GetCount(), 1);
        EXPECT_EQ(database->Items().GetItem(0)->Name(), QStringLiteral("Справочники"));
        EXPECT_EQ(database->FindItemById(3)->Name(), QStringLiteral("Внутренняя"));
    }
}

TEST_F(OldFormatTest, NewerVersionIsRefused)
{
    // One above the highest version the loading test accepts; the user has to be told to update
    // instead of getting a half-read document.
    TMemoryStream bytes(Document(3));
    TDatabaseInterface document;
    EXPECT_EQ(MessageOf([&] { document.LoadFromStream(bytes); }),
              QStringLiteral("Необходимо обновить версию программы, т.к. произошла ошибка версии при "
                             "считывании [интерфейс с БД]"));
}

TEST_F(OldFormatTest, CorruptRecordsGiveClearErrors)
{
    const QByteArray valid = Document(1);
    // Offset of the database count: after the version, four strings, the flag, the password
    // and the GUID.
    TMemoryStream probe(valid);
    ReadInteger(probe);
    QString text;
    for (int i = 0; i < 4; ++i)
        ReadAnsiString(probe, text);
    ReadByte(probe);
    ReadAnsiString(probe, text);
    const qsizetype guidAt = qsizetype(probe.Position());
    // The GUID takes 16 bytes and the count follows directly. These offsets hold just as long as
    // the reads above match the order in which the header is written.
    const qsizetype countAt = guidAt + 16;

    QByteArray negativeCount = valid;
    // The write goes to a copy: data() detaches the array, so valid stays intact for the other
    // cases.
    qToLittleEndian<std::int32_t>(-1, negativeCount.data() + countAt);
    QByteArray hugeCount = valid;
    qToLittleEndian<std::int32_t>(0x7fffffff, hugeCount.data() + countAt);
    QByteArray oversizedLength = valid;
    // Behind the count come 4 bytes of name length and the 19 characters of the class name, so the
    // blob length lies at countAt + 27.
    const qsizetype lengthAt = countAt + 4 + 4 + QByteArray("TLinkedTestDatabase").size();
    qToLittleEndian<std::int32_t>(0x7ffffff0, oversizedLength.data() + lengthAt);

    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"negative count", negativeCount},
        {"count beyond the data", hugeCount},
        {"length beyond the data", oversizedLength},
        {"truncated blob", valid.left(lengthAt + 4 + 10)},
        {"short GUID", valid.left(guidAt + 9)},
    };
    // The cut cases end ten bytes into the first blob and nine bytes into the GUID. A fresh
    // document per row keeps remains of one failed load out of the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TMemoryStream stream(c.bytes);
        TDatabaseInterface document;
        EXPECT_THROW(document.LoadFromStream(stream), EStreamError);
    }
}

TEST_F(OldFormatTest, TruncatedCompressedFileIsAnError)
{
    const QByteArray packed = Compress(Document(2));
    // Half of the packed bytes cannot hold the whole document; the loader must report this and not
    // return what it could unpack.
    const QString name = WriteFile(packed.left(packed.size() / 2));
    EXPECT_THROW(TDatabaseInterface::CreateFromFile(name), Exception);
}

TEST_F(OldFormatTest, DefinitionsWithoutBrowserModuleRefuseTheWholeDocument)
{
    TMemoryStream definition;
    // This item carries a version number and an item record. Unlike TUnknownItem in RoadsDatabase,
    // which is dropped, it makes the load fail, so its definition does not vanish silently from
    // the document.
    WriteVersion(definition, 4);
    const QByteArray item = ItemRecord(QStringLiteral("Мосты"), 2);
    definition.WriteBuffer(item.constData(), item.size());
    const QByteArray root =
        FolderRecord(QStringLiteral("Папка 1"), 1, {{QStringLiteral("TLinkedTestQuery"), definition.Bytes()}});
    const QByteArray database =
        TestDatabaseRecord(DatabaseRecord(root, QStringLiteral("Дороги"), false, false, 1), QString());
    TMemoryStream bytes(DocumentRecord(1, QStringLiteral("Старый"), Id16,
                                       {{QStringLiteral("TLinkedTestDatabase"), database}}));
    TDatabaseInterface document;
    EXPECT_THROW(document.LoadFromStream(bytes), EBrowserItemsUnavailable);
}

// Every corrupt input of the corpus either loads or raises one of the system's errors.
TEST_F(OldFormatTest, CorpusOfCorruptInputsNeverCrashes)
{
    QDirIterator files(QStringLiteral(FIXTURES_DIR "/corpus/gdi-old"), QDir::Files);
    int replayed = 0;
    while (files.hasNext()) {
        const QString name = files.next();
        SCOPED_TRACE(name.toStdString());
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Each sample is tried three ways: as a plain stream, compressed in a file, and unchanged
        // in a file, where the bytes also meet the code that opens and unpacks files. The handlers
        // take Exception alone, so an exception of another kind still fails the test.
        try {
            TMemoryStream stream(bytes);
            TDatabaseInterface document;
            document.LoadFromStream(stream);
        } catch (const Exception &) {
        }
        try {
            TDatabaseInterface::CreateFromFile(WriteFile(Compress(bytes)));
        } catch (const Exception &) {
        }
        try {
            TDatabaseInterface::CreateFromFile(WriteFile(bytes));
        } catch (const Exception &) {
        }
        ++replayed;
    }
    // An empty or misplaced corpus folder would otherwise pass without a single input being tried.
    EXPECT_GT(replayed, 0);
}

} // namespace
