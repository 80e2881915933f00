#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/map/composition/Composition.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/Canvas.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Page
{
    TFlatPoint origin;
    double scale;
    QRectF clip;
};

// A composition that records each drawing: where, at which scale and inside which clip.
struct PrintedComposition : TComposition
{
    std::vector<Page> pages;
    PrintedComposition()
    {
        OnUpdateContent = [this](TComposition &, TCanvas &canvas, TCoordinateTransformator &t,
                                 TDrawPhase phase, std::uint32_t,
                                 std::unique_ptr<TContentProgress> &, bool &) {
            if (phase != dpDrawing)
                return;
            pages.push_back({t.GetFlatOrigin(), t.GetScale(), canvas.Painter().clipBoundingRect()});
            canvas.Painter().fillRect(0, 0, 5000, 5000, Qt::black);
        };
    }
};

struct PdfPrinter
{
    QTemporaryDir dir;
    QString file = dir.filePath("map.pdf");
    QPrinter printer{QPrinter::HighResolution};
    PdfPrinter()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setResolution(100);
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
    }
    QRect Page() const { return printer.pageRect(QPrinter::DevicePixel).toRect(); }
};

TEST(CompositionPrintingTest, AnEmptyExtentStartsNoJob)
{
    PrintedComposition composition;
    PdfPrinter pdf;
    composition.PrintExtent(pdf.printer, "Карта", EmptyFlatRect(), 0);
    EXPECT_FALSE(QFile::exists(pdf.file));
    EXPECT_TRUE(composition.pages.empty());
}

TEST(CompositionPrintingTest, PrintExtentFitsTheAreaOnOnePage)
{
    PrintedComposition composition;
    PdfPrinter pdf;
    const QRect page = pdf.Page();
    // A square area on a page twice as wide as high: the height decides.
    composition.PrintExtent(pdf.printer, "Карта", {0, 50, 50, 0}, 0);
    ASSERT_EQ(composition.pages.size(), 1u);
    EXPECT_DOUBLE_EQ(composition.pages[0].scale, page.height() / 50.0);
    EXPECT_EQ(composition.pages[0].origin.Y, 50);
    EXPECT_NEAR(composition.pages[0].clip.width(), page.height(), 1);
    EXPECT_TRUE(QFile::exists(pdf.file));
    EXPECT_GT(QFile(pdf.file).size(), 0);
}

TEST(CompositionPrintingTest, PrintScaledCutsTheDrawingIntoPagesColumnByColumn)
{
    PrintedComposition composition;
    PdfPrinter pdf;
    const QRect page = pdf.Page();
    // 2.5 pages wide, 1.5 pages high at scale 1.
    const TFlatRect area{0, page.height() * 1.5, page.width() * 2.5, 0};
    composition.PrintScaled(pdf.printer, "Карта", area, 1, 0);
    ASSERT_EQ(composition.pages.size(), 6u);
    EXPECT_EQ(composition.pages[1].origin.X, 0);  // second page: same column, next row
    EXPECT_NEAR(composition.pages[1].origin.Y, area.Top - page.height(), 1e-9);
    EXPECT_NEAR(composition.pages[2].origin.X, page.width(), 1e-9);
    // The last column and row hold only what is left of the drawing.
    EXPECT_NEAR(composition.pages[5].clip.width(), page.width() / 2.0, 1);
    EXPECT_NEAR(composition.pages[5].clip.height(), page.height() / 2.0, 1);
    EXPECT_NEAR(composition.pages[0].clip.width(), page.width(), 1);
    QFile file(pdf.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("/Type /Page\n"), 6);
}

} // namespace
