/*
 * Sends the lines of an import run to the log page and, while the log file is open, to the file. A
 * section's opening line can be overwritten on the page, but during a run the file only grows, so
 * there the total follows the opening line. Error and warning lines take their kilometre from the
 * value last given to SetCurrentKm, so it has to be set before a row is worked on.
 */
#include "import/engine/ImportLog.h"

#include "platform/base/FormatSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>

namespace {

const QString errorPrefix = QStringLiteral("ОШИБКА !!!");

// A text as one line: every line break (a database's message often holds some) becomes one
// blank, together with the blanks around it.
QString OneLine(const QString &text)
{
    // The closing \s* also takes in further breaks, so "a \r\n\r\n  b" becomes "a b".
    static const QRegularExpression breaks(QStringLiteral("[ \\t]*[\\r\\n\\v\\f\\x{85}\\x{2028}\\x{2029}]+\\s*"));
    if (!text.contains(breaks))
        return text;
    QString line = text;
    return line.replace(breaks, QStringLiteral(" "));
}

} // namespace

QString KmText(double km)
{
    QString text = QLocale::c().toString(km, 'f', 3);
    text.replace(QLatin1Char('.'), CurrentFormatSettings().DecimalSeparator);
    return text;
}

TImportLog::TImportLog(TLogPage &page) : page(page)
{
}

TImportLog::~TImportLog() = default;

QString TImportLog::DefaultFileName()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ImportGravelog_Log.txt"));
}

void TImportLog::OpenFile(const QString &fileName)
{
    // QFile cannot be given a new name while it is open, so a file left open is closed first.
    CloseFile();
    file.setFileName(fileName);
    if (!fileName.isEmpty())
        (void)file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void TImportLog::CloseFile()
{
    if (file.isOpen())
        file.close();
}

void TImportLog::WriteToFile(const QString &text)
{
    if (!file.isOpen())
        return;
    (void)file.write((text + QStringLiteral("\r\n")).toUtf8());
    (void)file.flush();
}

void TImportLog::LogLine(const QString &logged)
{
    const QString text = OneLine(logged);
    if (page.LineCount() > 0 && page.LastLine().isEmpty())
        page.ReplaceLastLine(text);
    else
        page.AddLine(text);
    WriteToFile(text);
}

void TImportLog::LogSectionTotal(const QString &logged)
{
    const QString text = OneLine(logged);
    if (page.LineCount() > 0 && !page.LastLine().startsWith(errorPrefix)) {
        page.ReplaceLastLine(text);
        WriteToFile(QLatin1Char(' ') + text);
    } else {
        page.AddLine(text);
        WriteToFile(text);
    }
}

void TImportLog::LogRowError(const Exception &error)
{
    // The three-argument arg fills all the places in one pass, so a "%1" inside the message stays
    // plain text.
    LogLine(QStringLiteral("%1 %2 км (%3)").arg(errorPrefix, KmText(currentKm), error.Message().trimmed()));
    ++errorCount;
}

void TImportLog::LogMissingInternodalSegment()
{
    LogLine(QStringLiteral("ВНИМАНИЕ !!! Не найден участок между перекрестками - %1 км").arg(KmText(currentKm)));
}
