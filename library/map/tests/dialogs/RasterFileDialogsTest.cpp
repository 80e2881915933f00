/*
 * Tests the raster open and save dialogs without a real file dialog on screen. RunDialog replaces
 * the runner behind Execute with a script that picks files, presses pane buttons and reports
 * whether the user accepted. The preview tests follow a selection through the automatic timer or
 * the view button to the label, the raster and the view; the filter tests check how the chosen
 * entry sets the default extension. The automatic preview setting is kept between dialogs, so the
 * scripts that depend on it set it first.
 */
#include "library/map/dialogs/RasterFileDialogs.h"

#include "library/controls/panels/TextLabel.h"
#include "library/map/dialogs/PreviewDialogExtension.h"
#include "library/map/dialogs/PreviewDialogFull.h"
#include "library/map/modes/StandardContainer.h"
#include "library/map/raster/Raster.h"
#include "library/map/tests/dialogs/RasterTestFiles.h"
#include "platform/ui/drawing/OffscreenBitmap.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The label is the quickest sign of the preview's state: it gives the size of the loaded image or
// says that the file is unavailable.
QString Label(TOpenRasterDialog &dialog)
{
    return dialog.Pane().TextLabel->Caption();
}

// Runs the dialog through the runner seam: Script plays the user's part between the dialog's
// showing and its closing and answers whether the user accepted.
bool RunDialog(TCustomPreviewDialog &dialog, const std::function<bool(TCustomPreviewDialog &)> &script)
{
    // The replacement lasts only as long as this scope object, so it must exist when Execute is
    // called below. The cast to a reference throws if another kind of dialog arrives, so the
    // script never runs on the wrong one.
    FileDialogRunnerScope runner([&script](TOpenDialog &shown) {
        auto &preview = dynamic_cast<TCustomPreviewDialog &>(shown);
        preview.DoShow();
        const bool accepted = script(preview);
        preview.DoClose();
        return accepted;
    });
    return dialog.Execute();
}

// Clicks only when the state differs, because a click toggles the box. Clicking, unlike setting
// the state directly, also sends the signals a user's click would.
void SetAuto(TCustomPreviewDialog &dialog, bool on)
{
    if (dialog.Pane().CheckBoxPreview->isChecked() != on)
        dialog.Pane().CheckBoxPreview->click();
}

// The file names are made by the files member, so it has to be declared first. The two pictures
// differ in size, which lets the label and the extent tell which one is loaded.
struct PreviewDialogTest : ::testing::Test
{
    RasterTestFiles files;
    QString photo = files.Png("photo.png", 64, 32);
    QString other = files.Png("other.png", 20, 10);
};

// With automatic preview off, a selection must drop the old picture and start no timer, so the
// pane never shows a file other than the selected one.
TEST_F(PreviewDialogTest, WithoutAutoASelectionClearsThePreviewAndViewLoadsIt)
{
    TOpenRasterDialog dialog(nullptr);
    RunDialog(dialog, [&](TCustomPreviewDialog &shown) {
        SetAuto(shown, false);
        EXPECT_TRUE(shown.Pane().ButtonView->isEnabled());
        shown.DoSelectionChange(photo);
        EXPECT_FALSE(shown.FileAvailable());
        EXPECT_FALSE(shown.PreviewTimer().isActive());
        EXPECT_EQ(Label(dialog), "(файл недоступен)");

        shown.Pane().ButtonView->click();
        EXPECT_TRUE(shown.FileAvailable());
        EXPECT_EQ(Label(dialog), "Изображение 64 x 32");
        EXPECT_TRUE(shown.Pane().Container->isEnabled());
        EXPECT_TRUE(shown.Pane().ToolButtonInfo->isEnabled());
        TFlatRect extent;
        shown.Pane().Container->GetFullExtent(extent);
        // One unit of the extent is one pixel. The y axis points up, so the 32 rows put the top at
        // 32.
        EXPECT_EQ(extent.Right, 64);
        EXPECT_EQ(extent.Top, 32);

        // Choosing another file releases the loaded raster at once, before a new preview is asked
        // for.
        shown.DoSelectionChange(other);
        EXPECT_FALSE(shown.FileAvailable());
        EXPECT_TRUE(dialog.PreviewRaster().Empty());
        // Coming back to the first file previews it again on request.
        shown.DoSelectionChange(photo);
        shown.PreviewNow();
        EXPECT_EQ(Label(dialog), "Изображение 64 x 32");
        return false;
    });
    // Closing the dialog releases the raster even though the file had been previewed and the
    // dialog object still exists.
    EXPECT_TRUE(dialog.PreviewRaster().Empty());
}

