#pragma once

#include "import/tests/SourceDatabase.h"
#include "import/tests/TestDictionaryLookup.h"
#include "import/wizard/ImportDBModule.h"
#include "import/engine/ImportLog.h"
#include "import/engine/ImportOptions.h"
#include "platform/base/FormatSettings.h"
#include "platform/data/tests/TargetDatabase.h"
#include "platform/roadinfo/tests/RoadInfoTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// An import run of a test: a Firebird source made once per suite from a fixture script, and
// for each test a target of the parameter's kind (PostgreSQL skipped without a test server)
// with the road information system connected, the data module on both databases, the log
// with its page and file, and the dictionary lookup that always adds. Row errors are logged
// and counted as the wizard's log page does. Numbers are written with a decimal comma.
class ImportRunFixture : public testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    // For the suite's SetUpTestSuite and TearDownTestSuite.
    static void CreateSource(const QString &fixtureScript);
    static void DeleteSource();

    void SetUp() override;
    void TearDown() override;

    void Run();
    // The dump of the title of that name, empty when there is none.
    QString TitleDump(const QString &name);
    // The log file with the start and elapsed times masked.
    QString MaskedLog() const;

    static inline QTemporaryDir *sourceFolder = nullptr;
    static inline QString sourcePath;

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

private:
    static FormatSettings CommaSettings();
};

// The rows of a target table as "value|value|..." texts, ordered by the first column.
QStringList TargetRows(TADOConnection &connection, const QString &table, const QStringList &columns);

// An expected text fixture with CR LF line ends, as the log file has them.
QString ExpectedLogFixture(const QString &name);
