/*
 * Checks linked databases and their item trees inside a document: default names and ids, lookups,
 * the sorted dataset list, counted opening, error texts and the modified flag. A test creates its
 * databases with new on the fixture's document; construction enters them there and deletion takes
 * them out, so the document's count follows both. Tests that need a working connection point the
 * database at a SqliteFile, and message boxes are answered by a handler instead of a user.
 */
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/tests/SqliteFile.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/ui/forms/MessageDlg.h"

#include <gtest/gtest.h>

namespace {

class LinkedDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestLayer(); }
    TDatabaseInterface document;
};

TEST_F(LinkedDatabaseTest, NewDatabasesAndItemsTakeFirstFreeNamesAndIds)
{
    auto *first = new TTestDatabase(document);
    auto *second = new TTestDatabase(document);
    // Moving the second database to id 5 leaves id 2 free, so the third gets 2 and not 6: ids fill
    // the first gap instead of following the highest.
    second->SetId(5);
    auto *third = new TTestDatabase(document);
    EXPECT_EQ(first->Name(), QStringLiteral("Тест"));
    EXPECT_EQ(second->Name(), QStringLiteral("Тест 1"));
    EXPECT_EQ(third->Name(), QStringLiteral("Тест 2"));
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(third->Id(), 2);
    EXPECT_EQ(third->GetIndex(), 2);

    // The root folder stands outside the numbering of the items below it: it has id 1 and the name
    // "Папка 1", yet the first item also gets id 1 and the first added folder is "Папка 1" again.
    // Below the root one sequence serves the whole tree, so the nested dataset becomes number 2
    // with id 3.
    EXPECT_EQ(first->Items().Name(), QStringLiteral("Папка 1"));
    EXPECT_EQ(first->Items().Id(), 1);
    TLinkedDatabaseItem *dataset = first->Items().AddItem(TTestQuery::Class());
    TLinkedDatabaseFolder *folder = first->Items().AddFolder();
    TLinkedDatabaseItem *nested = folder->AddItem(TTestQuery::Class());
    EXPECT_EQ(dataset->Name(), QStringLiteral("Набор данных 1"));
    EXPECT_EQ(dataset->Id(), 1);
    EXPECT_EQ(folder->Name(), QStringLiteral("Папка 1"));
    EXPECT_EQ(folder->Id(), 2);
    EXPECT_EQ(nested->Name(), QStringLiteral("Набор данных 2"));
    EXPECT_EQ(nested->Id(), 3);

    delete second;
    EXPECT_EQ(document.GetDatabaseCount(), 2);
    // The nested dataset goes with its folder, so id 3 is no longer found and the root keeps just
    // the first dataset.
    delete folder;
    EXPECT_EQ(first->Items().GetCount(), 1);
    EXPECT_EQ(first->FindItemById(3), nullptr);
}

TEST_F(LinkedDatabaseTest, ItemLookupsAreCaseSensitiveAndSkipTheException)
{
    auto *database = new TTestDatabase(document);
    TLinkedDatabaseItem *a = database->Items().AddFolder()->AddItem(TTestQuery::Class());
    a->SetName(QStringLiteral("Дороги"));
    TLinkedDatabaseItem *b = database->Items().AddItem(TTestQuery::Class());
    b->SetName(QStringLiteral("Дороги"));
    // The search enters a folder before going on to its next sibling, so a, inside the folder at
    // position 0, is met before b at the root.
    EXPECT_EQ(database->FindItemByName(QStringLiteral("Дороги")), a);
    EXPECT_EQ(database->FindItemByName(QStringLiteral("Дороги"), a), b);
    EXPECT_EQ(database->FindItemByName(QStringLiteral("дороги")), nullptr);
    EXPECT_EQ(database->FindDatasetByName(QStringLiteral("Папка 1")), nullptr);
    // Id 1 must lead to the folder, the first item added, and not to the root, which has id 1 too.
    EXPECT_EQ(database->FindItemById(1), database->Items().GetItem(0));
}

