/*
 * Checks printing by writing PDF files and looking at what reached them. The first group hands a
 * QPrinter set up for a small page to the composition and records the origin, scale and clip of
 * each page drawn. The second group goes through the platform's own printer, steered by the global
 * PrintOutputFileName, and reads the finished file back with PrintedPdf for its page sizes, title
 * and drawing operators. It also covers printing through the automation twins, a cancelled printer
 * dialog and failures before and during drawing.
 */
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/map/composition/Composition.h"
#include "library/map/composition/automation/CompositionTwin.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/view/automation/ContainerTwin.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/events/PlatformHooks.h"
#include "platform/ui/drawing/PrintJob.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <cstring>
#include <zlib.h>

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
            // Paints far more than a page holds; the clip set for the page is what limits it.
            canvas.Painter().fillRect(0, 0, 5000, 5000, Qt::black);
        };
    }
};

struct PdfPrinter
{
    QTemporaryDir dir;
    // Built from dir, which therefore has to be declared first. The printer comes last and is
    // destroyed before the directory is removed.
    QString file = dir.filePath("map.pdf");
    QPrinter printer{QPrinter::HighResolution};
    PdfPrinter()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // At 100 dots per inch the page of 200 x 100 points set below is about 278 x 139 device
        // pixels.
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
    // The missing file shows that the job was not even begun, rather than begun and left without
    // pages.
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
    // The width would allow twice this scale, but then the area would be two pages high.
    EXPECT_DOUBLE_EQ(composition.pages[0].scale, page.height() / 50.0);
    EXPECT_EQ(composition.pages[0].origin.Y, 50);
    // At that scale the square is as wide as the page is high, and the clip covers the area rather
    // than the full page.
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
    // Parts of a page count as whole ones: 2.5 becomes three columns and 1.5 two rows. Pages 0 and
    // 1 are the first column, 2 and 3 the second, 4 and 5 the third.
    ASSERT_EQ(composition.pages.size(), 6u);
    EXPECT_EQ(composition.pages[1].origin.X, 0);  // second page: same column, next row
    // Flat Y grows upwards, so the next row down starts one page height lower.
    EXPECT_NEAR(composition.pages[1].origin.Y, area.Top - page.height(), 1e-9);
    EXPECT_NEAR(composition.pages[2].origin.X, page.width(), 1e-9);
    // The last column and row hold only what is left of the drawing.
    EXPECT_NEAR(composition.pages[5].clip.width(), page.width() / 2.0, 1);
    EXPECT_NEAR(composition.pages[5].clip.height(), page.height() / 2.0, 1);
    EXPECT_NEAR(composition.pages[0].clip.width(), page.width(), 1);
    QFile file(pdf.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The newline in the pattern keeps the page tree's "/Type /Pages" entry out of the count.
    EXPECT_EQ(file.readAll().count("/Type /Page\n"), 6);
}

// What a printed PDF file shows: its pages' sizes in points, its title and the drawing
// operators of its (inflated) content streams.
struct PrintedPdf
{
    std::vector<QSizeF> pageSizes;
    QString title;
    QByteArray content;

    explicit PrintedPdf(const QString &fileName)
    {
        QFile file(fileName);
        // A file that cannot be opened leaves the sizes, title and content empty, which the tests'
        // comparisons then report.
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        for (auto match = mediaBox.globalMatch(QString::fromLatin1(bytes)); match.hasNext();) {
            const auto box = match.next();
            pageSizes.emplace_back(box.captured(1).toDouble(), box.captured(2).toDouble());
        }
        title = LiteralText(bytes, "/Title (");
        for (qsizetype at = bytes.indexOf("stream\n"); at >= 0; at = bytes.indexOf("stream\n", at)) {
            // Skips the seven characters of "stream\n" to reach the data.
            at += 7;
            const qsizetype end = bytes.indexOf("endstream", at);
            if (end < 0)
                break;
            content += Inflated(bytes.mid(at, end - at));
            // Steps over the nine characters of "endstream"; searching from its start would find
            // the "stream\n" inside it and take it for a new stream.
            at = end + 9;
        }
    }