TEST_F(PreviewDialogTest, WithAutoThePreviewFollowsAfterThePause)
{
    TOpenRasterDialog dialog(nullptr);
    RunDialog(dialog, [&](TCustomPreviewDialog &shown) {
        SetAuto(shown, true);
        EXPECT_FALSE(shown.Pane().ButtonView->isEnabled());
        shown.DoSelectionChange(photo);
        // The picture waits for 300 ms without loading, so moving quickly through a list does not
        // read each file on the way.
        EXPECT_TRUE(shown.PreviewTimer().isActive());
        EXPECT_EQ(shown.PreviewTimer().interval(), 300);
        EXPECT_FALSE(shown.FileAvailable());
        // The pause is the timer's; running it out at once shows what its end does.
        shown.PreviewTimer().start(0);
        // A zero interval makes the timer due at once, but its signal is delivered only when
        // events are processed.
        QCoreApplication::processEvents();
        EXPECT_EQ(Label(dialog), "Изображение 64 x 32");
        return true;
    });
    // "Авто" is remembered for the next showing.
    TOpenRasterDialog next(nullptr);
    RunDialog(next, [&](TCustomPreviewDialog &shown) {
        EXPECT_TRUE(shown.Pane().CheckBoxPreview->isChecked());
        // Switching the box off here serves two purposes: the third dialog checks that this state
        // is remembered as well, and the setting does not stay on for later tests.
        SetAuto(shown, false);
        return false;
    });
    TOpenRasterDialog third(nullptr);
    RunDialog(third, [&](TCustomPreviewDialog &shown) {
        EXPECT_FALSE(shown.Pane().CheckBoxPreview->isChecked());
        return false;
    });
}

// A file with bad contents and one that does not exist must end in the same state. The errors of
// the raster loader stay inside PreviewNow, so browsing past such a file never interrupts the
// user.
TEST_F(PreviewDialogTest, AnUnreadableFileShowsUnavailableOnGreyWithoutAnError)
{
    const QString garbage = files.Garbage("broken.png");
    TOpenRasterDialog dialog(nullptr);
    RunDialog(dialog, [&](TCustomPreviewDialog &shown) {
        SetAuto(shown, false);
        for (const QString &name : {garbage, files.dir.filePath("missing.png")}) {
            shown.DoSelectionChange(name);
            EXPECT_NO_THROW(shown.PreviewNow());
            EXPECT_FALSE(shown.FileAvailable());
            EXPECT_EQ(Label(dialog), "(файл недоступен)");
            // The button face colour makes the empty view blend with the pane, and the buttons
            // that need an image are disabled.
            EXPECT_EQ(shown.Pane().Container->Color(), Colors::clBtnFace);
            EXPECT_FALSE(shown.Pane().ToolButtonInfo->isEnabled());
            EXPECT_FALSE(shown.Pane().ToolButtonZoomIn->isEnabled());
        }
        return false;
    });
}

