/*
 * Makes the target's folder read-only in the middle of an import and checks that the final report
 * still agrees with the database. A hook on the log page waits for a chosen line of the second
 * road and then locks the folder, so the first road is written normally and the second meets
 * failures. After the run the folder is unlocked, and the errors and totals read from the page are
 * compared with the page's own summary and with counts taken over a new connection.
 */
#include "import/engine/ImportEngine.h"
#include "import/tests/HookedLogPage.h"
#include "import/tests/ImportRunFixture.h"
#include "import/wizard/DBConnectSettings.h"
#include "platform/base/Application.h"
#include "platform/testing/QtPrinters.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Makes a folder read-only for everyone, root included (the immutable attribute), and
// writable again.
bool SetImmutable(const QString &folder, bool immutable)
{
    // A program that cannot be started gives a negative code, so a missing chattr counts as
    // failure just like a refused change.
    return QProcess::execute(QStringLiteral("chattr"), {immutable ? QStringLiteral("+i") : QStringLiteral("-i"), folder}) == 0;
}

qlonglong CountOn(TADOConnection &connection, const QString &sql)
{
    // Takes the first field of the first row, so the statement must return at least one row, as a
    // plain COUNT does.
    return connection.Execute(sql, {}, true).Rows.front().front().toLongLong();
}

class ReadOnlyTargetTest : public ImportRunFixture
{
protected:
    static void SetUpTestSuite() { CreateSource(QStringLiteral("source_roads.sql")); }
    static void TearDownTestSuite() { DeleteSource(); }
};

} // namespace

// The SQLite target's folder becomes read-only while the second road's settlements are next:
// whatever the run then reports, its counts are what the target holds and no object is left
// without its properties.
TEST_P(ReadOnlyTargetTest, ATargetFolderMadeReadOnlyMidRunLosesNothingReported)
{
    const QString folder =
        QFileInfo(GetConnectionStringValue(target->connectionString + QLatin1Char(';'), QStringLiteral("Location"))).absolutePath();
    // Clearing the attribute is a harmless trial: if even that fails, the folder could not be
    // locked later and the test is skipped.
    if (!SetImmutable(folder, false))
        GTEST_SKIP() << "chattr is not available here";
    HookedLogPage hooked;
    TImportLog runLog(hooked);
    bool locked = false;
    // The settlements line appears for both roads, so the hook also requires the second road's
    // title line on the page. The flag keeps it from locking again once it has succeeded.
    hooked.OnLine = [&](const QString &line) {
        if (!locked && line == QStringLiteral("  Прохождение по населенным пунктам...") &&
            hooked.Lines().contains(QStringLiteral("Титул: \"Трасса А (0,000 км - 20,000 км)\":")))
            locked = SetImmutable(folder, true);
    };
    // Errors that reach the application's handler are logged as row errors, so they too are among
    // the counted error lines.
    Application()->OnException = [&](QObject *, const Exception &error) { runLog.LogRowError(error); };
    options.ObjectTypes = {{2, true}, {3, true}, {4, true}, {5, true}};
    options.Roads = {{2, QStringLiteral("Объезд (0,000 км - 5,000 км)")}, {1, QStringLiteral("Трасса А (0,000 км - 20,000 км)")}};
    TImportEngine(module, system, lookup, runLog).RunImport(options, logFileName);
    // Unlocked before the first check that can end the test, otherwise the temporary folder could
    // not be removed. The next line then makes sure that the lock really took place.
    SetImmutable(folder, false);
    ASSERT_TRUE(locked);

    const QStringList page = hooked.Lines();
    const int errorLines = int(page.filter(QRegularExpression(QStringLiteral("^ОШИБКА !!!"))).size());
    EXPECT_TRUE(page.contains(QStringLiteral("Ошибок: %1").arg(errorLines))) << page.join(QLatin1Char('\n')).toStdString();
    qlonglong logged = 0;
    for (const QString &line : page.filter(QRegularExpression(QStringLiteral("^Всего: "))))
        logged += line.section(QLatin1Char(' '), 1, 1).toLongLong();
    TADOConnection check;
    check.SetConnectionString(target->connectionString);
    EXPECT_EQ(logged, CountOn(check, QStringLiteral("SELECT COUNT(*) FROM rd_object WHERE type_number <> 10")));
    // Counts objects with no property row at all, such as a save cut off halfway would leave.
    EXPECT_EQ(CountOn(check, QStringLiteral("SELECT COUNT(*) FROM rd_object o WHERE NOT EXISTS "
                                            "(SELECT 1 FROM rd_object_prop p WHERE p.object_key = o.id)")),
              0);
}

INSTANTIATE_TEST_SUITE_P(Targets, ReadOnlyTargetTest, testing::Values(TargetDatabase::Sqlite));
