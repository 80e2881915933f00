/*
 * Prepares and runs one import per test, then returns its results as text that can be compared. A
 * suite calls CreateSource first and DeleteSource last. In between, SetUp binds the module to that
 * shared source and to the test's own target, Run imports, and TitleDump, MaskedLog and TargetRows
 * read back the title, the log file and the tables. Run needs a finished SetUp, which connects the
 * system and sends row errors to the log.
 */
#include "import/tests/ImportRunFixture.h"

#include "import/engine/ImportEngine.h"
#include "platform/base/Application.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/dialects/SqlDialect.h"

#include <QFile>
#include <QRegularExpression>

void ImportRunFixture::CreateSource(const QString &fixtureScript)
{
    // The folder is static and owned by hand, so that it outlives the single tests; each call
    // needs its DeleteSource before the next.
    sourceFolder = new QTemporaryDir;
    sourcePath = CreateSourceDatabase(sourceFolder->path(), SourceFixture(fixtureScript));
}

void ImportRunFixture::DeleteSource()
{
    delete sourceFolder;
    // Null makes a repeated call harmless, as the pointer is shared by the suites built on this
    // fixture.
    sourceFolder = nullptr;
}

FormatSettings ImportRunFixture::CommaSettings()
{
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    return settings;
}

void ImportRunFixture::SetUp()
{
    target = TargetDatabase::Create(GetParam());
    if (!target)
        GTEST_SKIP() << "no PostgreSQL test server (ROADDATA_TEST_PG_HOST, ROADDATA_TEST_PG_PORT)";
    system = ConnectedSystem(target->connectionString);
    system->RefreshTitles();
    module.IBDatabase.SetDatabaseName(sourcePath);
    module.IBDatabase.SetParamValue(QStringLiteral("user_name"), QLatin1String(sourceUser));
    module.IBDatabase.SetParamValue(QStringLiteral("password"), QLatin1String(sourcePassword));
    module.ADOConnectionDest.SetConnectionString(target->connectionString);
    Application()->OnException = [this](QObject *, const Exception &error) { log.LogRowError(error); };
}

void ImportRunFixture::TearDown()
{
    // This also runs after a skipped SetUp, so it must not rely on target or system.
    Application()->OnException = nullptr;
}

void ImportRunFixture::Run()
{
    TImportEngine(module, system, lookup, log).RunImport(options, logFileName);
}

QString ImportRunFixture::TitleDump(const QString &name)
{
    system->RefreshTitles();
    for (int i = 0; i < system->GetTitleCount(); ++i) {
        auto title = system->GetTitle(i);
        if (title->GetName() == name)
            return InterfaceCast<IRoadInfoDump>(system)->DumpTitle(title->GetKey());
    }
    return QString();
}

QString ImportRunFixture::MaskedLog() const
{
    QFile file(logFileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QRegularExpression(QStringLiteral("(Начало экспорта: |Время экспорта: )[^\r]*")),
                 QStringLiteral("\\1<time>"));
    return text;
}

QString ExpectedLogFixture(const QString &name)
{
    return SourceFixture(name).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

QStringList TargetRows(TADOConnection &connection, const QString &table, const QStringList &columns)
{
    // Names are quoted by the connection's own dialect, so that one call serves the different
    // kinds of target.
    const SqlDialect &dialect = connection.Dialect();
    QStringList quoted;
    for (const QString &column : columns)
        quoted << dialect.QuoteName(column);
    TADOQuery query;
    query.SetConnection(&connection);
    // At least one column is needed, for quoted.first(). Rows with equal values in it come in no
    // fixed order, so a column of unique values should stand first.
    query.SetSQL(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                     .arg(quoted.join(QStringLiteral(", ")), dialect.QuoteName(table), quoted.first()));
    query.Open();
    QStringList rows;
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList fields;
        for (int i = 0; i < query.FieldCount(); ++i)
            fields << query.Field(i).AsString();
        rows << fields.join(QStringLiteral("|"));
    }
    return rows;
}