TEST_F(LinkedDatabaseTest, GetDatasetsSortsAndKeepsTheFirstOfCaseDuplicates)
{
    auto *database = new TTestDatabase(document);
    const QStringList names = {QStringLiteral("Мосты"), QStringLiteral("дороги"), QStringLiteral("Дороги"),
                               QStringLiteral("Area")};
    QList<TLinkedDatabaseItem *> made;
    for (const QString &name : names) {
        made.append(database->Items().AddFolder()->AddItem(TTestQuery::Class()));
        made.last()->SetName(name);
    }
    QStringList listed;
    QList<TLinkedDataset *> definitions;
    // The two lists run in parallel. "дороги" and "Дороги" count as one name and the earlier one
    // stays, so entry 1 must be made[1], not made[2]; "Area", made last, sorts to the front.
    database->GetDatasets(listed, definitions);
    EXPECT_EQ(listed, QStringList({QStringLiteral("Area"), QStringLiteral("дороги"), QStringLiteral("Мосты")}));
    EXPECT_EQ(definitions.at(1), made.at(1));
}

TEST_F(LinkedDatabaseTest, OpenAndCloseCount)
{
    SqliteFile file;
    auto *database = new TTestDatabase(document);
    database->SetConnectionString(file.ConnectionString());
    const struct
    {
        bool keep;
        bool connectedAfterSecondClose;
    } cases[] = {{false, false}, {true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keep);
        database->SetKeepConnection(c.keep);
        // Two opens bring the count to 2. The first Close leaves 1 and the connection up; the
        // second reaches 0 and disconnects unless the connection is to be kept.
        database->Open();
        database->Open();
        database->Close();
        EXPECT_TRUE(database->GetConnected());
        database->Close();
        EXPECT_EQ(database->GetConnected(), c.connectedAfterSecondClose);
        // A surplus Close must leave the count at 0; from -1 the next Open would reach just 0.
        database->Close();
        EXPECT_EQ(database->OpenCount(), 0);
        // The keep row ends with the connection still up, so it is dropped explicitly.
        database->Disconnect();
    }
}

TEST_F(LinkedDatabaseTest, FailedConnectIsRememberedInStateAndTexts)
{
    auto *database = new TTestDatabase(document);
    EXPECT_EQ(database->GetStateText(), QStringLiteral("Отключена"));
    database->SetConnectionString(ClosedPortConnectionString());
    // A failure on this path does not throw; it is left in the state and in LastError, from which
    // the later texts are built.
    database->SetConnected(true);
    EXPECT_EQ(database->GetState(), ldsError);
    ASSERT_FALSE(database->LastError().isEmpty());
    EXPECT_EQ(database->GetStateText(), QStringLiteral("Ошибка подключения: ") + database->LastError());
    try {
        database->CheckConnected();
        FAIL();
    } catch (const EDataLayerError &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Подключение к базе данных не установлено:\r") + database->LastError());
    }
    // Open does throw, and the failed attempt must not be counted, or it would need a Close to
    // balance it.
    EXPECT_THROW(database->Open(), EDataLayerError);
    EXPECT_EQ(database->OpenCount(), 0);

    QString shown;
    MessageDlgRunnerScope boxes([&](const MessageDlgRequest &request) {
        shown = request.Text;
        return int(mrOk);
    });
    database->TestConnection();
    EXPECT_EQ(shown, database->GetStateText());

    SqliteFile file;
    database->SetConnectionString(file.ConnectionString());
    database->Connect();
    EXPECT_EQ(database->GetStateText(), QStringLiteral("Подключена"));
    EXPECT_THROW(database->CheckClosed(), EDataLayerError);
    database->TestConnection();
    EXPECT_EQ(shown, QStringLiteral("Подключение успешно выполнено"));
}

TEST_F(LinkedDatabaseTest, EffectiveSettingChangesMarkTheDocumentModified)
{
    auto *database = new TTestDatabase(document);
    TLinkedDatabaseItem *item = database->Items().AddItem(TTestQuery::Class());
    // Rows run in order on the same objects: a "same" row repeats the value an earlier row has
    // set, so it must stay behind that row.
    const struct
    {
        const char *what;
        std::function<void()> change;
        bool marks;
    } cases[] = {
        {"keep connection", [&] { database->SetKeepConnection(true); }, true},
        {"same keep connection", [&] { database->SetKeepConnection(true); }, false},
        {"login prompt", [&] { database->SetLoginPrompt(true); }, true},
        {"database name", [&] { database->SetName(QStringLiteral("Новая")); }, true},
        {"item name", [&] { item->SetName(QStringLiteral("Мосты")); }, true},
        {"same item name", [&] { item->SetName(QStringLiteral("Мосты")); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this reset, a row that marks nothing would still see the flag left by the row
        // before.
        document.SetModified(false);
        c.change();
        EXPECT_EQ(document.GetModified(), c.marks);
    }
}

} // namespace
