/*
 * Covers what a connection does for the datasets attached to it and for logging in, plus the
 * refusal to write a field of unknown type. The connection tests work on real SQLite and Firebird
 * databases and record the callbacks in string lists, so that both the calls and their order can
 * be compared.
 */
#include "../FirebirdTestDatabase.h"
#include "../TargetDatabase.h"
#include "MemoryDataSet.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/firebird/IBQuery.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(CustomConnection, ClosingItClosesItsOpenDataSetsLastFirst)
{
    auto database = TargetDatabase::Create(TargetDatabase::Sqlite);
    TADOConnection connection;
    connection.SetConnectionString(database->connectionString);
    connection.Execute("CREATE TABLE T (ID integer primary key)", {}, false);
    QStringList closed;
    TADOQuery first;
    TADOQuery second;
    for (auto [query, name] : {std::pair{&first, "first"}, std::pair{&second, "second"}}) {
        query->SetConnection(&connection);
        query->SetSQL("SELECT * FROM T");
        // The name is copied into the handler, which runs long after this loop iteration has
        // ended.
        query->AfterClose = [&closed, name = QString::fromLatin1(name)](TDataSet &) { closed << name; };
        query->Open();
    }
    EXPECT_EQ(connection.DataSetCount(), 2);
    connection.Close();
    // Closing runs from the last opened query back to the first.
    EXPECT_EQ(closed, (QStringList{"second", "first"}));
    EXPECT_FALSE(first.Active());
    EXPECT_EQ(connection.DataSetCount(), 0);
}

TEST(CustomConnection, TheLoginHookSetsTheUserAndPasswordOnlyWhenPromptingIsOn)
{
    QTemporaryDir folder;
    TIBDatabase database;
    database.SetDatabaseName(CreateFirebirdRoadDatabase(folder.path(), "WIN1251"));
    // The password is wrong on purpose, so a value supplied by the hook can be told apart from the
    // configured one.
    database.SetParams({QStringLiteral("user_name=") + firebirdTestUser, QStringLiteral("password=wrong")});
    QStringList asked;
    database.OnLogin = [&](TCustomConnection &, QString &user, QString &password) {
        asked << user + "/" + password;
        password = QString::fromLatin1(firebirdTestPassword);
    };
    database.SetLoginPrompt(false);
    database.Open();
    EXPECT_TRUE(asked.isEmpty());
    database.Close();
    database.SetLoginPrompt(true);
    database.Open();
    EXPECT_TRUE(database.Connected());
    // The hook starts from the values in Params and may change them through its references. Only
    // the second Open reached it.
    EXPECT_EQ(asked, QStringList{QString::fromLatin1(firebirdTestUser) + "/wrong"});
    // The password set in the hook is written back to Params, replacing "wrong".
    EXPECT_TRUE(database.Params().contains(QStringLiteral("password=") + firebirdTestPassword));
}

TEST(CustomConnection, AFieldOfUnknownTypeCannotBeWritten)
{
    TClientDataSet data;
    data.FieldDefs().Add("ID", ftInteger);
    data.FieldDefs().Add("ODD", ftUnknown);
    data.CreateDataSet();
    data.Append();
    data.FieldByName("ID").SetAsInteger(1);
    EXPECT_FALSE(data.FieldByName("ODD").CanModify());
    EXPECT_EQ(DatabaseErrorOf([&] { data.FieldByName("ODD").SetValue(1); }), "Поле \"ODD\" не может быть изменено");
    // The record can still be posted with ODD left empty.
    data.Post();
    EXPECT_EQ(data.RecordCount(), 1);
}
