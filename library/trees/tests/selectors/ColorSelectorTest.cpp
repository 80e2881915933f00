/*
 * Drives a colour selector through its methods and simulated mouse and key input, then checks the
 * colour, the popup grid and the stored user colours. Each test gets a fresh form holding a
 * ScriptedColorSelector, whose dialog answer is set in two fields, while closeUps and changes log
 * its events. Grid clicks go to the popup at positions the selector itself reports. The user
 * colours outlive a single selector, so the fixture resets them before and after each test.
 */
#include "library/trees/selectors/ColorPalette.h"
#include "library/trees/selectors/ColorSelector.h"

#include "library/core/storage/Storage.h"
#include "platform/testing/TemporaryRegistry.h"
#include "platform/ui/forms/Hints.h"
#include "platform/ui/controls/PopupWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A selector whose colour dialog answers with a given colour instead of showing itself.
class ScriptedColorSelector : public TColorSelector
{
public:
    using TColorSelector::TColorSelector;
    TColor dialogColor = Colors::clBlack;
    bool dialogAccepts = false;

protected:
    // Color is written even when the answer is a refusal, so a test can hand the selector a colour
    // from a cancelled dialog.
    bool ExecuteColorDialog(TColor &Color) override
    {
        Color = dialogColor;
        return dialogAccepts;
    }
};

// hives is declared first, so it is built before the form and destroyed after it. The selector
// belongs to the form as its child and needs no delete here.
class ColorSelectorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetUserColors();
        form.resize(300, 200);
        selector = new ScriptedColorSelector(&form);
        selector->move(10, 10);
        selector->resize(80, 21);
        selector->OnCloseUp = [this](TCustomSelector *, bool selected) { closeUps.push_back(selected); };
        selector->OnChange = [this](TCustomSelector *) { ++changes; };
        form.show();
        form.activateWindow();
        selector->setFocus();
    }
    void TearDown() override { ResetUserColors(); }

    QWidget *Popup() const { return selector->PopupControl(); }
    QImage GridPicture() const { return Popup()->grab().toImage(); }
    QPoint CellCentre(int col, int row) const { return selector->GetCellRect(col, row).center(); }

    TemporaryRegistry hives;
    QWidget form;
    ScriptedColorSelector *selector = nullptr;
    std::vector<bool> closeUps;
    int changes = 0;
};

