/*
 * Builds a Firebird database for tests by writing one SQL script, made of a header, the schema
 * fixture and the caller's statements, and running it through isql-fb.
 */
#include "import/tests/SourceDatabase.h"

#include "platform/base/AnsiCodec.h"
#include "platform/base/Exception.h"
#include "platform/data/firebird/FirebirdEnvironment.h"

#include <QFile>
#include <QProcess>

// The extern declarations in the header give these constants external linkage; without them they
// would be local to this file.
const char sourceUser[] = "SYSDBA";
const char sourcePassword[] = "masterkey";

QString SourceFixture(const QString &name)
{
    QFile file(QStringLiteral(FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read fixture ") + name);
    return QString::fromUtf8(file.readAll());
}

QString CreateSourceDatabase(const QString &folder, const QString &dataScript)
{
    PrepareFirebirdEnvironment();
    const QString path = folder + QStringLiteral("/source.fdb");
    // The script creates the database itself, so the folder must not hold a source.fdb yet.
    const QString script = QStringLiteral("SET NAMES WIN1251;\nSET SQL DIALECT 3;\nCREATE DATABASE '%1' USER '%2' "
                                          "PASSWORD '%3' DEFAULT CHARACTER SET WIN1251;\n")
                               .arg(path, QLatin1String(sourceUser), QLatin1String(sourcePassword)) +
                           SourceFixture(QStringLiteral("source_schema.sql")) + dataScript;
    const QString scriptPath = path + QStringLiteral(".sql");
    QFile scriptFile(scriptPath);
    // The bytes must be in the character set that SET NAMES declares, or Cyrillic text would be
    // stored wrongly.
    const QByteArray bytes = StringToAnsi(script);
    if (!scriptFile.open(QIODevice::WriteOnly) || scriptFile.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Cannot write ") + scriptPath);
    // Closing flushes the script to disk before isql-fb reads it.
    scriptFile.close();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // With -b isql-fb stops at the first failing statement and exits with an error code, which the
    // check below relies on.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), scriptPath});
    if (!isql.waitForFinished(300000) || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        throw Exception(QStringLiteral("isql-fb failed: ") + QString::fromLocal8Bit(isql.readAll()) + isql.errorString());
    return path;
}
