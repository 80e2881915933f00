/*
 * Builds a small Firebird database in a temporary folder by writing an SQL script and running
 * isql-fb on it. Failures are recorded as test failures and not thrown, so construction goes on
 * and the test reports them.
 */
#include "library/data/tests/FirebirdFile.h"

#include "platform/data/firebird/FirebirdEnvironment.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

const QString FirebirdFile::user = QStringLiteral("SYSDBA");
const QString FirebirdFile::password = QStringLiteral("masterkey");

// The path is derived from folder, so folder has to stay declared before path in the class.
FirebirdFile::FirebirdFile() : path(folder.filePath(QStringLiteral("roads.fdb")))
{
    // Comes before isql-fb is started, as the child process inherits this process's environment.
    PrepareFirebirdEnvironment();
    // SET TERM makes ^ the terminator for the procedure, so the semicolons in its body don't end
    // the statement early.
    const QString script = QStringLiteral(
        "CREATE DATABASE '%1' USER '%2' PASSWORD '%3' DEFAULT CHARACTER SET UTF8;\n"
        "CREATE TABLE T (A INTEGER NOT NULL PRIMARY KEY, B VARCHAR(10));\n"
        "CREATE TABLE ROADS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40));\n"
        "INSERT INTO T VALUES (1, 'x');\nINSERT INTO T VALUES (2, 'y');\nINSERT INTO T VALUES (3, 'x');\n"
        "INSERT INTO ROADS VALUES (1, 'M-1');\nINSERT INTO ROADS VALUES (2, 'M-2');\n"
        "INSERT INTO ROADS VALUES (3, 'M-3');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE ROADS_FROM (FIRST_ID INTEGER) RETURNS (ID INTEGER, NAME VARCHAR(40)) AS BEGIN\n"
        "  FOR SELECT ID, NAME FROM ROADS WHERE ID >= :FIRST_ID ORDER BY ID INTO :ID, :NAME DO SUSPEND;\n"
        "END^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n").arg(path, user, password);
    const QString scriptPath = folder.filePath(QStringLiteral("roads.sql"));
    QFile file(scriptPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0)
        ADD_FAILURE() << "cannot write the script";
    // Closing writes out the buffered text before isql-fb reads the file.
    file.close();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // With -b isql stops at the first failing statement and returns a non-zero exit code, which
    // the check below relies on.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), scriptPath});
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0)
        ADD_FAILURE() << "isql-fb failed: " << isql.readAll().toStdString();
}
