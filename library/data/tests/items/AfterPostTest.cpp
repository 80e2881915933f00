/*
 * Checks where the cursor stands after a new record is posted and the definition's
 * DatasetAfterPost has run as the AfterPost handler. Three in-memory records are made first, then
 * a fourth is inserted in front of them. A null auto-increment key must send the cursor to the
 * last record, while a given key or a plain integer key leaves it on the new one.
 */
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/data/fields/Field.h"
#include "platform/data/clientdataset/ClientDataSet.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A definition over in-memory records whose key is of the auto-increment type.
std::unique_ptr<TDataSet> RecordsWithKey(TFieldType keyType)
{
    auto data = std::make_unique<TClientDataSet>();
    data->FieldDefs().Add(QStringLiteral("ID"), keyType);
    data->FieldDefs().Add(QStringLiteral("NAME"), ftString, 20);
    data->CreateDataSet();
    // These posts happen before the test sets AfterPost, so the handler doesn't run for them.
    for (int id = 1; id <= 3; ++id) {
        data->Append();
        data->FieldByName(QStringLiteral("ID")).SetValue(id);
        data->FieldByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("М-%1").arg(id));
        data->Post();
    }
    return data;
}

TEST(AfterPostTest, NullAutoIncrementKeyEndsOnTheLastRecord)
{
    EnsureTestLayer();
    TDatabaseInterface document;
    auto *database = new TTestDatabase(document);
    TLinkedDataset definition(*database, &database->Items());
    const struct
    {
        TFieldType keyType;
        bool keyGiven;
        int recordAfterPost;
    } cases[] = {{ftAutoInc, false, 4}, {ftAutoInc, true, 1}, {ftInteger, false, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keyType);
        std::unique_ptr<TDataSet> data = RecordsWithKey(c.keyType);
        data->AfterPost = [&definition](TDataSet &posted) { definition.DatasetAfterPost(posted); };
        // Inserting at the first record puts the new one ahead of the other three: RecNo is 1 if
        // the cursor stays there and 4 if it goes to the end.
        data->First();
        data->Insert();
        if (c.keyGiven)
            data->FieldByName(QStringLiteral("ID")).SetValue(9);
        data->FieldByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("новая"));
        data->Post();
        EXPECT_EQ(data->RecNo(), c.recordAfterPost);
    }
}

} // namespace
