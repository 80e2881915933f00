/*
 * Checks how documents are opened into a holder, found, reloaded, pasted and removed, and which
 * holder a document points back to after each step. SavedFile writes a small document to the
 * fixture's temporary folder, and the tests open that path into a CountingHolder whose counter
 * shows how many change notices arrived. The file manager is state shared beyond the fixture, so
 * several tests finish by clearing their holder, and two of them check that no client for the path
 * remains.
 */
#include "library/core/files/FileClient.h"
#include "library/core/files/FileManager.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/registry/DatabaseInterfaceHolder.h"
#include "library/data/tests/FakeClipboard.h"
#include "library/data/tests/TestBackEnd.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Replaces the holder's reaction to a change with a running total. The total is never reset, so
// the expected numbers in a test add up: 1 after the first notice, 2 after the next.
class CountingHolder : public TDatabaseInterfaceHolder
{
public:
    void NotifyModified(TDatabaseInterface &) override { ++notified; }
    int notified = 0;
};

class HolderTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestLayer(); }

    // Builds a document with one database and one query, saves it and returns the path. The
    // document is a local and is gone once the path is returned, so callers open what was saved,
    // not this object. The constructor attaches the new database to the document it is given, so
    // the pointer is needed here only to set it up.
    QString SavedFile(const QString &documentName)
    {
        TDatabaseInterface document;
        document.SetName(documentName);
        auto *database = new TTestDatabase(document);
        database->SetName(QStringLiteral("Дороги"));
        database->Items().AddItem(TTestQuery::Class())->SetName(QStringLiteral("Мосты"));
        const QString name = folder.filePath(documentName + QStringLiteral(".gdi"));
        document.SaveAs(name);
        return name;
    }

    QTemporaryDir folder;
};

TEST_F(HolderTest, LookupsByIdAndNameAreExact)
{
    CountingHolder holder;
    TDatabaseInterface *document = OpenDatabaseInterface(holder, SavedFile(QStringLiteral("Сеть")));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Holder(), &holder);
    const TGUID id = document->Id();
    TLinkedDatabase *database = document->GetDatabase(0);
    TLinkedDataset *bridges = database->FindDatasetByName(QStringLiteral("Мосты"));

    EXPECT_EQ(FindDatabaseInterfaceById(holder, id), document);
    EXPECT_EQ(FindLinkedDatabase(holder, id, database->Id()), database);
    EXPECT_EQ(FindLinkedDataset(holder, id, database->Id(), bridges->Id()), bridges);
    // The database holds a single dataset, and 99 is not its id, so the valid interface and
    // database ids are not enough for a match.
    EXPECT_EQ(FindLinkedDataset(holder, id, database->Id(), 99), nullptr);
    EXPECT_EQ(FindLinkedDataset(holder, TGUID{}, database->Id(), bridges->Id()), nullptr);

    // Each failing row lowers the first letter of just one of the three names, which shows that
    // the dataset, database and interface levels each compare case-sensitively. The trace prints
    // the dataset name.
    const struct
    {
        const char *interfaceName, *databaseName, *datasetName;
        bool found;
    } cases[] = {
        {"Сеть", "Дороги", "Мосты", true},
        {"Сеть", "Дороги", "мосты", false},
        {"Сеть", "дороги", "Мосты", false},
        {"сеть", "Дороги", "Мосты", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.datasetName);
        const TLinkedDataset *found =
            FindLinkedDatasetByName(holder, QString::fromUtf8(c.interfaceName), QString::fromUtf8(c.databaseName),
                                    QString::fromUtf8(c.datasetName));
        EXPECT_EQ(found != nullptr, c.found);
    }
    QStringList names;
    QList<TDatabaseInterface *> documents;
    GetDatabaseInterfaceNames(holder, names, documents);
    EXPECT_EQ(names, QStringList{QStringLiteral("Сеть")});
}

TEST_F(HolderTest, SharedFileIsOneDocumentAndTheLastOpenerKeepsIt)
{
    const QString file = SavedFile(QStringLiteral("Общий"));
    auto first = std::make_unique<CountingHolder>();
    CountingHolder second;
    // Both calls give the same pointer for the same path, and the back pointer moves to whichever
    // holder opened it last.
    TDatabaseInterface *a = OpenDatabaseInterface(*first, file);
    TDatabaseInterface *b = OpenDatabaseInterface(second, file);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Holder(), &second);

    // The last opener removes it: the document now points to the first holder, not to a
    // holder that no longer holds it.
    RemoveDatabaseInterface(second, 0);
    EXPECT_EQ(GetDatabaseInterfaceCount(second), 0);
    EXPECT_EQ(a->Holder(), first.get());
    EXPECT_EQ(GetDatabaseInterface(*first, 0), a);

    // Opening again makes the second holder the last opener once more. Destroying the first holder
    // after that must leave the back pointer alone, because it no longer refers to the holder
    // being destroyed.
    TDatabaseInterface *c = OpenDatabaseInterface(second, file);
    EXPECT_EQ(c->Holder(), &second);
    first.reset();
    EXPECT_EQ(c->Holder(), &second);
    ClearDatabaseInterfaces(second);
    EXPECT_EQ(FileManager().FindClient(file), nullptr);
}

