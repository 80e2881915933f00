/*
 * Builds a Firebird database file for a test by running a script through isql-fb: a heading that
 * creates the database, followed by the road fixture. Trouble is recorded as a non-fatal test
 * failure, so the path is returned even then.
 */
#include "FirebirdTestDatabase.h"

#include "platform/data/firebird/FirebirdEnvironment.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

const char firebirdTestUser[] = "SYSDBA";
const char firebirdTestPassword[] = "masterkey";

namespace {

QByteArray ReadFixture(const QString &name)
{
    QFile file(QStringLiteral(FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "Cannot read fixture " << name.toStdString();
    return file.readAll();
}

// Runs a script with isql-fb; gives its output when it fails.
QString RunIsql(const QString &scriptPath)
{
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"),
                                           QStringLiteral("-i"), scriptPath});
    // False also when the program could not be started, not only after the 60 seconds.
    if (!isql.waitForFinished(60000))
        return QStringLiteral("isql-fb did not run: ") + isql.errorString();
    // With -b isql-fb stops at the first failed statement and ends with a non-zero code, so a
    // half-run script is noticed.
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        return QString::fromLocal8Bit(isql.readAll());
    return QString();
}

} // namespace

QString CreateFirebirdRoadDatabase(const QString &folder, const QString &characterSet)
{
    PrepareFirebirdEnvironment();
    const QString path = folder + QStringLiteral("/roads-") + characterSet + QStringLiteral(".fdb");
    // The script is joined as bytes, so the fixture's text is not recoded on the way. SET NAMES
    // declares these bytes as WIN1251 whatever character set the database itself gets.
    QByteArray script = "SET NAMES WIN1251;\nCREATE DATABASE '" + QFile::encodeName(path) + "' USER '" +
                        firebirdTestUser + "' PASSWORD '" + firebirdTestPassword +
                        "' DEFAULT CHARACTER SET " + characterSet.toLatin1() + ";\n";
    script += ReadFixture(QStringLiteral("firebird_roads.sql"));
    const QString scriptPath = path + QStringLiteral(".sql");
    QFile scriptFile(scriptPath);
    if (!scriptFile.open(QIODevice::WriteOnly) || scriptFile.write(script) != script.size())
        ADD_FAILURE() << "Cannot write " << scriptPath.toStdString();
    // Closing writes out what is still buffered; isql-fb must find the whole script.
    scriptFile.close();
    const QString failure = RunIsql(scriptPath);
    if (!failure.isEmpty())
        ADD_FAILURE() << "isql-fb failed: " << failure.toStdString();
    return path;
}
