/*
 * Tests the dialog for choosing an input mask, both on the form directly and through the modal
 * call. The sample list, the mask text, the save flag, the blank and the test field follow each
 * other, so a test changes one control and reads the others. Sample files are written to a
 * temporary folder or taken from a folder of damaged ones. A bad file has to end in the mask error
 * and leave the list as it was.
 */
#include "library/controls/dialogs/MaskEditForm.h"
#include "library/controls/dialogs/MaskSamples.h"

#include "platform/base/Exception.h"
#include "platform/ui/controls/MaskEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A second call in the same folder overwrites the first file, since the name is fixed. The QFile
// is closed on return, so the bytes are written out before the caller opens the name.
QString WriteFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString name = dir.filePath(QStringLiteral("samples.dem"));
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return name;
}

// Answers the next modal dialog with the named button.
void AnswerWith(const char *buttonName)
{
    QTimer::singleShot(0, [buttonName] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        dialog->findChild<QPushButton *>(QString::fromLatin1(buttonName))->click();
    });
}

} // namespace

TEST(MaskEditForm, ASampleFillsTheMaskTheSaveFlagAndTheBlank)
{
    TMaskEditForm form;
    form.ListBox->setCurrentRow(0);
    EXPECT_EQ(form.InputMask->text(), QStringLiteral("!000-00-00;1;_"));
    EXPECT_TRUE(form.SaveMaskCheck->isChecked());
    EXPECT_EQ(form.Blanks->text(), QStringLiteral("_"));
    EXPECT_EQ(form.TestEdit->EditMask(), QStringLiteral("!000-00-00;1;_"));
    form.show();
    form.TestEdit->setFocus();
    form.TestEdit->setCursorPosition(0);
    // Only digits are typed; the mask puts in the dashes.
    QTest::keyClicks(form.TestEdit, QStringLiteral("1550437"));
    EXPECT_EQ(form.TestEdit->EditText(), QStringLiteral("155-04-37"));

    form.Blanks->setText(QStringLiteral("*"));
    EXPECT_EQ(form.InputMask->text(), QStringLiteral("!000-00-00;1;*"));
    form.SaveMaskCheck->setChecked(false);
    EXPECT_EQ(form.InputMask->text(), QStringLiteral("!000-00-00;0;*"));
    EXPECT_TRUE(form.ListBox->selectedItems().isEmpty()); // the mask no longer is the sample's
}

TEST(MaskEditForm, AHandTypedMaskClearsTheSampleSelection)
{
    TMaskEditForm form;
    form.ListBox->setCurrentRow(4);
    ASSERT_FALSE(form.ListBox->selectedItems().isEmpty());
    // The selection follows the mask's text, so writing the sample's own mask again keeps it.
    form.InputMask->setText(QStringLiteral("!000000;1;_"));
    EXPECT_FALSE(form.ListBox->selectedItems().isEmpty()); // still the sample's mask
    form.InputMask->setText(QStringLiteral("!0000;1;_"));
    EXPECT_TRUE(form.ListBox->selectedItems().isEmpty());
}

TEST(MaskEditForm, ALineWithoutMaskPartRaisesAndLeavesTheList)
{
    QTemporaryDir dir;
    TMaskEditForm form;
    try {
        // The second line has no third part. The good first line must not reach the list either,
        // so the 13 entries from before remain.
        form.LoadSampleMasks(WriteFile(dir, "x | 1 | 0;1;_\r\na | b\r\n"));
        ADD_FAILURE() << "no error";
    } catch (const EInvalidOperation &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Неверная маска"));
    }
    EXPECT_EQ(form.ListBox->count(), 13);
    // A missing file and an empty name are passed over without an error.
    form.LoadSampleMasks(dir.filePath(QStringLiteral("missing.dem")));
    form.LoadSampleMasks(QString());
    EXPECT_EQ(form.ListBox->count(), 13);
    // The empty line is skipped, and the two others replace the whole list.
    form.LoadSampleMasks(WriteFile(dir, "x | 1 | 0;1;_\r\n\r\ny | 22 | 00;1;_\r\n"));
    ASSERT_EQ(form.ListBox->count(), 2);
    EXPECT_EQ(form.ListBox->item(1)->text(), QStringLiteral("y | 22 | 00;1;_"));
}

TEST(MaskEditForm, TheDialogStartsWithTheGivenMaskAndAbortsOnCancel)
{
    QString mask = QStringLiteral("unchanged");
    AnswerWith("OKBtn");
    EditMaskDialog(QStringLiteral("!00-00;1;_"), mask);
    EXPECT_EQ(mask, QStringLiteral("!00-00;1;_"));
    AnswerWith("CancelBtn");
    // Cancelling leaves by exception, so the caller's mask keeps the value from the OK run.
    EXPECT_THROW(EditMaskDialog(QStringLiteral("000"), mask), EAbort);
    EXPECT_EQ(mask, QStringLiteral("!00-00;1;_"));
}

TEST(MaskSamples, CorruptSampleFilesGiveLinesOrTheMaskError)
{
    const QDir corpus(QStringLiteral(FIXTURES_DIR "/corpus/mask-samples"));
    const QStringList files = corpus.entryList(QDir::Files);
    // An empty folder would let the loop pass without checking a file.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        try {
            for (const QString &line : ParseSampleMasks(file.readAll())) {
                EXPECT_FALSE(line.isEmpty()) << name.toStdString();
                EXPECT_FALSE(SampleLineMask(line).isEmpty()) << name.toStdString();
                // The result is not looked at; the call just must not throw anything but the mask
                // error.
                SampleLineColumns(line);
            }
        } catch (const EInvalidOperation &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Неверная маска")) << name.toStdString();
        }
    }
}