// One cell has two roles: grey while None is not allowed, and the None cell once it is. It does
// not move, so one rectangle serves both openings.
TEST_F(ColorSelectorFixture, TopRightCellIsGreyOrTheNoneCell)
{
    selector->DropDown();
    ASSERT_TRUE(selector->DroppedDown());
    const QRect cell = selector->GetCellRect(14, 0);
    EXPECT_EQ(GridPicture().pixelColor(cell.center()), QColor(0x80, 0x80, 0x80));
    QTest::mouseClick(Popup(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(selector->Color(), 0x808080);

    selector->SetAllowNone(true);
    selector->DropDown();
    const QImage crossed = GridPicture();
    EXPECT_EQ(crossed.pixelColor(cell.topLeft()), QColor(Qt::black));
    EXPECT_EQ(crossed.pixelColor(cell.topLeft() + QPoint(3, 1)), QColor(Qt::white));
    QTest::mouseClick(Popup(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(selector->None());
    EXPECT_EQ(closeUps, (std::vector<bool>{true, true}));
}

// SetNone(true) has an effect only while None is allowed. Switching None off, or forbidding it
// while it is set, gives black rather than an earlier colour.
TEST_F(ColorSelectorFixture, NoneOffTurnsSystemColoursBlack)
{
    selector->SetColor(Colors::clBtnFace);
    selector->SetNone(false);
    EXPECT_EQ(selector->Color(), Colors::clBlack);
    selector->SetNone(true);
    EXPECT_FALSE(selector->None());
    selector->SetAllowNone(true);
    selector->SetNone(true);
    EXPECT_TRUE(selector->None());
    selector->SetAllowNone(false);
    EXPECT_EQ(selector->Color(), Colors::clBlack);
}

TEST_F(ColorSelectorFixture, OtherColourJoinsTheUserColoursEvenWhenCancelled)
{
    selector->SetColor(0x123456);
    selector->dialogColor = 0x00AA00;
    selector->dialogAccepts = false;
    // Cell (10, 16) lies in the other-colour field, columns 8 to 14 of rows 16 and 17, so
    // selecting it runs the dialog.
    selector->SelectCell(10, 16);
    EXPECT_EQ(selector->Color(), 0x123456);
    EXPECT_EQ(UserColors()[0], 0x00AA00);
    TStorage storage;
    storage.SetPlugin(false);
    // Stored names count from 1, so UserColors()[0] is Color #1. The default of -1 tells a missing
    // entry from the white 0xFFFFFF that an unused place is saved as.
    EXPECT_EQ(storage.ReadSectionInteger(QStringLiteral("Custom colors"), QStringLiteral("Color #1"), -1), 0x00AA00);
    EXPECT_EQ(storage.ReadSectionInteger(QStringLiteral("Custom colors"), QStringLiteral("Color #2"), -1), 0xFFFFFF);

    selector->dialogColor = 0x0000CC;
    selector->dialogAccepts = true;
    selector->SelectCell(14, 17);
    EXPECT_EQ(selector->Color(), 0x0000CC);
    EXPECT_EQ(selector->CellColor(1, 16), 0x00AA00);
}

TEST_F(ColorSelectorFixture, UserColoursAreReadMaskedFromTheSettings)
{
    TStorage storage;
    storage.SetPlugin(false);
    storage.WriteSectionInteger(QStringLiteral("Custom colors"), QStringLiteral("Color #3"), int(0x7F112233));
    ResetUserColors();
    // Only the low 24 bits are kept: 0x7F112233 becomes 0x112233. Color #4 was not written and
    // reads as white.
    EXPECT_EQ(UserColors()[2], 0x112233);
    EXPECT_EQ(UserColors()[3], 0xFFFFFF);
}

TEST_F(ColorSelectorFixture, HotCellWritesItsDigits)
{
    selector->DropDown();
    QTest::mouseMove(Popup(), CellCentre(1, 0));
    EXPECT_EQ(selector->HotCol, 1);
    EXPECT_EQ(selector->HotRow, 0);
    // Over the other-colour field the highlight stays where it was.
    QTest::mouseMove(Popup(), CellCentre(10, 17));
    EXPECT_EQ(selector->HotCol, 1);
    const QImage withRed = GridPicture();
    // $0000FF: red "FF" in the first two digits, "0" in the others.
    const QRect field = selector->GetCellsRect(8, 16, 14, 17);
    const QImage &picture = OtherColorPicture();
    // The glyph coordinates below depend on this size: glyph 15 covers x 75 to 79, and rows 22 to
    // 29 are the last eight of 30.
    ASSERT_EQ(picture.size(), QSize(87, 30));
    const auto digitMatches = [&](int i, int glyph) {
        // Digits are 6 pixels apart with 7 more between pairs: digit 1 starts at 28 + 6 = 34,
        // digit 2 at 28 + 12 + 7 = 47 and digit 5 at 28 + 30 + 14 = 72.
        const QPoint at(field.left() + 28 + 6 * i + 7 * (i / 2), field.top() + 2);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 5; ++x)
                if ((picture.pixelColor(5 * glyph + x, 22 + y).alpha() != 0) !=
                    (withRed.pixelColor(at + QPoint(x, y)) == QColor(Qt::black)))
                    return false;
        return true;
    };
    EXPECT_TRUE(digitMatches(0, 15));
    EXPECT_TRUE(digitMatches(1, 15));
    EXPECT_TRUE(digitMatches(2, 0));
    EXPECT_TRUE(digitMatches(5, 0));
}

// Hints are off for the whole application while the grid is open, so closing by key must bring
// them back. Both closings report false, as no cell was chosen.
TEST_F(ColorSelectorFixture, KeysOpenAndCloseTheGrid)
{
    QTest::keyClick(selector, Qt::Key_F4);
    EXPECT_TRUE(selector->DroppedDown());
    EXPECT_EQ(TCustomSelector::OpenSelector(), selector);
    EXPECT_FALSE(ApplicationShowHint());
    QTest::keyClick(selector, Qt::Key_F4);
    EXPECT_FALSE(selector->DroppedDown());
    EXPECT_TRUE(ApplicationShowHint());
    QTest::keyClick(selector, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(selector->DroppedDown());
    QTest::keyClick(selector, Qt::Key_Escape);
    EXPECT_FALSE(selector->DroppedDown());
    EXPECT_EQ(closeUps, (std::vector<bool>{false, false}));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(TCustomSelector::OpenSelector(), nullptr);
}

TEST_F(ColorSelectorFixture, HandledDropDownKeepsTheGridClosedAndHintsOn)
{
    selector->OnDropDown = [](TCustomSelector *, bool &handled) { handled = true; };
    QTest::keyClick(selector, Qt::Key_F4);
    EXPECT_FALSE(selector->DroppedDown());
    EXPECT_TRUE(ApplicationShowHint());
    EXPECT_TRUE(closeUps.empty());
}

TEST_F(ColorSelectorFixture, DropDownStyleAppliesOnTheValueAndOpensOnTheArrow)
{
    selector->SetStyle(ssDropDown);
    QWidget *image = selector->findChild<QWidget *>(QStringLiteral("SelectorImage"));
    ASSERT_NE(image, nullptr);
    // In the ssDropDown style a click on the value fires OnChange without opening; the arrow then
    // opens the grid without firing it.
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(selector->DroppedDown());
    auto *arrow = selector->findChild<TSpeedButton *>(QStringLiteral("ComboButton"));
    ASSERT_NE(arrow, nullptr);
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_TRUE(selector->DroppedDown());
    EXPECT_EQ(changes, 1);
}

TEST_F(ColorSelectorFixture, SimpleStyleOpensOnTheValue)
{
    QWidget *image = selector->findChild<QWidget *>(QStringLiteral("SelectorImage"));
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(selector->DroppedDown());
    EXPECT_EQ(changes, 0);
}

TEST_F(ColorSelectorFixture, OpensAboveNearTheBottomOfTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget low;
    // The selector's top is about 50 pixels above the screen's bottom edge, too little for a popup
    // 218 high, so it has to open upwards.
    low.setGeometry(screen.left() + 20, screen.bottom() - 60, 200, 40);
    auto *lowSelector = new TColorSelector(&low);
    lowSelector->move(0, 10);
    low.show();
    lowSelector->DropDown();
    const QRect popup = lowSelector->PopupWindow()->geometry();
    EXPECT_EQ(popup.size(), QSize(199, 218));
    // QRect::bottom() is the last row inside, so one more is the row where the selector begins:
    // the two touch without overlapping.
    EXPECT_EQ(popup.bottom() + 1, lowSelector->mapToGlobal(QPoint(0, 0)).y());

    // Opening another selector closes the first.
    selector->DropDown();
    EXPECT_FALSE(lowSelector->DroppedDown());
    EXPECT_EQ(TCustomSelector::OpenSelector(), selector);
    EXPECT_GT(selector->PopupWindow()->geometry().top(), selector->mapToGlobal(QPoint(0, 0)).y());
}

} // namespace
