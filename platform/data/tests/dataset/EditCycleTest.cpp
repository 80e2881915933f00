/*
 * Follows records through editing, posting, cancelling and deleting, and checks the fields whose
 * values are computed or looked up. Most tests use RoadsDataSet, an in-memory set of four roads
 * that can be told to fail its next write. The common rule is that a refused Post leaves the
 * record in its editing state with the typed values intact, so the caller can correct them and
 * post again. The last tests cover opening a client dataset and fields that outlive closing.
 */
#include "MemoryDataSet.h"
#include "platform/testing/QtPrinters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;

TEST(EditCycle, PostRefusesMissingRequiredValuesAndValuesOutOfRangeAndKeepsTheEdit)
{
    RoadsDataSet roads;
    TField &price = roads.FieldByName("PRICE");
    price.SetMinValue(0);
    price.SetMaxValue(100);
    roads.Edit();
    // The range is not checked on assignment; 250 is accepted here and refused by Post.
    price.SetAsFloat(250);
    EXPECT_THAT(DatabaseErrorOf([&] { roads.Post(); }).toStdString(), HasSubstr("Допустимый диапазон: от 0 до 100"));
    EXPECT_EQ(roads.State(), dsEdit);
    EXPECT_EQ(price.AsFloat(), 250);
    price.SetAsFloat(50);
    roads.Post();
    EXPECT_EQ(roads.FieldByName("PRICE").AsFloat(), 50);

    roads.Append();
    roads.FieldByName("NAME").SetAsString("Без кода");
    EXPECT_EQ(DatabaseErrorOf([&] { roads.Post(); }), "Поле 'ID' должно иметь значение");
    // The refused record is still an insert, so supplying the missing ID and posting again adds it
    // as a new row.
    EXPECT_EQ(roads.State(), dsInsert);
    roads.FieldByName("ID").SetAsInteger(5);
    roads.Post();
    EXPECT_EQ(roads.Ids(), "1,2,3,4,5");
}

TEST(EditCycle, AFailedWriteKeepsTheRecordInEditWithItsValues)
{
    RoadsDataSet roads;
    roads.Edit();
    roads.FieldByName("NAME").SetAsString("Тула");
    // Applies to one write: the Post below fails with this text and the repeated Post succeeds.
    roads.failNextWrite = "связь с сервером потеряна";
    EXPECT_EQ(DatabaseErrorOf([&] { roads.Post(); }), "связь с сервером потеряна");
    EXPECT_EQ(roads.State(), dsEdit);
    EXPECT_EQ(roads.FieldByName("NAME").AsString(), "Тула");
    roads.Post();
    EXPECT_EQ(roads.FieldByName("NAME").AsString(), "Тула");

    roads.failNextWrite = "нарушено ограничение";
    EXPECT_THROW(roads.Delete(), EDatabaseError);
    EXPECT_EQ(roads.Ids(), "1,2,3,4");
}

TEST(EditCycle, CancelRestoresAndFieldsRefuseWritesOutsideEditing)
{
    RoadsDataSet roads;
    // No Edit or Insert has been called, so the write is refused because of the dataset's state.
    // The read-only case further down gives another message because editing is on there.
    EXPECT_EQ(DatabaseErrorOf([&] { roads.FieldByName("NAME").SetAsString("x"); }),
              "Набор данных не находится в режиме редактирования или вставки");
    roads.Edit();
    roads.FieldByName("NAME").SetAsString("Тула");
    EXPECT_TRUE(roads.Modified());
    roads.Cancel();
    EXPECT_EQ(roads.FieldByName("NAME").AsString(), "Москва");
    roads.FieldByName("NAME").SetReadOnly(true);
    roads.Edit();
    EXPECT_EQ(DatabaseErrorOf([&] { roads.FieldByName("NAME").SetAsString("x"); }), "Поле \"NAME\" не может быть изменено");
    roads.Cancel();
}

TEST(EditCycle, ScrollingPostsAPendingEditAndInsertGoesBeforeTheCurrentRecord)
{
    RoadsDataSet roads;
    roads.Edit();
    roads.FieldByName("PRICE").SetAsFloat(7.5);
    // Moving away posts the pending edit first, which is why 7.5 can be looked up for ID 1
    // afterwards.
    roads.Next();
    EXPECT_EQ(roads.State(), dsBrowse);
    EXPECT_EQ(roads.Lookup("ID", 1, "PRICE"), QVariant(7.5));
    // The current record is now ID 2, so the new one goes between 1 and 2 and becomes record 2,
    // counting from one.
    roads.Insert();
    roads.FieldByName("ID").SetAsInteger(9);
    roads.Post();
    EXPECT_EQ(roads.Ids(), "1,9,2,3,4");
    EXPECT_EQ(roads.RecNo(), 2);
    roads.Last();
    // Deleting the last record leaves the one before it current, here ID 3.
    roads.Delete();
    EXPECT_EQ(roads.Ids(), "1,9,2,3");
    EXPECT_EQ(roads.FieldByName("ID").AsInteger(), 3);
}

