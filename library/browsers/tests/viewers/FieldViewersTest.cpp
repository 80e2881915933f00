/*
 * Checks the windows that show a memo or picture field, and the text and size helpers behind them.
 * The window tests start from a double click on a grid cell, which opens the single window of that
 * kind. They then move the dataset or use the window's actions, and compare the window with the
 * field. Because each kind has one shared instance, the fixture deletes both windows after every
 * test.
 */
#include "library/browsers/tests/grid/GridFixture.h"
#include "library/browsers/viewers/FieldViewers.h"
#include "library/browsers/viewers/ImageFieldViewForm.h"
#include "library/browsers/viewers/MemoFieldViewForm.h"
#include "library/browsers/viewers/ViewerTexts.h"
#include "platform/testing/TemporaryRegistry.h"
#include "platform/ui/forms/FileDialogs.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fields store CR LF and the editor uses LF. CR LF, a lone CR and a lone LF each count as one
// break in either direction, so text that already has CR LF is not doubled.
TEST(ViewerTexts, MemoLineBreaksAndStatus)
{
    EXPECT_EQ(MemoTextFromField("a\r\nb\rc\nd"), "a\nb\nc\nd");
    EXPECT_EQ(MemoTextToField("a\nb"), "a\r\nb");
    EXPECT_EQ(MemoTextToField("a\r\nb\rc"), "a\r\nb\r\nc");
    EXPECT_EQ(MemoStatusText(5, false), "В тексте 5 символов");
    EXPECT_EQ(MemoStatusText(0, true), "В тексте 0 символов (только для чтения)");
}

// Scales 1 to 5 mean 4, 2, 1, 1/2 and 1/4 times the picture's size. Fractions are cut off: a side
// of 10 at scale 5 is 2.5 and becomes 2. An empty size stands for no picture.
TEST(ViewerTexts, ImageScalesAndStatus)
{
    const QSize picture(10, 10);
    EXPECT_EQ(ScaledImageSize(picture, 1), QSize(40, 40));
    EXPECT_EQ(ScaledImageSize(picture, 2), QSize(20, 20));
    EXPECT_EQ(ScaledImageSize(picture, 3), QSize(10, 10));
    EXPECT_EQ(ScaledImageSize(picture, 4), QSize(5, 5));
    EXPECT_EQ(ScaledImageSize(picture, 5), QSize(2, 2));
    EXPECT_EQ(ImageStatusText(QSize(10, 7), false), "Изображение 10x7");
    EXPECT_EQ(ImageStatusText(QSize(10, 7), true), "Изображение 10x7 (только для чтения)");
    EXPECT_EQ(ImageStatusText(QSize(), false), "Изображения нет");
}

class FieldViewers : public GridFixture
{
protected:
    // This body runs before the grid and data of the base class are destroyed, so the windows
    // never outlive the dataset they follow. Deleting a null instance does nothing.
    ~FieldViewers() override
    {
        delete TMemoFieldViewForm::Instance();
        delete TImageFieldViewForm::Instance();
    }

