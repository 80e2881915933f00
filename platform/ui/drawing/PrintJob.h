#pragma once

#include "platform/base/Exception.h"

#include <QPainter>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// A printer that cannot start a document or a page; the message says why.
ROAD_DECLARE_EXCEPTION(EPrinter, Exception);

// Qt's printer for one print job: with PrintOutputFileName set no question is asked (the job
// goes to that file); otherwise the user picks the printer in Qt's print dialog, and nullptr
// means that the user cancelled it.
std::unique_ptr<QPrinter> ChoosePrinter(QWidget *parent = nullptr);

// One document on a printer. Begin starts it under a title, on the file PrintOutputFileName
// names when that is set, and raises EPrinter when the printer cannot start it; End finishes
// it. A job that is not ended is aborted, and a job printed to a file then leaves no file
// behind, so that nothing is printed half.
class TPrintJob
{
public:
    explicit TPrintJob(QPrinter &printer);
    ~TPrintJob();
    TPrintJob(const TPrintJob &) = delete;
    TPrintJob &operator=(const TPrintJob &) = delete;

    void Begin(const QString &title);
    QPainter &Painter() { return painter; }
    // The page rectangle in printer pixels, at (0, 0); never empty once the job has begun.
    QRect PageRect() const;
    void NewPage();
    void End();

private:
    void Abort();
    QString PrintingFailed() const;

    QPrinter &printer;
    QPainter painter;
    bool running = false;
};