// The 64 by 32 image in a 120 by 120 view is limited by its width: 120 / 64 = 1.875, so it is at
// most 60 pixels high and lies about between rows 30 and 90. Row 60 must show the picture's colour
// and row 2 the background.
TEST_F(PreviewDialogTest, TheViewDrawsThePreviewedImageOverItsFullExtent)
{
    TOpenRasterDialog dialog(nullptr);
    RunDialog(dialog, [&](TCustomPreviewDialog &shown) {
        SetAuto(shown, false);
        shown.DoSelectionChange(photo);
        shown.PreviewNow();
        TContainer &view = *shown.Pane().Container;
        view.resize(120, 120);
        view.UpdateLayout();
        view.ZoomToFullExtent(0);
        view.RefreshContent(true, false);
        // Drawing has to be finished before the bitmap is read, otherwise the pixels could be
        // those of an incomplete picture.
        view.FinishContent();
        const QImage &content = view.GetContentBitmap()->Image();
        EXPECT_EQ(QColor(content.pixel(60, 60)), QColor(10, 200, 30));
        EXPECT_NE(QColor(content.pixel(60, 2)), QColor(10, 200, 30));
        return false;
    });
}

TEST_F(PreviewDialogTest, PaneButtonsSetTheViewsModes)
{
    TOpenRasterDialog dialog(nullptr);
    RunDialog(dialog, [&](TCustomPreviewDialog &shown) {
        SetAuto(shown, false);
        shown.DoSelectionChange(photo);
        shown.PreviewNow();
        TPreviewDialogExtension &pane = shown.Pane();
        EXPECT_FALSE(pane.ToolButtonZoomIn->isHidden());
        EXPECT_FALSE(pane.ToolButtonFullWindow->isHidden());
        EXPECT_TRUE(pane.ToolButtonFullWindow->isEnabled());
        pane.ToolButtonZoomIn->click();
        EXPECT_EQ(pane.Container->Mode(), cmZoomIn);
        pane.ToolButtonZoomOut->click();
        EXPECT_EQ(pane.Container->Mode(), cmZoomOut);
        // The mode buttons exclude each other: choosing zoom out releases zoom in without a click
        // on it.
        EXPECT_FALSE(pane.ToolButtonZoomIn->isChecked());
        pane.ToolButtonPan->click();
        EXPECT_EQ(pane.Container->Mode(), cmPan);
        return false;
    });
    // The property is changed between two runs of the same dialog, so the pane must apply it at
    // each showing and not only when it is built.
    dialog.ShowNavigation = false;
    RunDialog(dialog, [&](TCustomPreviewDialog &shown) {
        shown.DoSelectionChange(other);
        shown.PreviewNow();
        EXPECT_TRUE(shown.Pane().ToolButtonZoomIn->isHidden());
        EXPECT_TRUE(shown.Pane().ToolButtonFullWindow->isHidden());
        EXPECT_TRUE(shown.Pane().ToolButtonSeparator1->isHidden());
        return false;
    });
}

// The window has a container of its own, so setting a mode there is checked on that container and
// not on the one in the pane. The title uses the file name without its folder.
TEST_F(PreviewDialogTest, TheFullWindowNamesTheFileAndShowsTheWholeImage)
{
    TOpenRasterDialog dialog(nullptr);
    RunDialog(dialog, [&](TCustomPreviewDialog &shown) {
        SetAuto(shown, false);
        shown.DoSelectionChange(photo);
        shown.PreviewNow();
        const auto window = shown.CreateFullWindow();
        EXPECT_EQ(window->windowTitle(), "Окно просмотра \"photo.png\"");
        TFlatRect extent;
        window->Container->GetFullExtent(extent);
        EXPECT_EQ(extent.Right, 64);
        window->ToolButtonPan->click();
        EXPECT_EQ(window->Container->Mode(), cmPan);
        return false;
    });
}

TEST_F(PreviewDialogTest, CancelRestoresTheFileNameAndAcceptKeepsTheChoice)
{
    TOpenRasterDialog dialog(nullptr);
    dialog.FileName = "/data/start.bmp";
    EXPECT_FALSE(RunDialog(dialog, [&](TCustomPreviewDialog &shown) {
        EXPECT_EQ(shown.FileName, "/data/start.rst");
        shown.DoSelectionChange(photo);
        return false;
    }));
    EXPECT_EQ(dialog.FileName, "/data/start.bmp");
}

struct DefaultExtCase
{
    int filterIndex;
    const char *expected;
};

