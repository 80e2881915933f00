/*
 * Checks the text description of a raster and the form that shows it. One test saves a PNG, loads
 * it and compares the description line by line; the others read the form's labels by object name,
 * with and without a raster shown. The expected texts are Russian interface strings, so a change
 * of wording in the dialogs shows up here.
 */
#include "library/map/dialogs/RasterInformation.h"
#include "library/map/dialogs/RasterInformationForm.h"

#include "library/controls/panels/TextLabel.h"
#include "library/core/texts/ByteSizeText.h"
#include "library/map/raster/Raster.h"
#include "library/map/tests/dialogs/RasterTestFiles.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

QString Caption(const QWidget &form, const char *name)
{
    // A label that is not found yields a marker text, so the comparison fails with a readable
    // message and no null pointer is followed.
    auto *label = form.findChild<TTextLabel *>(QString::fromLatin1(name));
    return label ? label->Caption() : QStringLiteral("<missing>");
}

TEST(RasterInformation, DescribesAPngAndItsLayerPyramid)
{
    RasterTestFiles files;
    const QString path = files.Png("photo.png", 600, 300);
    TRaster raster;
    raster.LoadFromFile(path);
    // The fixed line numbers below reach into layer 1, so the test stops here if the pyramid was
    // not built.
    ASSERT_GE(raster.LayerCount(), 3);

    const TRasterInformation info = DescribeRaster(raster);
    EXPECT_EQ(info.FileName, path);
    EXPECT_EQ(info.FileSize, FormatByteSize(1, QFileInfo(path).size()));
    EXPECT_EQ(info.Format, "Portable Network Graphics");
    EXPECT_EQ(info.Size, "600 x 300");
    EXPECT_EQ(info.ColorDepth, "24 бита (16 млн. цветов)");

    const QStringList lines = info.Layers.split("\r\n");
    EXPECT_EQ(lines[0], QStringLiteral("Количество слоёв: %1").arg(raster.LayerCount()));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Слой № 0");
    // Only the two numbers are compared; text between the width and the height may vary.
    EXPECT_TRUE(lines[3].startsWith("  Размер: 600") && lines[3].contains(" x 300")) << lines[3].toStdString();
    EXPECT_EQ(lines[4], "  Битовая глубина: 24 бита (16 млн. цветов)");
    EXPECT_EQ(lines[5], "  Масштаб: 1");
    EXPECT_EQ(lines[9], "  Способ сжатия ячеек: PNG");
    EXPECT_EQ(lines[11], "Слой № 1");
    EXPECT_EQ(lines[12], "  Размер: 300 x 150");
    EXPECT_EQ(lines[13], "  Битовая глубина: 15 бит (32 тыс. цветов)");
    EXPECT_EQ(lines[14], "  Масштаб: 2");
    for (int layer = 1; layer < raster.LayerCount(); ++layer) {
        const int first = 1 + layer * 9;
        EXPECT_EQ(lines[first + 3], "  Битовая глубина: 15 бит (32 тыс. цветов)");
        EXPECT_EQ(lines[first + 8], "  Способ сжатия ячеек: Jpeg (TrueColor)");
    }
    EXPECT_EQ(lines.size(), 1 + raster.LayerCount() * 9);
}

TEST(RasterInformation, TheFormKeepsPlaceholdersForWhatTheRasterLacks)
{
    TRaster raster(QImage(40, 20, QImage::Format_RGB32));
    TRasterInformationForm form;
    form.ShowRaster(raster);
    EXPECT_EQ(form.windowTitle(), "Информация о растре");
    EXPECT_EQ(Caption(form, "LabelFileName"), "(файл не задан)");
    EXPECT_EQ(Caption(form, "LabelFileSize"), "(не известен)");
    EXPECT_EQ(Caption(form, "LabelFormat"), "Windows Bitmap");
    EXPECT_EQ(Caption(form, "LabelSize"), "40 x 20");
    EXPECT_EQ(Caption(form, "LabelTitle"), "(не задано)");
    EXPECT_EQ(Caption(form, "LabelSubject"), "(не задана)");
    EXPECT_EQ(Caption(form, "LabelAuthor"), "(не задан)");
    EXPECT_EQ(Caption(form, "LabelCopyright"), "(не задано)");
    auto *memo = form.findChild<QPlainTextEdit *>("Memo");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    // The editor's plain text separates lines with a single \n, unlike the \r\n of the
    // description.
    EXPECT_TRUE(memo->toPlainText().startsWith("Количество слоёв: 1\n\nСлой № 0"));

    raster.Title = "Карта";
    raster.Author = "Отдел";
    // Showing the same raster again must replace the placeholders of the fields now set and keep
    // the one for the subject, which is still empty.
    form.ShowRaster(raster);
    EXPECT_EQ(Caption(form, "LabelTitle"), "Карта");
    EXPECT_EQ(Caption(form, "LabelAuthor"), "Отдел");
    EXPECT_EQ(Caption(form, "LabelSubject"), "(не задана)");
}

TEST(RasterInformation, FormatNamesAndTheDesignedFormatText)
{
    EXPECT_EQ(RasterFormatTitle(1), "Corvanith Raster");
    EXPECT_EQ(RasterFormatTitle(6), "СompuServe GIF");
    EXPECT_EQ(RasterFormatTitle(0), "");
    TRasterInformationForm form;
    // No raster has been shown yet, so this is the text that the form is built with.
    EXPECT_EQ(Caption(form, "LabelFormat"), "Corvanith raster (*.rst)");
}

} // namespace