TEST(CalculatedFields, AreComputedForAnyRecordAViewReads)
{
    RoadsDataSet roads;
    // The kind of a field cannot be changed while its dataset is open, so the set is closed before
    // the calculated fields are added.
    roads.Close();
    auto *twice = new TField("TWICE", ftInteger, 0);
    twice->SetCalculated(true);
    twice->SetDataSet(&roads);
    // The handler below does not assign this field, so it must read as null.
    auto *failing = new TField("FAILING", ftInteger, 0);
    failing->SetCalculated(true);
    failing->SetDataSet(&roads);
    // FieldByName must refer to the record being computed, which need not be the current one.
    // Record index 2 has ID 3 and gives 6 while the dataset stays on its first record.
    roads.OnCalcFields = [](TDataSet &d) {
        d.FieldByName("TWICE").SetAsInteger(d.FieldByName("ID").AsInteger() * 2);
    };
    roads.CreateDataSet();
    for (int id = 1; id <= 3; ++id)
        roads.AddRoad(id, QString(), QVariant(), QVariant());
    roads.First();
    // RecordValue counts records from 0, whereas RecNo counts from 1.
    EXPECT_EQ(roads.RecordValue(2, *twice), QVariant(6));
    EXPECT_TRUE(roads.RecordValue(2, *failing).isNull());
    EXPECT_EQ(roads.RecNo(), 1);
    EXPECT_EQ(twice->AsInteger(), 2);
    EXPECT_THROW(twice->SetAsInteger(5), EDatabaseError);
    roads.Edit();
    roads.FieldByName("ID").SetAsInteger(21);
    // The value follows the unposted edit at once: ID 21 gives 42, both through the field and
    // through RecordValue, while the neighbouring record keeps 4.
    EXPECT_EQ(twice->AsInteger(), 42);
    EXPECT_EQ(roads.RecordValue(0, *twice), QVariant(42));
    EXPECT_EQ(roads.RecordValue(1, *twice), QVariant(4));
    roads.Post();
    EXPECT_EQ(roads.RecordValue(0, *twice), QVariant(42));
}

TEST(LookupFields, ShowTheLookedUpValueAndNothingOnceTheSourceIsGone)
{
    // Allocated by hand so that the lookup source can be destroyed before the dataset that uses
    // it.
    auto *names = new RoadsDataSet;
    RoadsDataSet roads;
    roads.Close();
    auto *name = new TField("Lookup_NAME_ID", ftWideString, 40);
    name->SetLookup(true);
    name->SetLookupDataSet(names);
    name->SetKeyFields("ID");
    name->SetLookupKeyFields("ID");
    name->SetLookupResultField("NAME");
    name->SetDataSet(&roads);
    roads.CreateDataSet();
    roads.AddRoad(3, QVariant(), QVariant(), QVariant());
    roads.AddRoad(9, QVariant(), QVariant(), QVariant());
    EXPECT_EQ(roads.RecordValue(0, *name), QVariant(QStringLiteral("Tver")));
    // ID 9 has no match in the lookup dataset, which gives null and not an error.
    EXPECT_TRUE(roads.RecordValue(1, *name).isNull());
    delete names;
    // Computes the records afresh, so the null below cannot be confused with a name found while
    // the source still existed.
    roads.RecalculateRecords();
    EXPECT_EQ(name->LookupDataSet(), nullptr);
    EXPECT_TRUE(roads.RecordValue(0, *name).isNull());
}

TEST(ClientDataSet, KeepsItsProviderSettingsButCannotOpenThroughAProvider)
{
    TClientDataSet data;
    data.setObjectName("Справочник");
    data.SetProviderName("Roads");
    data.SetCommandText("select 1");
    // The definition alone does not make Open work; with a provider name set it still tries the
    // provider and fails.
    data.FieldDefs().Add("ID", ftInteger);
    EXPECT_EQ(DatabaseErrorOf([&] { data.Open(); }),
              "Набор данных \"Справочник\" не может получить данные от провайдера \"Roads\": сервер приложений недоступен");
    EXPECT_FALSE(data.Active());
    EXPECT_EQ(data.ProviderName(), "Roads");
    // Builds an empty dataset from the definitions without going through the provider, so it
    // succeeds where Open did not.
    data.CreateDataSet();
    EXPECT_TRUE(data.Active());
    EXPECT_TRUE(data.IsEmpty());
    TClientDataSet empty;
    EXPECT_EQ(DatabaseErrorOf([&] { empty.Open(); }), "Отсутствует поставщик данных или пакет данных");
}

TEST(PersistentFields, MadeFromTheDefinitionsTheyOutliveClosing)
{
    TClientDataSet data;
    data.FieldDefs().Add("ID", ftInteger, 0, true);
    // No field is made for a cursor definition, so the count below is 1 and not 2.
    data.FieldDefs().Add("CURSOR", ftCursor);
    data.CreateFieldsFromDefs();
    ASSERT_EQ(data.FieldCount(), 1);
    TField &id = data.Field(0);
    EXPECT_TRUE(id.Required());
    EXPECT_EQ(id.parent(), &data);
    data.CreateDataSet();
    data.Close();
    // The same object must be found after closing, so references such as id stay valid across a
    // close and a reopening.
    EXPECT_EQ(data.FindField("ID"), &id);
    data.CreateDataSet();
    EXPECT_EQ(DatabaseErrorOf([&] { id.SetCalculated(true); }), "Невозможно изменить вид поля \"ID\" открытого набора данных");
}
