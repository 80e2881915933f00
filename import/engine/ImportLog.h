#pragma once

#include "import/wizard/LogPage.h"
#include "platform/base/Exception.h"

#include <QFile>
#include <QString>

// The log of an import run: every step goes to the log page and to the log file, and every
// failed row is logged with the kilometre of the row being imported and counted. Writing the
// log never raises: a missing or unwritable file leaves the page as the only record.
class TImportLog
{
public:
    explicit TImportLog(TLogPage &page);
    ~TImportLog();

    // "ImportGravelog_Log.txt" in the folder of the program file.
    static QString DefaultFileName();

    // Rewrites the file at the start of a run; the file stays open until CloseFile. An empty
    // name keeps the lines on the page only.
    void OpenFile(const QString &fileName);
    void CloseFile();
    bool FileOpen() const { return file.isOpen(); }
    bool PageHasLines() const { return page.LineCount() > 0; }

    // A line on the page (replacing an empty last line) and in the file.
    void LogLine(const QString &text);
    // A section's closing line in place of its opening line, unless an error line is last.
    void LogSectionTotal(const QString &text);

    // The kilometre of the row being imported: error and warning lines name it.
    double CurrentKm() const { return currentKm; }
    void SetCurrentKm(double km) { currentKm = km; }
    int ErrorCount() const { return errorCount; }
    void ResetErrorCount() { errorCount = 0; }

    // "ОШИБКА !!! <km> км (<message>)", counted as an error.
    void LogRowError(const Exception &error);
    // "ВНИМАНИЕ !!! Не найден участок между перекрестками - <km> км", not counted.
    void LogMissingInternodalSegment();

private:
    void WriteToFile(const QString &text);

    TLogPage &page;
    QFile file;
    double currentKm = 0.0;
    int errorCount = 0;
};

// A kilometre position with three decimals and the people's decimal separator.
QString KmText(double km);
