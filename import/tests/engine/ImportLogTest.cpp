/*
 * Checks what an import log shows on its page and what it writes to its file, which follow
 * different rules. The fixture opens a log on a page kept in memory and on a file in a temporary
 * folder; each test sends lines, row errors and section totals through it, closes it and compares
 * both outputs. On the page a later line can take the place of an earlier one, while the file
 * keeps every line it was given. The last test repeats this with a real memo widget, where a stray
 * line break would show up as an extra line.
 */
#include "import/engine/ImportLog.h"
#include "import/wizard/MemoLogPage.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/QtPrinters.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file is read without text mode, so CR LF stays visible to the comparisons. A file that
// cannot be opened gives the same empty string as an empty one.
QString FileText(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ImportLogTest : public ::testing::Test
{
protected:
    // The body runs after all members are built, so the file name and the log are ready when the
    // file is opened.
    ImportLogTest() : scope(Settings()) { log.OpenFile(fileName); }

    static FormatSettings Settings()
    {
        FormatSettings settings;
        // The expected kilometres are written with a comma, such as 12,346, whatever the machine's
        // own settings are.
        settings.DecimalSeparator = QLatin1Char(',');
        return settings;
    }

    // Members are built in this order and destroyed in reverse: the file name needs the folder,
    // and the log needs the page it writes to and must go before it.
    FormatSettingsScope scope;
    QTemporaryDir folder;
    QString fileName = folder.filePath(QStringLiteral("ImportGravelog_Log.txt"));
    TLogPageLines page;
    TImportLog log{page};
};

} // namespace

TEST_F(ImportLogTest, ASectionShowsOneLineOnThePageAndItsTotalIndentedInTheFile)
{
    log.LogLine(QStringLiteral("  Съезды..."));
    log.LogSectionTotal(QStringLiteral("  Съезды - 3 шт."));
    log.CloseFile();
    // With no error in between, the total replaces the section's opening line on the page. The
    // file keeps both, and the total gets one more space there: two leading spaces become three.
    EXPECT_EQ(page.Lines(), QStringList{QStringLiteral("  Съезды - 3 шт.")});
    EXPECT_EQ(FileText(fileName), QStringLiteral("  Съезды...\r\n   Съезды - 3 шт.\r\n"));
}

TEST_F(ImportLogTest, AnErrorInTheLastRowLeavesTheErrorLineAndAddsTheTotalBelowIt)
{
    log.LogLine(QStringLiteral("  Обочины..."));
    // Three decimals are shown, so 12.3456 is expected as 12,346.
    log.SetCurrentKm(12.3456);
    log.LogRowError(Exception(QStringLiteral("Сбой записи")));
    // The last line is now an error, so the total must be added below it instead of replacing it,
    // and it goes to the file without the extra space. Page and file therefore hold the same three
    // lines.
    log.LogSectionTotal(QStringLiteral("  Обочины - 0 шт."));
    log.CloseFile();
    const QStringList expected{QStringLiteral("  Обочины..."),
                               QStringLiteral("ОШИБКА !!! 12,346 км (Сбой записи)"),
                               QStringLiteral("  Обочины - 0 шт.")};
    EXPECT_EQ(page.Lines(), expected);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(FileText(fileName), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST_F(ImportLogTest, AnEmptyLineIsReplacedOnThePageButKeptInTheFile)
{
    log.LogLine(QStringLiteral("Начало"));
    // The next line takes the place of the empty one on the page; in the file the empty line
    // remains as a bare CR LF.
    log.LogLine(QString());
    log.LogLine(QStringLiteral("Дальше"));
    log.SetCurrentKm(0.5);
    log.LogMissingInternodalSegment();
    log.CloseFile();
    EXPECT_EQ(page.Lines(), (QStringList{QStringLiteral("Начало"), QStringLiteral("Дальше"),
                                        QStringLiteral("ВНИМАНИЕ !!! Не найден участок между перекрестками - 0,500 км")}));
    EXPECT_TRUE(FileText(fileName).startsWith(QStringLiteral("Начало\r\n\r\nДальше\r\n")));
    // The missing segment is a warning, so it is shown with its kilometre but does not raise the
    // error count.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ImportLogTest, LinesAfterTheFileClosedOrWithoutAWritableFileReachOnlyThePage)
{
    log.CloseFile();
    log.LogLine(QStringLiteral("после"));
    TLogPageLines otherPage;
    TImportLog unwritable(otherPage);
    // The parent folders do not exist, so the file cannot be created. This happens before the
    // message handler is installed, so nothing reported here gets into the collected warnings.
    unwritable.OpenFile(folder.filePath(QStringLiteral("missing/folder/log.txt")));
    unwritable.LogLine(QStringLiteral("строка"));
    // Static because the handler must be a plain function pointer: a lambda that captures a local
    // variable could not be converted to one.
    static QStringList warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) { warnings << text; });
    unwritable.OpenFile(QString());
    qInstallMessageHandler(previous);
    EXPECT_FALSE(unwritable.FileOpen());
    EXPECT_EQ(warnings, QStringList{}) << "an empty name means no file, quietly";
    EXPECT_EQ(page.Lines(), QStringList{QStringLiteral("после")});
    EXPECT_EQ(otherPage.Lines(), QStringList{QStringLiteral("строка")});
    EXPECT_EQ(FileText(fileName), QString());
}

// A database's message often holds line breaks; on the page and in the file an error stays one
// line, so the closing line of the section still goes below it and every file line ends in
// CR LF.
TEST_F(ImportLogTest, AnErrorTextWithLineBreaksStaysOneLineOnTheMemoAndInTheFile)
{
    // Each run of breaks and blanks around them becomes one space, and a break at the end
    // disappears. In the third case the four characters CR LF CR LF between b and c give a single
    // space, and the Unicode separators, vertical tab, form feed and next-line character count as
    // breaks too.
    const struct
    {
        QString message;
        QString line;
    } cases[] = {
        {QStringLiteral("Ошибка выполнения запроса: нет столбца\nЗапрос: INSERT INTO t"),
         QStringLiteral("Ошибка выполнения запроса: нет столбца Запрос: INSERT INTO t")},
        {QStringLiteral("server closed the connection unexpectedly\n\tThis probably means\r\n"),
         QStringLiteral("server closed the connection unexpectedly This probably means")},
        {QStringLiteral("a\rb\r\n\r\nc\u2028d\u2029e\vf\fg\u0085h"), QStringLiteral("a b c d e f g h")},
    };
    for (const auto &test : cases) {
        QPlainTextEdit memo;
        TMemoLogPage memoPage(memo);
        TImportLog memoLog(memoPage);
        QTemporaryDir logFolder;
        const QString logFile = logFolder.filePath(QStringLiteral("log.txt"));
        memoLog.OpenFile(logFile);
        memoLog.LogLine(QStringLiteral("  Обочины..."));
        memoLog.SetCurrentKm(1.5);
        memoLog.LogRowError(Exception(test.message));
        memoLog.LogSectionTotal(QStringLiteral("  Обочины - 0 шт."));
        memoLog.CloseFile();
        const QStringList expected{QStringLiteral("  Обочины..."),
                                   QStringLiteral("ОШИБКА !!! 1,500 км (%1)").arg(test.line),
                                   QStringLiteral("  Обочины - 0 шт.")};
        // The memo's text is split at line feeds, so a break left inside the error would give more
        // than the three expected elements.
        EXPECT_EQ(memo.toPlainText().split(QLatin1Char('\n')), expected) << test.message.toStdString();
        EXPECT_EQ(FileText(logFile), expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
}
