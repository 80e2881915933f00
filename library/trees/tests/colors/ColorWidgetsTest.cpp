/*
 * Exercises the colour pickers, the page control that hosts them and the modal colour dialog as
 * live widgets, mostly through synthetic mouse and key input. A colour enters through a setter, a
 * click or an edit, and is read back from the widget, its buffer or the dialog. The pages share
 * one colour value, so several tests check that switching pages or closing the dialog neither
 * loses nor alters it. Dialog tests queue their actions before calling Execute, because that call
 * blocks until the form closes.
 */
#include "library/controls/edits/IntegerEdit.h"
#include "library/controls/edits/TextEdit.h"
#include "library/trees/colors/ColorControls.h"
#include "library/trees/colors/ColorCube.h"
#include "library/trees/colors/ColorPickers.h"
#include "library/trees/colors/ColorSelectDlg.h"
#include "library/trees/colors/ColorValues.h"
#include "library/trees/colors/PaletteGrid.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Colors;

TEST(ColorPickers, TheSliderShowsARampAndTheWheelKeepsItsBackground)
{
    TColorMultiplier slider;
    slider.resize(26, 266);
    slider.SetMultiColor(clRed);
    const QImage picture = slider.Render();
    EXPECT_EQ(slider.Value(), 1);
    // The ramp runs from row 5 to row height - 5, here 261: the full colour is at the top and
    // black at the bottom.
    EXPECT_EQ(QColor(slider.Buffer().pixel(10, 5)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(slider.Buffer().pixel(10, 266 - 5)), QColor(0, 0, 0));

    TColorCircle wheel;
    wheel.resize(101, 101);
    wheel.SetColorCircleType(ccCircle);
    wheel.SetInsideRadius(10);
    wheel.Render();
    const QColor background = QColor(wheel.Buffer().pixel(0, 0));
    // The centre is near (50, 50), so this point lies 2 pixels out, within the inside radius of
    // 10, and keeps the background. The next one lies 30 out, on the coloured ring.
    EXPECT_EQ(QColor(wheel.Buffer().pixel(52, 50)), background);
    EXPECT_NE(QColor(wheel.Buffer().pixel(80, 50)), background);
}

TEST(ColorPickers, AClickOutsideTheWheelLandsOnItsRimAndClearsTheKeyPosition)
{
    TColorCircle wheel;
    wheel.resize(101, 101);
    wheel.SetColorCircleType(ccCircle);
    wheel.show();
    // The x works out at 135, beyond the 101 pixel wide widget and level with the centre, so the
    // marker is pulled back along a horizontal line.
    QTest::mouseClick(&wheel, Qt::LeftButton, {}, QPoint(150 / 2 + 60, 50));
    EXPECT_EQ(wheel.Marker(), QPoint(99, 50));
    EXPECT_EQ(wheel.CursorId(), crArrow);
    QTest::keyClick(&wheel, Qt::Key_Right, Qt::ControlModifier);
    const QPoint once = wheel.Marker();
    QTest::keyClick(&wheel, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NE(wheel.Marker(), once);
    // The marker sits on whole pixels and can fall slightly short of the rim, hence 245 rather
    // than the full 255.
    EXPECT_GE(ColorToHsv(wheel.GetColor()).S, 245);  // on the rim
}

TEST(ColorPickers, TheCubesRedHandleDraggedAboveAndBelow)
{
    for (bool decremental : {false, true}) {
        TColorCube cube;
        cube.resize(270, 266);
        cube.SetDecremental(decremental);
        cube.SetColor(RGBColor(128, 128, 128));
        cube.show();
        const QPoint red = cube.GetRedHandle();
        QTest::mousePress(&cube, Qt::LeftButton, {}, red);
        EXPECT_EQ(cube.CursorId(), TColorPanel::PipetteCursor);
        // Built by hand so that it reports the left button as held during the move, which is what
        // makes it a drag.
        QMouseEvent above(QEvent::MouseMove, QPointF(red.x(), 0), QPointF(), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&cube, &above);
        // Row 0 is past the end of the red axis, so the channel stops at its limit. In decremental
        // mode the axis runs the other way and the same end means 0.
        EXPECT_EQ(RedOf(cube.GetColor()), decremental ? 0 : 255);
        QMouseEvent below(QEvent::MouseMove, QPointF(red.x(), 265), QPointF(), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&cube, &below);
        EXPECT_EQ(RedOf(cube.GetColor()), decremental ? 255 : 0);
        QTest::mouseRelease(&cube, Qt::LeftButton, {}, QPoint(red.x(), 265));
    }
}

TEST(ColorPickers, BlackHasNoDirectionAndStaysBlack)
{
    TColorMultiplier slider;
    TColorCube cube;
    cube.SetColorMultiplier(&slider);
    // A colour with a real direction goes first, so that the zero found after black shows the old
    // direction was dropped.
    cube.SetColor(RGBColor(10, 20, 30));
    cube.SetColor(clBlack);
    EXPECT_EQ(cube.Direction()[0], 0);
    // The slider is set quietly and the multiplier applied by an explicit call, so the result
    // comes from that call. Scaling a zero direction must give black again.
    slider.SetValueQuietly(0.5);
    cube.ApplyMultiplier();
    EXPECT_EQ(cube.GetColor(), clBlack);
}

TEST(ColorControls, PagesAndPalettes)
{
    TColorControls controls;
    int changes = 0;
    controls.OnChange = [&](QObject *) { ++changes; };
    controls.SetColorControlType(ctHSBHue);
    EXPECT_EQ(changes, 0);
    controls.SetColorControlType(ctPalette);
    // Palette 1 has 216 colours, so cell 215 is its last and 216 is the first index beyond it.
    controls.SetPaletteIndex(1);
    controls.SetPaletteColorIndex(216);
    controls.SetPaletteColorIndex(215);
    EXPECT_EQ(controls.PaletteColorIndex(), 215);
    EXPECT_EQ(controls.ColorValue(), clBlack);
    EXPECT_TRUE(controls.IsBeyondPalette(216));
    // An unknown page type is ignored and the current page stays.
    controls.SetColorControlType(255);
    EXPECT_EQ(controls.ColorControlType(), ctPalette);

    // Page Down moves to the next palette but keeps the colour until a cell is chosen.
    const TColor before = controls.ColorValue();
    QTest::keyClick(controls.Grid(), Qt::Key_PageDown);
    EXPECT_EQ(controls.PaletteIndex(), 2);
    EXPECT_EQ(controls.ColorValue(), before);
    // An arrow key chooses a cell, unlike Page Down, and so the value now follows the grid.
    QTest::keyClick(controls.Grid(), Qt::Key_Left);
    EXPECT_NE(controls.ColorValue(), before);
}

TEST(ColorControls, TheColourReachesEveryPage)
{
    TColorControls controls;
    // The colour is set once, before either page is selected, then read from each picker to show
    // that both received it.
    controls.SetColorValue(RGBColor(200, 40, 40));
    controls.SetColorControlType(ct3DAdditive);
    EXPECT_EQ(controls.Cube()->GetColor(), RGBColor(200, 40, 40));
    controls.SetColorControlType(ctHSBWheel);
    EXPECT_EQ(controls.Wheel()->GetColor(), RGBColor(200, 40, 40));
    EXPECT_EQ(controls.Wheel()->ColorCircleType(), ccCircle);
    EXPECT_EQ(controls.ColorValue(), RGBColor(200, 40, 40)) << "showing a page keeps the value";
    controls.SetColorControlType(ctPalette);
    EXPECT_NE(controls.ColorValue(), RGBColor(200, 40, 40)) << "the palette page takes its current cell";
}

TEST(ColorDialog, ARGBColourOfTheComponent)
{
    TExColorDialog dialog;
    EXPECT_EQ(dialog.ARGBColor(), 0xFFFFFFFFu);
    dialog.SetARGBColor(0x80FF0000u);
    // The top byte 0x80 is alpha and is kept apart from the colour. Red is the low byte of a
    // TColor, so ARGB FF0000 becomes 0x0000FF.
    EXPECT_EQ(dialog.Color(), 0x0000FF);
    EXPECT_EQ(dialog.ARGBColor(), 0x80FF0000u);
    EXPECT_EQ(dialog.ActivePage(), cdpHSBHue);
}

TEST(ColorDialog, ChannelAndCodeEdits)
{
    TColorSelectDlg form;
    auto *code = form.findChild<TTextEdit *>("TextEdit");
    auto *blue = form.findChild<TIntegerEdit *>("IntegerEdit3");
    ASSERT_NE(code, nullptr);
    ASSERT_NE(blue, nullptr);
    form.show();
    code->setFocus();
    // Selecting everything makes the typed digits replace the old code instead of being added to
    // it.
    code->selectAll();
    QTest::keyClicks(code, "0000FF");
    EXPECT_EQ(form.GetSelectedColor(), RGBColor(0, 0, 255));

    for (const char *name : {"IntegerEdit1", "IntegerEdit2"})
        form.findChild<TIntegerEdit *>(name)->SetValue(0);
    blue->SetValue(15);
    // Called directly once all three channels hold their values, to combine them into one colour
    // and refresh the code.
    form.IntegerEdit1Change();
    EXPECT_EQ(code->GetText().trimmed(), "F");
    // Going through 14 first makes 15 a real change, so the text compared below was written by the
    // setter and is not left over from the edits above. Leading places may be blanks, hence the
    // replacement by zeros.
    form.SetSelectedColor(RGBColor(0, 0, 14));
    form.SetSelectedColor(RGBColor(0, 0, 15));
    EXPECT_EQ(code->GetText().replace(' ', '0'), "00000F");

    form.SetTabIndex(cdpPalettes);
    // The page change is handled by this call, after which the edits are read-only because the
    // colour comes from the palette cells.
    form.TabControlChange();
    EXPECT_TRUE(blue->ReadOnly());
    EXPECT_TRUE(code->ReadOnly());
}

TEST(ColorDialog, ApplyCancelAndButtonPlaces)
{
    struct Case {
        bool Apply;
        TColor Expected;
    } cases[] = {{true, RGBColor(0, 255, 0)}, {false, RGBColor(255, 0, 0)}};
    for (const Case &c : cases) {
        TExColorDialog dialog;
        dialog.SetColor(RGBColor(255, 0, 0));
        dialog.SetApplyButtonVisible(c.Apply);
        int applied = 0;
        dialog.OnApply = [&](QObject *) { ++applied; };
        QPoint ok, cancel;
        // Execute runs its own event loop, so this must be queued first; it fires once the loop is
        // running and the form exists. The captured locals outlive the call.
        QTimer::singleShot(0, [&] {
            TColorSelectDlg *form = dialog.Form();
            ASSERT_NE(form, nullptr);
            // The buttons are anchored right: at the designed width 441 they stand at 281 and 361.
            const QPoint shift(form->width() - 441, 0);
            ok = form->findChild<QPushButton *>("OKBtn")->pos() - shift;
            cancel = form->findChild<QPushButton *>("CancelBtn")->pos() - shift;
            // Changes the colour while the form is open. Apply makes green final even though
            // Cancel follows; without Apply, Cancel brings back the red the dialog opened with.
            dialog.SetColor(RGBColor(0, 255, 0));
            if (c.Apply)
                form->findChild<QPushButton *>("ApplyButton")->click();
            form->findChild<QPushButton *>("CancelBtn")->click();
        });
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(dialog.Color(), c.Expected);
        EXPECT_EQ(applied, c.Apply ? 1 : 0);
        EXPECT_EQ(dialog.Form(), nullptr);
        if (!c.Apply) {
            EXPECT_EQ(ok.x(), 281);
            EXPECT_EQ(cancel.x(), 361);
        } else {
            // A visible Apply button needs room at the right, so OK moves 80 pixels left, from 281
            // to 201.
            EXPECT_EQ(ok.x(), 201);
        }
    }
}

// Opened on a colour and closed with OK, the dialog gives that colour back on every page,
// however coarsely the page's markers show it; the old and new swatches agree meanwhile.
TEST(ColorDialog, OkWithoutTouchingReturnsTheColourItOpenedOn)
{
    const TColor colors[] = {RGBColor(200, 40, 40), RGBColor(128, 128, 128), RGBColor(30, 144, 255),
                             RGBColor(1, 2, 3),     RGBColor(255, 255, 254), clBlack,
                             clWhite,               RGBColor(0, 128, 64)};
    for (int page = cdpHSBHue; page <= cdpPalettes; ++page)
        for (const TColor color : colors) {
            TExColorDialog dialog;
            dialog.SetColor(color);
            dialog.SetActivePage(page);
            // A palette cell is preset on every page, including the palette page, to show that an
            // untouched cell does not override the colour.
            dialog.SetPaletteIndex(3);
            dialog.SetPaletteColorIndex(40);
            QImage swatches;
            QTimer::singleShot(0, [&] {
                TColorSelectDlg *form = dialog.Form();
                ASSERT_NE(form, nullptr);
                // Grabbed before OK is clicked, since the form is gone once Execute returns. The
                // image is a copy and can be examined afterwards.
                swatches = form->findChild<QWidget *>("ColorPaintBox")->grab().toImage();
                form->findChild<QPushButton *>("OKBtn")->click();
            });
            ASSERT_TRUE(dialog.Execute()) << page;
            EXPECT_EQ(dialog.Color(), color) << "page " << page << ", colour " << std::hex << color;
            ASSERT_FALSE(swatches.isNull());
            // The swatches are stacked: row 5 samples one and the fifth row from the bottom the
            // other, both in the middle column.
            EXPECT_EQ(swatches.pixel(swatches.width() / 2, 5),
                      swatches.pixel(swatches.width() / 2, swatches.height() - 5))
                << "page " << page << ", colour " << std::hex << color;
        }
}