TEST_F(HolderTest, ReloadKeepsTheDocumentInsideTheHolder)
{
    CountingHolder holder;
    const QString file = SavedFile(QStringLiteral("Встроенный"));
    ASSERT_NE(OpenDatabaseInterface(holder, file), nullptr);
    ReloadDatabaseInterface(holder, 0);
    // Fetched by index after the reload, so nothing here relies on the pointer returned by the
    // opening call.
    TDatabaseInterface *kept = GetDatabaseInterface(holder, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(holder.Clients().at(0)->InMemory());
    EXPECT_EQ(kept->Holder(), &holder);
    EXPECT_EQ(kept->Name(), QStringLiteral("Встроенный"));
    // The document now lives in memory inside the holder, so the file manager has no client left
    // under the old path.
    EXPECT_EQ(FileManager().FindClient(file), nullptr);
    ClearDatabaseInterfaces(holder);
}

TEST_F(HolderTest, UntitledDocumentReportsChangesButNotItsLoad)
{
    CountingHolder holder;
    TDatabaseInterface *document = NewDatabaseInterface(holder);
    EXPECT_EQ(document->Holder(), &holder);
    EXPECT_TRUE(document->IsUntitled());
    document->SetNotes(QStringLiteral("новое"));
    EXPECT_EQ(holder.notified, 1);
    // Setting the same notes again is no change, and clearing the modified flag sends no notice,
    // so the total stays at 1.
    document->SetNotes(QStringLiteral("новое"));
    document->SetModified(false);
    EXPECT_EQ(holder.notified, 1);

    FakeClipboard clipboard;
    TDatabaseInterface source;
    new TTestDatabase(source);
    source.CopyToClipboard();
    // Cleared so that the flag checked below can only come from the paste. Although the paste
    // brings in a whole database, it adds a single notice, 1 to 2.
    document->SetModified(false);
    document->PasteFromClipboard();
    EXPECT_EQ(holder.notified, 2);
    EXPECT_TRUE(document->GetModified());
    ClearDatabaseInterfaces(holder);
}

TEST_F(HolderTest, PastedDocumentJoinsTheHolder)
{
    CountingHolder holder;
    FakeClipboard clipboard;
    EXPECT_FALSE(CanPasteDatabaseInterface(holder));
    // Caught by hand because the message is checked too; FAIL() covers the case where nothing is
    // thrown.
    try {
        PasteDatabaseInterface(holder);
        FAIL();
    } catch (const EDataLayerError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Неверный формат буфера обмена"));
    }
    // Taken before the bad paste to show that a paste failing halfway leaves no extra client
    // behind.
    const int clients = FileManager().ClientCount();
    // The format name is right but the content is no document. The length 8 is passed because the
    // literal holds zero bytes, at the first of which a length-less constructor would stop.
    clipboard.SetData(QStringLiteral("Corvanith Database Interface"), QByteArray("\x04\x00\x00\x00JUNK", 8));
    EXPECT_THROW(PasteDatabaseInterface(holder), Exception);
    EXPECT_EQ(FileManager().ClientCount(), clients);

    TDatabaseInterface source;
    source.SetName(QStringLiteral("Копия"));
    new TTestDatabase(source);
    source.CopyToClipboard();
    ASSERT_TRUE(CanPasteDatabaseInterface(holder));
    TDatabaseInterface *pasted = PasteDatabaseInterface(holder);
    EXPECT_EQ(pasted->Name(), QStringLiteral("Копия"));
    EXPECT_EQ(pasted->GetDatabaseCount(), 1);
    EXPECT_EQ(pasted->Holder(), &holder);
    // A document created by pasting sends no notice, unlike a paste into a document the holder
    // already has.
    EXPECT_EQ(holder.notified, 0);
    EXPECT_EQ(GetDatabaseInterfaceCount(holder), 1);
    ClearDatabaseInterfaces(holder);
}

} // namespace
