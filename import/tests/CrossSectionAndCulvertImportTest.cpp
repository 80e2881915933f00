/*
 * Runs imports from a Firebird source and checks what reaches the target and the log. The
 * parameterised test drives a whole run through TImportEngine and compares the masked log and the
 * title's dump with fixtures; the other calls ImportCulverts directly on a title that fails one
 * creation. Both use one source database, made on first use. Row errors reach the log through
 * Application()->OnException, so the handler is set before an import and cleared before the log it
 * writes to is destroyed.
 */
#include "SourceDatabase.h"
#include "TestDictionaryLookup.h"
#include "import/CulvertSections.h"
#include "import/ImportDBModule.h"
#include "import/ImportEngine.h"
#include "import/ImportEngineContext.h"
#include "import/ImportLog.h"
#include "import/ImportOptions.h"
#include "import/TitleImportState.h"
#include "platform/base/Application.h"
#include "platform/base/FormatSettings.h"
#include "platform/data/tests/TargetDatabase.h"
#include "platform/roadinfo/RoadInfoError.h"
#include "platform/roadinfo/tests/RoadInfoTestSupport.h"
#include "platform/testing/QtPrinters.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The same text goes into the options as the road's caption and is the name TitleDump searches
// for, so the two must not drift apart.
const QString roadCaption = QStringLiteral("Трасса Б (0,000 км - 10,000 км)");

// The expected texts hold numbers such as 8,000, so both tests keep these settings in force while
// they run.
FormatSettings CommaSettings()
{
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    return settings;
}

// The log file's text with the start and elapsed times masked.
QString MaskedLog(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    // The times differ from run to run. The pattern stops at the carriage return, so the line end
    // stays and the result can be compared with CR LF text.
    text.replace(QRegularExpression(QStringLiteral("(Начало экспорта: |Время экспорта: )[^\r]*")),
                 QStringLiteral("\\1<time>"));
    return text;
}

// The source of the cross-section and culvert fixture, made once for all tests.
QString SourcePath()
{
    // Both statics last until the process ends, when the folder is removed with the database in
    // it. The folder stands first because the path is made from it. If making the database raises,
    // path stays uninitialised and the next call tries again.
    static QTemporaryDir folder;
    static const QString path = CreateSourceDatabase(folder.path(), SourceFixture(QStringLiteral("sections_a.sql")));
    return path;
}

// The user and password must be the ones CreateSourceDatabase creates the database with.
void ConnectSource(TImportDBModule &module)
{
    module.IBDatabase.SetDatabaseName(SourcePath());
    module.IBDatabase.SetParamValue(QStringLiteral("user_name"), QLatin1String(sourceUser));
    module.IBDatabase.SetParamValue(QStringLiteral("password"), QLatin1String(sourcePassword));
}

class CrossSectionAndCulvertImportTest : public testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    void SetUp() override
    {
        target = TargetDatabase::Create(GetParam());
        // A skip leaves SetUp and the test body is not run, but TearDown still is; it only clears
        // the handler, so it needs no target.
        if (!target)
            GTEST_SKIP() << "no PostgreSQL test server (ROADDATA_TEST_PG_HOST, ROADDATA_TEST_PG_PORT)";
        system = ConnectedSystem(target->connectionString);
        ConnectSource(module);
        module.ADOConnectionDest.SetConnectionString(target->connectionString);
        Application()->OnException = [this](QObject *, const Exception &error) { log.LogRowError(error); };
        // The lookup refuses this value, so a source row that carries it ends as a row error in
        // the log.
        lookup.Refused = {QStringLiteral("Запретный")};
        options.ObjectTypes = {{1, true}, {6, true}, {7, true}, {10, true}, {2, false}};
        options.Roads = {{1, roadCaption}};
    }

    // The handler captures this fixture object, which is destroyed after its test, so it must not
    // stay set for the next one.
    void TearDown() override { Application()->OnException = nullptr; }

    // Without a title of that name the text is empty, so a missing title shows as a failed
    // comparison.
    QString TitleDump()
    {
        system->RefreshTitles();
        for (int i = 0; i < system->GetTitleCount(); ++i) {
            auto title = system->GetTitle(i);
            if (title->GetName() == roadCaption)
                return InterfaceCast<IRoadInfoDump>(system)->DumpTitle(title->GetKey());
        }
        return QString();
    }

    // The order of the members matters: the number settings come first and so outlast the rest,
    // page is built before the log that refers to it, module before the lookup that uses its
    // connection, and logFolder before the file name made from it.
    FormatSettingsScope scope{CommaSettings()};
    TemporaryRegistry registry;
    std::unique_ptr<TargetDatabase> target;
    std::shared_ptr<IRoadInfoSystem> system;
    TImportDBModule module;
    TLogPageLines page;
    TImportLog log{page};
    TTestDictionaryLookup lookup{module.ADOConnectionDest};
    TImportOptions options;
    QTemporaryDir logFolder;
    QString logFileName = logFolder.filePath(QStringLiteral("ImportGravelog_Log.txt"));
};

} // namespace

TEST_P(CrossSectionAndCulvertImportTest, DrivewaysCoversWidthsShouldersAndCulvertsGiveTheirObjectsAndLog)
{
    // The engine is a temporary, destroyed at the end of this statement and so before the log file
    // is read back.
    TImportEngine(module, system, lookup, log).RunImport(options, logFileName);

    QString expectedLog = SourceFixture(QStringLiteral("expected_sections_a_log.txt"));
    // The fixture is kept with LF line ends and the log has CR LF, so the expected text is
    // converted, not the log.
    EXPECT_EQ(MaskedLog(logFileName), expectedLog.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    EXPECT_EQ(TitleDump(), SourceFixture(QStringLiteral("expected_sections_a_dump.txt")));
}

// Each kind of target becomes a test of its own, so without a PostgreSQL server the SQLite one
// still runs.
INSTANTIATE_TEST_SUITE_P(Targets, CrossSectionAndCulvertImportTest,
                         testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql));