    // The grid is sized and shown first so that the cell has a real rectangle. That rectangle is
    // in viewport coordinates, so the click goes to the viewport.
    void DoubleClickCell(Col col)
    {
        grid.resize(800, 200);
        grid.show();
        grid.SetSelectedIndex(col);
        const QRect cell = grid.visualRect(grid.currentIndex());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    QString StatusOf(TFieldViewForm &form) { return form.StatusBar().SimpleText(); }

    TemporaryRegistry hives;
};

TEST_F(FieldViewers, DoubleClickOnAMemoOpensTheOneMemoWindowThatFollowsTheRecord)
{
    bool ordinaryDoubleClick = false;
    grid.OnDblClick = [&] { ordinaryDoubleClick = true; };
    DoubleClickCell(cNote);
    TMemoFieldViewForm *form = TMemoFieldViewForm::Instance();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(ordinaryDoubleClick);
    EXPECT_EQ(form->windowTitle(), "Поле \"NOTE\"");
    EXPECT_EQ(form->Memo().toPlainText(), "первая\nвторая");
    // The count is of the stored text, where the line break is two characters: 6 + 2 + 6 = 14,
    // although the editor shows 13.
    EXPECT_EQ(StatusOf(*form), "В тексте 14 символов");
    data.Next();
    EXPECT_EQ(form->Memo().toPlainText(), "");
    // The second record has a null NOTE, which disables both the editor and loading.
    EXPECT_FALSE(form->Memo().isEnabled());
    EXPECT_FALSE(form->Action("EditLoad")->isEnabled());
    data.Next();
    EXPECT_EQ(form->Memo().toPlainText(), "третья");
    form->Memo().setPlainText("a\nb");
    // Each change in the editor goes to the field at once, with its break converted, so the status
    // counts 4 characters for "a", CR, LF and "b".
    EXPECT_EQ(data.FieldByName("NOTE").AsString(), "a\r\nb");
    EXPECT_EQ(StatusOf(*form), "В тексте 4 символов");
    form->Memo().clear();
    // Empty text is stored as null, and the editor is then disabled as for any null memo.
    EXPECT_TRUE(data.FieldByName("NOTE").IsNull());
    EXPECT_FALSE(form->Memo().isEnabled());
    // Another memo field reuses the window with a new caption.
    EXPECT_EQ(ShowMemoFieldView(&data, &data.FieldByName("WNOTE"), true), nullptr);
    // A null result does not close the window: the same instance stays, without caption or text,
    // and serves the next supported field.
    EXPECT_EQ(TMemoFieldViewForm::Instance(), form);
    EXPECT_EQ(form->windowTitle(), "");
    EXPECT_EQ(StatusOf(*form), "В тексте 0 символов (только для чтения)");
    EXPECT_EQ(ShowMemoFieldView(&data, &data.FieldByName("NOTE"), false), form);
    EXPECT_EQ(form->windowTitle(), "Поле \"NOTE\"");
}

// A wide memo has no viewer, so the grid's own double click event must fire and no window may be
// created.
TEST_F(FieldViewers, DoubleClickOnAWideMemoIsAnOrdinaryDoubleClick)
{
    bool ordinaryDoubleClick = false;
    grid.OnDblClick = [&] { ordinaryDoubleClick = true; };
    DoubleClickCell(cWideNote);
    EXPECT_TRUE(ordinaryDoubleClick);
    EXPECT_EQ(TMemoFieldViewForm::Instance(), nullptr);
}

TEST_F(FieldViewers, ImageWindowScalesAndSavesAPlainBitmap)
{
    DoubleClickCell(cPicture);
    TImageFieldViewForm *form = TImageFieldViewForm::Instance();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Scale(), 3);
    EXPECT_EQ(StatusOf(*form), "Изображение 10x10");
    EXPECT_TRUE(form->LabelEmpty().isHidden());
    form->Action("View_1_4")->trigger();
    // Scale 3 is the actual size. A quarter of 10 is cut to 2, and only the displayed image
    // shrinks: the bitmap saved below must still be 10x10.
    EXPECT_EQ(form->Image().size(), QSize(2, 2));
    EXPECT_TRUE(form->Action("View_1_4")->isChecked());

    QTemporaryDir dir;
    const QString path = dir.filePath("picture.bmp");
    // Stands in for the file dialog while in scope; returning true accepts the chosen name.
    FileDialogRunnerScope runner([&](TOpenDialog &dialog) {
        EXPECT_EQ(dialog.Filter, "Рисунки Windows (*.BMP)|*.BMP");
        EXPECT_TRUE(dialog.Options & ofOverwritePrompt);
        dialog.FileName = path;
        return true;
    });
    form->Action("EditSave")->trigger();
    QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(10, 10));

    data.Next();
    EXPECT_EQ(StatusOf(*form), "Изображения нет");
    EXPECT_FALSE(form->LabelEmpty().isHidden());
    EXPECT_FALSE(form->Action("EditSave")->isEnabled());
    // Unlike the memo window, the picture window still allows loading when the field is null; only
    // saving is disabled.
    EXPECT_TRUE(form->Action("EditLoad")->isEnabled());
}

// Bar visibility must survive the window's destruction and be kept for each kind of window. The
// picture window hides both bars and the memo window only its status bar, so a shared setting
// would show up as a hidden memo toolbar.
TEST_F(FieldViewers, BarsStayAsTheUserLeftThemWhenTheWindowComesBack)
{
    DoubleClickCell(cPicture);
    TImageFieldViewForm *image = TImageFieldViewForm::Instance();
    ASSERT_NE(image, nullptr);
    image->findChild<QAction *>("ToolBarItem")->trigger();
    image->findChild<QAction *>("StatusBarItem")->trigger();
    image->close();
    // Without the delete, the later double click would reuse this instance and prove nothing about
    // restored settings.
    delete TImageFieldViewForm::Instance();
    ASSERT_EQ(TImageFieldViewForm::Instance(), nullptr);

    DoubleClickCell(cNote);
    TMemoFieldViewForm *memo = TMemoFieldViewForm::Instance();
    ASSERT_NE(memo, nullptr);
    memo->findChild<QAction *>("StatusBarItem")->trigger();
    memo->close();
    delete TMemoFieldViewForm::Instance();

    DoubleClickCell(cPicture);
    image = TImageFieldViewForm::Instance();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->findChild<QWidget *>("ToolbarPanel")->isHidden());
    EXPECT_TRUE(image->StatusBar().isHidden());
    EXPECT_FALSE(image->findChild<QAction *>("ToolBarItem")->isChecked());
    EXPECT_FALSE(image->findChild<QAction *>("StatusBarItem")->isChecked());

    DoubleClickCell(cNote);
    memo = TMemoFieldViewForm::Instance();
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->StatusBar().isHidden());
    EXPECT_FALSE(memo->findChild<QWidget *>("ToolBar")->isHidden());
    EXPECT_TRUE(memo->findChild<QAction *>("ToolBarItem")->isChecked());
}

} // namespace