    // A literal string after key: UTF-16 (big-endian, after its byte-order mark) with the
    // backslash escapes of PDF.
    static QString LiteralText(const QByteArray &bytes, const char *key)
    {
        qsizetype at = bytes.indexOf(key);
        if (at < 0)
            return {};
        QByteArray utf16;
        for (at += qsizetype(std::strlen(key)); at < bytes.size() && bytes[at] != ')'; ++at) {
            // Drops the backslash and takes the next byte as it is, so an escaped closing bracket
            // does not end the string.
            if (bytes[at] == '\\')
                ++at;
            utf16 += bytes[at];
        }
        QString text;
        // Starts at 2 to pass over the byte-order mark, then joins two bytes to a character: 0x04
        // and 0x1A give U+041A, the Cyrillic К.
        for (int i = 2; i + 1 < utf16.size(); i += 2)
            text += QChar(char16_t((std::uint8_t(utf16[i]) << 8) | std::uint8_t(utf16[i + 1])));
        return text;
    }

    static QByteArray Inflated(const QByteArray &packed)
    {
        QByteArray out(1 << 20, '\0');
        // Goes in as the room available and comes back as the length written. A stream that
        // inflates to more than 1 MiB fails and yields an empty result, as does data that is not
        // zlib.
        uLongf size = uLongf(out.size());
        if (uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                       reinterpret_cast<const Bytef *>(packed.constData()), uLong(packed.size())) != Z_OK)
            return {};
        out.resize(qsizetype(size));
        return out;
    }
};

// Printing goes to a PDF file through the platform hook, as on a machine without a printer.
struct PrintToFile
{
    QTemporaryDir dir;
    QString file = dir.filePath("printed.pdf");
    PrintToFile() { PrintOutputFileName = file; }
    // The name is global; clearing it lets later tests reach the printer dialog again.
    ~PrintToFile() { PrintOutputFileName.clear(); }
};

// A composition of one red square over the extent (0, 0)-(200, 100).
struct RedSquare : TComposition
{
    bool fail = false;
    RedSquare()
    {
        OnGetFullExtent = [](TComposition &, TFlatRect &extent) { extent = {0, 100, 200, 0}; };
        OnUpdateContent = [this](TComposition &, TCanvas &canvas, TCoordinateTransformator &t,
                                 TDrawPhase phase, std::uint32_t, std::unique_ptr<TContentProgress> &,
                                 bool &) {
            if (phase != dpDrawing)
                return;
            const TPoint a = t.FlatToDevice({50, 80});
            const TPoint b = t.FlatToDevice({150, 20});
            // Flat (50, 80) is the upper left corner because flat Y grows upwards; device Y grows
            // downwards.
            canvas.Painter().fillRect(QRect(QPoint(a.X, a.Y), QPoint(b.X, b.Y)), QColor(255, 0, 0));
            // Throws only after the square is painted, so the print job is already under way when
            // it fails.
            if (fail)
                throw Exception(QStringLiteral("Слой не читается"));
        };
    }
};

QSizeF DefaultPagePoints()
{
    return QPrinter(QPrinter::HighResolution).pageLayout().fullRectPoints().size();
}

TEST(PrintingOnThePlatformPrinter, PrintPutsTheFullExtentOnOnePageTitledAsTheJob)
{
    PrintToFile output;
    RedSquare composition;
    composition.Print(QStringLiteral("Карта дорог"));
    const PrintedPdf pdf(output.file);
    ASSERT_EQ(pdf.pageSizes.size(), 1u);
    EXPECT_NEAR(pdf.pageSizes[0].width(), DefaultPagePoints().width(), 1);
    EXPECT_NEAR(pdf.pageSizes[0].height(), DefaultPagePoints().height(), 1);
    EXPECT_EQ(pdf.title, QStringLiteral("Карта дорог"));
    // In PDF, "1 0 0 scn" sets a pure red fill colour, and "re" followed by "f" fills a rectangle.
    EXPECT_TRUE(pdf.content.contains("1 0 0 scn")) << "the red square is drawn";
    EXPECT_TRUE(pdf.content.contains(" re\nf")) << "the red square is drawn";
}