namespace {

// A title whose point creation fails once, at a chosen call, as a target without the right
// to add that object would; everything else goes to the real title.
class TitleFailingOnePoint : public IRoadTitle
{
public:
    TitleFailingOnePoint(std::shared_ptr<IRoadTitle> title, int failingCall)
        : title(std::move(title)), failingCall(failingCall)
    {
    }

    // Calls are counted from 1 and the count moves on past failingCall: with 4, the fourth call
    // raises and the fifth succeeds. The error comes before the real title is asked, so the failed
    // call leaves nothing in it.
    std::shared_ptr<IRoadObject> CreatePoint(int kind) override
    {
        if (++calls == failingCall)
            throw ERoadInfoError(QStringLiteral("Нет прав на добавление объекта"));
        return title->CreatePoint(kind);
    }

    int GetKey() override { return title->GetKey(); }
    QString GetName() override { return title->GetName(); }
    void SetName(const QString &name) override { title->SetName(name); }
    void SetStatus(int statusKey) override { title->SetStatus(statusKey); }
    void SetCipher(const QString &cipher) override { title->SetCipher(cipher); }
    void SetDescription(const QString &description) override { title->SetDescription(description); }
    void Save() override { title->Save(); }
    void RefreshObjects(int type) override { title->RefreshObjects(type); }
    int GetObjectCount(int type) override { return title->GetObjectCount(type); }
    std::shared_ptr<IRoadObject> GetObject(int type, int index) override { return title->GetObject(type, index); }
    std::shared_ptr<IRoadObject> CreateObject(int type) override { return title->CreateObject(type); }
    std::shared_ptr<IRoadObject> CreateRealty(int subtype) override { return title->CreateRealty(subtype); }
    std::shared_ptr<IRoadObject> FindObjectAt(int type, double km, int mode, int reserved) override
    {
        return title->FindObjectAt(type, km, mode, reserved);
    }
    std::shared_ptr<IRoadObject> FindObjectByKey(int type, int key) override
    {
        return title->FindObjectByKey(type, key);
    }
    double GetStartKm() override { return title->GetStartKm(); }
    double GetEndKm() override { return title->GetEndKm(); }

private:
    std::shared_ptr<IRoadTitle> title;
    int failingCall;
    int calls = 0;
};

} // namespace

// Guards the case where a creation fails while an earlier culvert exists: section rows that follow
// must not end up in that earlier one.
TEST(CulvertImport, AStructureWhoseCulvertCannotBeMadeAddsNoSectionsToTheCulvertBefore)
{
    FormatSettingsScope scope{CommaSettings()};
    TemporaryRegistry registry;
    auto target = TargetDatabase::Create(TargetDatabase::Sqlite);
    auto system = ConnectedSystem(target->connectionString);
    TImportDBModule module;
    ConnectSource(module);
    module.ADOConnectionDest.SetConnectionString(target->connectionString);
    TLogPageLines page;
    TImportLog log{page};
    Application()->OnException = [&log](QObject *, const Exception &error) { log.LogRowError(error); };
    TTestDictionaryLookup lookup{module.ADOConnectionDest};
    lookup.Refused = {QStringLiteral("Запретный")};
    TImportOptions options;
    TImportEngineContext context{module, lookup, log, options};
    auto title = system->CreateTitle();
    title->SetName(QStringLiteral("Трубы"));
    title->Save();

    // The fourth culvert is the second of the two structures at 8 km: its first row fails.
    {
        // The block ends the life of the state and of the wrapper before the errors are counted
        // and the title is dumped.
        TTitleImportState state(context, std::make_shared<TitleFailingOnePoint>(title, 4), 1);
        EXPECT_EQ(ImportCulverts(state), 4);
    }
    // The handler holds a reference to the local log, so it is cleared while the log still exists.
    Application()->OnException = nullptr;

    EXPECT_EQ(log.ErrorCount(), 2);
    // The first error comes from the failing title, the second from the refused value. The filter
    // keeps only the lines that begin with the error mark, so other lines of the page do not
    // matter.
    EXPECT_EQ(page.Lines().filter(QRegularExpression(QStringLiteral("^ОШИБКА"))), (QStringList{QStringLiteral("ОШИБКА !!! 8,000 км (Нет прав на добавление объекта)"),
                                         QStringLiteral("ОШИБКА !!! 9,000 км (Справочник не принимает значение Запретный)")}));
    // Its second row makes the culvert in the first one's stead; the culvert before keeps its own two.
    QStringList sectionNumbers;
    const QString dump = InterfaceCast<IRoadInfoDump>(system)->DumpTitle(title->GetKey());
    // Each block runs from one CreatePoint(5) to the next, and mid(1) drops the text before the
    // first. A block without a Number gives an empty text, which keeps that culvert's place in the
    // list, as the second entry below.
    for (const QString &block : dump.split(QStringLiteral("  CreatePoint(5)")).mid(1)) {
        QStringList numbers;
        for (const QRegularExpressionMatch &match :
             QRegularExpression(QStringLiteral("Number = (\\d+)")).globalMatch(block))
            numbers << match.captured(1);
        sectionNumbers << numbers.join(QLatin1Char(','));
    }
    // The third entry is the culvert before the failure and must stay 1,3; the fourth is the one
    // made by the second row and holds only 4.
    EXPECT_EQ(sectionNumbers, (QStringList{QStringLiteral("1,2,3"), QString(), QStringLiteral("1,3"),
                                           QStringLiteral("4"), QStringLiteral("2")}))
        << dump.toStdString();
}
