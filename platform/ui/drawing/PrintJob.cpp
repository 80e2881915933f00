/*
 * Picks a printer and carries one document through it with a single painter. Begin opens the
 * painter on the printer, NewPage and End follow, and the running flag tells the destructor
 * whether something is left to abort. Failures to start, to turn a page or to finish are thrown as
 * EPrinter.
 */
#include "platform/ui/drawing/PrintJob.h"

#include "platform/ui/events/PlatformHooks.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

std::unique_ptr<QPrinter> ChoosePrinter(QWidget *parent)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!PrintOutputFileName.isEmpty())
        return printer;
    QPrintDialog dialog(printer.get(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

TPrintJob::TPrintJob(QPrinter &printer) : printer(printer) {}

TPrintJob::~TPrintJob()
{
    if (running)
        Abort();
}

QString TPrintJob::PrintingFailed() const
{
    const QString destination =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return QStringLiteral("Ошибка печати на принтере \"%1\"").arg(destination);
}

void TPrintJob::Begin(const QString &title)
{
    if (!PrintOutputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PrintOutputFileName);
    }
    printer.setDocName(title);
    if (!painter.begin(&printer)) {
        const QString file = printer.outputFileName();
        if (!file.isEmpty())
            throw EPrinter(QStringLiteral("Невозможно создать файл %1").arg(file));
        throw EPrinter(QStringLiteral("Невозможно начать печать на принтере \"%1\"")
                           .arg(printer.printerName()));
    }
    // Set before the page check, so that if the check throws, the destructor still aborts the
    // started job.
    running = true;
    if (PageRect().isEmpty())
        throw EPrinter(PrintingFailed());
}

QRect TPrintJob::PageRect() const
{
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    // Only the size is taken: a page area at (100, 100) still gives a rectangle at (0, 0).
    return QRect(0, 0, page.width(), page.height());
}

void TPrintJob::NewPage()
{
    if (!printer.newPage())
        throw EPrinter(PrintingFailed());
}

void TPrintJob::End()
{
    if (!running)
        return;
    running = false;
    if (!painter.end())
        throw EPrinter(PrintingFailed());
}

void TPrintJob::Abort()
{
    running = false;
    printer.abort();
    painter.end();
    // The file is removed last, after the painter has let go of it.
    if (!printer.outputFileName().isEmpty())
        QFile::remove(printer.outputFileName());
}