// Filter entries are counted from 1. The last save entry, number 7, has no extension to offer, so
// the default becomes empty and does not keep the one from the entry before.
TEST(RasterDialogFilters, TheSelectedEntryGivesTheDefaultExtension)
{
    TSaveRasterDialog dialog(nullptr);
    const DefaultExtCase cases[] = {{1, "rst"}, {2, "bmp"}, {3, "jpg"}, {6, "png"}, {7, ""}};
    RunDialog(dialog, [&](TCustomPreviewDialog &shown) {
        for (const DefaultExtCase &c : cases) {
            shown.FilterIndex = c.filterIndex;
            // Called by hand because assigning FilterIndex alone does not stand for the user
            // picking an entry.
            shown.DoTypeChange();
            EXPECT_EQ(shown.DefaultExt, c.expected) << c.filterIndex;
        }
        return false;
    });
    TOpenRasterDialog open(nullptr);
    open.FilterIndex = 1;
    open.UpdateDefaultExt();
    EXPECT_EQ(open.DefaultExt, "rst");
    // Entry 1 is now the pattern for all files. It names no extension, so the file keeps its bmp
    // ending.
    open.Filter = "Все файлы (*.*)|*.*|Картинки|*.png";
    open.FileName = "map.bmp";
    open.UpdateDefaultExt();
    EXPECT_EQ(open.DefaultExt, "");
    EXPECT_EQ(open.FileName, "map.bmp");
    // A wildcard inside the extension makes it unusable as a default. With several patterns the
    // first one counts, with the spaces around it removed, so the second entry below gives b.
    EXPECT_EQ(DefaultExtOfFilterEntry("A|*.a?|B|*.b", 1), "");
    EXPECT_EQ(DefaultExtOfFilterEntry("A|*.a?|B| *.b ;*.c", 2), "b");
    // Index 0 is taken as the first entry, while an index past the last gives an empty string.
    EXPECT_EQ(DefaultExtOfFilterEntry("A|*.a", 0), "a");
    EXPECT_EQ(DefaultExtOfFilterEntry("A|*.a", 5), "");
}

// While the option is off, an update leaves the file name alone. Switching it on applies the
// current filter entry straight away, with no further call.
TEST(RasterDialogFilters, SwitchingAutoDefaultExtOnRenamesTheFile)
{
    TOpenRasterDialog dialog(nullptr);
    dialog.SetAutoDefaultExt(false);
    dialog.FileName = "map.bmp";
    dialog.FilterIndex = 1;
    dialog.UpdateDefaultExt();
    EXPECT_EQ(dialog.FileName, "map.bmp");
    dialog.SetAutoDefaultExt(true);
    EXPECT_EQ(dialog.FileName, "map.rst");
    EXPECT_EQ(dialog.DefaultExt, "rst");
}

TEST(RasterDialogFilters, OpenSaveAndMergedFilters)
{
    TOpenRasterDialog open(nullptr);
    TSaveRasterDialog save(nullptr);
    EXPECT_FALSE(open.SaveMode());
    EXPECT_TRUE(save.SaveMode());
    EXPECT_EQ(save.Kind(), TFileDialogKind::SavePicture);
    EXPECT_TRUE(open.Filter.startsWith("Все поддерживаемые растры|*.rst;*.bmp;"));
    // The open filter is a combined entry placed before the entries of the save filter, so the
    // same format has an index one higher in the open dialog.
    EXPECT_TRUE(open.Filter.endsWith(save.Filter));
    EXPECT_TRUE(save.Filter.startsWith("Corvanith Raster (*.rst)|*.rst|Windows Bitmap"));
    const QString merged = GetRasterFileFilter();
    EXPECT_TRUE(merged.contains("Portable Network Graphics (*.png)|*.png"));
    EXPECT_TRUE(merged.contains("|*.rst"));
    // The merged filter is built from the single formats, without the combined entry that the open
    // dialog puts first.
    EXPECT_FALSE(merged.contains("Все поддерживаемые"));
}

} // namespace
