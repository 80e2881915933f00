/*
 * Opens, closes and misuses Firebird databases through TIBDatabase and TIBTransaction, checking
 * the errors raised and the state left behind. Files that cannot be opened are made in a temporary
 * folder, while the working cases use a road database created for the test. The database and its
 * default transaction are linked, so closing the connection or giving it another file name also
 * ends the transaction.
 */
#include "platform/data/tests/FirebirdTestDatabase.h"

#include "platform/data/firebird/IBError.h"
#include "platform/data/firebird/IBQuery.h"
#include "platform/testing/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList TestParams()
{
    return {QStringLiteral("user_name=") + firebirdTestUser,
            QStringLiteral("password=") + firebirdTestPassword, QStringLiteral("lc_ctype=WIN1251")};
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT returns from this helper only, not from the calling test, and needs a void
    // function. The file is closed when the function ends, so the bytes are on disk before
    // Firebird opens it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(IBDatabase, UnopenableFilesRaiseWithFirebirdsText)
{
    QTemporaryDir folder;
    const QString garbage = folder.filePath(QStringLiteral("garbage.fdb"));
    // The length is given because the bytes contain a zero, at which a plain C string would end: 2
    // + 14 + 3 = 19.
    WriteFile(garbage, QByteArray("\x01\x02not a database\xFF\x00\x13", 19));
    const QString empty = folder.filePath(QStringLiteral("empty.fdb"));
    WriteFile(empty, QByteArray());
    const QString pagesOfGarbage = folder.filePath(QStringLiteral("pages.fdb"));
    // 16384 bytes are enough to get past the size check that stops the two shorter files, so here
    // Firebird rejects the content itself.
    WriteFile(pagesOfGarbage, QByteArray(16384, '\x5A'));
    struct Case { QString path; const char *firebirdText; };
    const Case cases[] = {
        {folder.filePath(QStringLiteral("missing.fdb")), "No such file"},
        {garbage, "File size is less than expected"},
        {empty, "File size is less than expected"},
        {pagesOfGarbage, "not a valid database"},
    };
    for (const Case &c : cases) {
        TIBDatabase database;
        database.SetDatabaseName(c.path);
        database.SetParams(TestParams());
        try {
            database.Open();
            ADD_FAILURE() << c.path.toStdString() << " opened";
        } catch (const EIBError &error) {
            // The message must carry both the path and the server's reason, so that a user can
            // tell which file failed and why.
            EXPECT_TRUE(error.Message().contains(c.path)) << error.what();
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.firebirdText), Qt::CaseInsensitive))
                << error.what();
        }
        // A failed Open must not leave the object looking connected.
        EXPECT_FALSE(database.Connected());
    }
}

TEST(IBDatabase, RejectsParametersItCannotHonour)
{
    struct Case { QStringList params; const char *message; };
    const Case cases[] = {
        {{QStringLiteral("lc_ctype=UTF8")}, "UTF8"},
        {{QStringLiteral("user_name=SYSDBA"), QStringLiteral("num_buffers=100")}, "num_buffers"},
    };
    for (const Case &c : cases) {
        TIBDatabase database;
        // No such file exists, so if the parameters were passed over, the error would be about the
        // file and would not name the parameter expected below.
        database.SetDatabaseName(QStringLiteral("/nonexistent/roads.fdb"));
        database.SetParams(c.params);
        try {
            database.Open();
            ADD_FAILURE() << c.message;
        } catch (const EDatabaseError &error) {
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.message))) << error.what();
        }
    }
    TIBDatabase unnamed;
    EXPECT_THROW(unnamed.Open(), EDatabaseError);
}

TEST(IBDatabase, ClosingCommitsAndRenamingCloses)
{
    QTemporaryDir folder;
    TIBDatabase database;
    TIBTransaction transaction;
    // Setting the link from the database's side also sets it on the transaction, as the next check
    // shows.
    database.SetDefaultTransaction(&transaction);
    EXPECT_EQ(transaction.DefaultDatabase(), &database);
    database.SetDatabaseName(CreateFirebirdRoadDatabase(folder.path(), QStringLiteral("WIN1251")));
    database.SetParamValue(QStringLiteral("user_name"), QString::fromLatin1(firebirdTestUser));
    database.SetParamValue(QStringLiteral("password"), QStringLiteral("first"));
    // Parameter names are compared without regard to case: this replaces the "password" entry in
    // its place and takes over the new spelling, instead of adding a third entry.
    database.SetParamValue(QStringLiteral("PASSWORD"), QString::fromLatin1(firebirdTestPassword));
    EXPECT_EQ(database.Params(), (QStringList{QStringLiteral("user_name=SYSDBA"),
                                              QStringLiteral("PASSWORD=masterkey")}));
    database.SetConnected(true);

    TIBQuery query;
    query.SetDatabase(&database);
    query.SetSQL(QStringLiteral("insert into DISTRICTS values (2, 'Второй')"));
    query.ExecSQL();
    // The insert was never committed explicitly. The count of 2 read further down, one district
    // from the created database and one from here, shows that Close committed it.
    database.Close();
    EXPECT_FALSE(transaction.InTransaction());

    query.SetSQL(QStringLiteral("select count(*) from DISTRICTS"));
    // The database was closed above, so Open has to connect again by itself.
    query.Open();
    EXPECT_EQ(query.Field(0).AsInteger(), 2);
    // The old connection belongs to the old file, so a new name closes it at once; the new file
    // need not exist yet.
    database.SetDatabaseName(folder.filePath(QStringLiteral("other.fdb")));
    EXPECT_FALSE(database.Connected());
    EXPECT_FALSE(transaction.InTransaction());
}

TEST(IBTransaction, StartsOnlyOnAConnectedDatabaseAndOnce)
{
    TIBTransaction transaction;
    // The preconditions are tried one at a time: first no database at all, then a database that is
    // not connected, and at last a connected one.
    EXPECT_THROW(transaction.StartTransaction(), EDatabaseError);
    EXPECT_THROW(transaction.Commit(), EDatabaseError);
    TIBDatabase database;
    transaction.SetDefaultDatabase(&database);
    EXPECT_THROW(transaction.StartTransaction(), EDatabaseError);

    QTemporaryDir folder;
    database.SetDatabaseName(CreateFirebirdRoadDatabase(folder.path(), QStringLiteral("NONE")));
    database.SetParams(TestParams());
    database.Open();
    transaction.StartTransaction();
    EXPECT_TRUE(transaction.InTransaction());
    // The refused second start must leave the first transaction running, because Rollback is
    // called on it next.
    EXPECT_THROW(transaction.StartTransaction(), EDatabaseError);
    transaction.Rollback();
    EXPECT_FALSE(transaction.InTransaction());
}

} // namespace