TEST(PrintingOnThePlatformPrinter, TheViewAndTheTwinsPrintThroughTheComposition)
{
    PrintToFile output;
    RedSquare composition;
    auto view = MakeView(200, 100);
    view->SetComposition(&composition);
    view->GetAutomationObject()->PrintView(QStringLiteral("Вид"));
    // Each print here goes to the same file name, so a result has to be read before the next print
    // starts.
    EXPECT_EQ(PrintedPdf(output.file).title, QStringLiteral("Вид"));

    const std::shared_ptr<TCComposition> twin = composition.GetAutomationObject();
    // The horizontal range comes first, then the vertical one, then the scale: 200 x 100 flat
    // units at scale 50.
    twin->PrintScaled(QStringLiteral("По масштабу"), 0, 200, 0, 100, 50);
    const PrintedPdf scaled(output.file);
    EXPECT_EQ(scaled.title, QStringLiteral("По масштабу"));
    EXPECT_GT(scaled.pageSizes.size(), 1u) << "10000 x 5000 printer pixels take several pages";
    // Fitted to the page instead of scaled, so half of the same drawing takes a single page.
    twin->PrintExtent(QStringLiteral("Участок"), 0, 100, 0, 100);
    EXPECT_EQ(PrintedPdf(output.file).pageSizes.size(), 1u);
    view->SetComposition(nullptr);
}

TEST(PrintingOnThePlatformPrinter, WithoutAnOutputFileTheUserPicksThePrinterOrCancels)
{
    RedSquare composition;
    int drawn = 0;
    composition.OnAfterContentDraw = [&](TComposition &, TCanvas &, TCoordinateTransformator &) { ++drawn; };
    QString asked;
    QTimer answer;
    // Print blocks in the modal dialog, so the answer has to come from a timer that fires in the
    // dialog's own event loop. It repeats until a dialog is up, then notes its class and cancels
    // it.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            asked = dialog->metaObject()->className();
            dialog->reject();
        }
    });
    answer.start(10);
    composition.Print(QStringLiteral("Карта"));
    EXPECT_EQ(asked, QStringLiteral("QPrintDialog"));
    // Cancelling has to come before any drawing, not merely before the output is written.
    EXPECT_EQ(drawn, 0);
}

TEST(PrintingOnThePlatformPrinter, AFailingPrinterOrDrawingReportsWhyAndLeavesNoHalfPrint)
{
    PrintToFile output;
    RedSquare composition;
    // The folders in this path do not exist, so the printer cannot create its file.
    const QString unwritable = output.dir.filePath("no/such/folder/map.pdf");
    PrintOutputFileName = unwritable;
    try {
        composition.Print(QStringLiteral("Карта"));
        ADD_FAILURE() << "a printer that cannot start reports it";
    } catch (const EPrinter &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Невозможно создать файл %1").arg(unwritable));
    }
    const std::shared_ptr<TCComposition> twin = composition.GetAutomationObject();
    twin->Print(QStringLiteral("Карта"));
    // The twin does not let the exception out to its caller; it keeps the failure and its message
    // to be asked for.
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("Невозможно создать файл %1").arg(unwritable));

    PrintOutputFileName = output.file;
    composition.fail = true;
    EXPECT_THROW(composition.Print(QStringLiteral("Карта")), Exception);
    // The job had begun when the drawing threw, so the unfinished file has to be gone again.
    EXPECT_FALSE(QFile::exists(output.file));
}

} // namespace
