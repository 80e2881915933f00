// Printing a composition: the whole area on one page, or at a fixed scale over several pages.

#include "library/map/composition/Composition.h"

#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/drawing/PrintJob.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace {

// Rounds to the nearest integer, halves to the even neighbour.
int RoundToNearest(double value)
{
    // Follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

// Sizes on paper match those on a 96-dpi screen.
double PrinterSizeFactor(const QPrinter &printer)
{
    const int resolution = printer.resolution();
    // A 600-dpi printer gives 0.16. The fixed 10.0 avoids dividing by a resolution of 0.
    return resolution > 0 ? 96.0 / resolution : 10.0;
}

// A rectangle with width and height (false also for NaN sides).
bool HasArea(const TFlatRect &r)
{
    return r.Right - r.Left > 0 && r.Top - r.Bottom > 0;
}

} // namespace

void TComposition::Print(const QString &title)
{
    PrintExtent(title, GetFullExtent(), 0);
}

void TComposition::PrintExtent(const QString &title, const TFlatRect &r, std::uint8_t unitCode)
{
    // Checked before a printer is chosen, so an empty area never asks for one. A null printer ends
    // the call without printing.
    if (!HasArea(r))
        return;
    if (std::unique_ptr<QPrinter> printer = ChoosePrinter())
        PrintExtent(*printer, title, r, unitCode);
}

void TComposition::PrintScaled(const QString &title, const TFlatRect &r, double scale,
                               std::uint8_t unitCode)
{
    // Written as !(scale > 0) so that NaN is rejected too; isfinite then rules out infinity.
    if (!HasArea(r) || !(scale > 0) || !std::isfinite(scale))
        return;
    if (std::unique_ptr<QPrinter> printer = ChoosePrinter())
        PrintScaled(*printer, title, r, scale, unitCode);
}

void TComposition::PrintExtent(QPrinter &printer, const QString &title, const TFlatRect &r,
                               std::uint8_t unitCode)
{
    if (!HasArea(r))
        return;
    const double width = r.Right - r.Left;
    const double height = r.Top - r.Bottom;
    TPrintJob job(printer);
    job.Begin(title);
    const QRect page = job.PageRect();
    int drawWidth = page.width();
    int drawHeight = page.height();
    double scale;
    // The side that fills the page first sets the scale. On a 2000 x 3000 page a 100 x 100 area
    // compares 0.67 with 1, so the width decides: the scale is 20 and the drawing 2000 x 2000.
    if (double(page.width()) / page.height() >= width / height) {
        drawWidth = RoundToNearest(page.height() / height * width);
        scale = page.height() / height;
    } else {
        drawHeight = RoundToNearest(height * page.width() / width);
        scale = page.width() / width;
    }
    // Keeps content lying outside r off the unused rest of the page.
    job.Painter().setClipRect(QRect(0, 0, drawWidth, drawHeight));
    TCanvas canvas(job.Painter());
    DrawToRect(canvas, {0, 0, drawWidth, drawHeight}, 4, false, unitCode,
               PrinterSizeFactor(printer), scale, {r.Left, r.Top});
    job.End();
}

void TComposition::PrintScaled(QPrinter &printer, const QString &title, const TFlatRect &r,
                               double scale, std::uint8_t unitCode)
{
    if (!HasArea(r) || !(scale > 0) || !std::isfinite(scale))
        return;
    const int drawWidth = RoundToNearest(scale * (r.Right - r.Left));
    const int drawHeight = RoundToNearest(scale * (r.Top - r.Bottom));
    // A tiny scale can round a side to 0: a width of 400 at 0.001 gives 0.4, so nothing is
    // printed.
    if (drawWidth <= 0 || drawHeight <= 0)
        return;
    TPrintJob job(printer);
    job.Begin(title);
    const QRect page = job.PageRect();
    const int pageWidth = page.width();
    const int pageHeight = page.height();
    // Rounds up: a drawing 2500 wide on pages 1000 wide needs (2500 + 999) / 1000 = 3 columns,
    // while 2000 needs exactly 2.
    const int columns = (drawWidth + pageWidth - 1) / pageWidth;
    const int rows = (drawHeight + pageHeight - 1) / pageHeight;
    TCanvas canvas(job.Painter());
    bool first = true;
    // Pages come out column by column, each from top to bottom.
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            // A new page is started before each part but the first, so no blank page follows the
            // last.
            if (!first)
                job.NewPage();
            first = false;
            // The last column and row show only what is left of the drawing.
            const QRect part(0, 0, std::min(pageWidth, drawWidth - i * pageWidth),
                             std::min(pageHeight, drawHeight - j * pageHeight));
            job.Painter().setClipRect(part);
            // Page offsets are divided by the scale to give flat units: at scale 2, each
            // 1000-pixel column moves the origin 500 units right. Rows subtract because flat Y
            // grows upwards.
            const TFlatPoint origin{r.Left + i * pageWidth / scale, r.Top - j * pageHeight / scale};
            DrawToRect(canvas, {0, 0, pageWidth, pageHeight}, 4, false, unitCode,
                       PrinterSizeFactor(printer), scale, origin);
        }
    }
    job.End();
}
