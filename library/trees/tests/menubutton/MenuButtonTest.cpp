/*
 * Checks TMenuButton: when a press drops its menu, which entry becomes current, and how glyph,
 * menu and hints look. The fixture answers the button's questions about groups and items from
 * plain lists and counts them, so a test can tell whether the events were asked. SetGroups comes
 * first in the fixture's tests; then the test presses the button or calls DropDown and inspects
 * PopupMenu. Menu pictures are checked by pixels from a grab. The last two tests need no fixture:
 * one covers hint texts, the other the painter installed at start-up.
 */
#include "library/trees/menubutton/MenuButton.h"

#include "library/controls/drawing/MenuColors.h"
#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/forms/Hints.h"
#include "platform/ui/events/PlatformHooks.h"

#include <QMenu>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A button whose groups are given as lists of item names.
class MenuButtonFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        button.resize(23, 22);
        button.OnGetGroup = [this](TMenuButton *, int g, QString &name, int &count, int &) {
            ++groupQuestions;
            name = QStringLiteral("G%1").arg(g);
            count = int(groups[g].size());
        };
        // The answer is the bare list entry; a name of "-" makes a separator.
        button.OnGetItem = [this](TMenuButton *, int g, int i, QString &name, bool &, TShortCut &, int &) {
            ++itemQuestions;
            name = groups[g][i];
        };
    }
    void SetGroups(std::vector<std::vector<QString>> value)
    {
        // The lists are replaced before the number is set, so questions asked during that call are
        // answered from the new ones.
        groups = std::move(value);
        button.SetGroupNumber(int(groups.size()));
    }
    // The button may have no menu yet, so the pointer is tested first.
    bool MenuShown() const { return button.PopupMenu() && button.PopupMenu()->isVisible(); }

    QWidget parent;
    // The button is a member and also a child of parent. Declared after it, the button is
    // destroyed first and leaves its parent, which would otherwise try to delete it.
    TMenuButton button{&parent};
    std::vector<std::vector<QString>> groups;
    int groupQuestions = 0;
    int itemQuestions = 0;
};

TEST_F(MenuButtonFixture, RadioButtonWithoutTimeoutDropsAtFirstPress)
{
    SetGroups({{"a", "b"}, {"c"}});
    button.SetGroupIndex(1);
    button.SetDropDownTimeout(0);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_TRUE(button.Down());
    EXPECT_TRUE(MenuShown());
    button.PopupMenu()->close();
}

TEST_F(MenuButtonFixture, RadioButtonWithTimeoutOnlySelectsOnAShortPress)
{
    SetGroups({{"a", "b"}});
    button.SetGroupIndex(1);
    // The timeout is left at its starting value here. A click is released before it runs out, so
    // the button goes down without a menu.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.Down());
    EXPECT_FALSE(MenuShown());
    // Once down, the press itself drops the menu.
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_TRUE(MenuShown());
    button.PopupMenu()->close();
}

TEST_F(MenuButtonFixture, SingleItemGivesNoMenuAndNoTriangle)
{
    SetGroups({{"only"}});
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_FALSE(MenuShown());
    const QImage glyph = button.DrawGlyph();
    // The glyph is 4 pixels smaller than the button each way: 23 x 22 gives 19 x 18.
    ASSERT_EQ(glyph.size(), QSize(19, 18));
    // One item offers no choice, so the whole glyph must be in the transparent colour; a single
    // other pixel would be part of a triangle.
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            ASSERT_EQ(glyph.pixelColor(x, y), QColor(255, 0, 255)) << x << "," << y;

    SetGroups({{"one", "two"}});
    const QImage withChoice = button.DrawGlyph();
    EXPECT_EQ(withChoice.pixelColor(17, 16), QColor(Qt::black));
    EXPECT_EQ(withChoice.pixelColor(18, 17), QColor(Qt::black));
    // The long side, from (12, 17) to (18, 11), is given back to the transparent colour.
    EXPECT_EQ(withChoice.pixelColor(15, 14), QColor(255, 0, 255));
    EXPECT_EQ(withChoice.pixelColor(14, 12), QColor(255, 0, 255));
}

TEST_F(MenuButtonFixture, ItemPastTheEndStepsBackOverSeparators)
{
    SetGroups({{"a", "b", "-", "-"}, {"c", "d"}});
    struct Case
    {
        int group, item, expectedGroup, expectedItem;
    };
    // Indexes outside the lists are brought inside, then separators are stepped over backwards.
    // Item 9 of group 0 becomes 3, a separator, as is 2, and ends at 1. Group 5 becomes 1, and -3
    // with -1 becomes 0 and 0.
    const Case cases[] = {{0, 9, 0, 1}, {1, 9, 1, 1}, {5, 0, 1, 0}, {-3, -1, 0, 0}, {0, 3, 0, 1}};
    for (const Case &c : cases) {
        button.SetGroupItem(c.group, c.item);
        EXPECT_EQ(button.Group(), c.expectedGroup);
        EXPECT_EQ(button.Item(), c.expectedItem) << c.group << "," << c.item;
    }
}

TEST_F(MenuButtonFixture, DropdownMenuIsUsedWithoutAskingTheEvents)
{
    SetGroups({{"a", "b"}});
    QMenu ready;
    ready.addAction(QStringLiteral("ready"));
    button.SetDropdownMenu(&ready);
    // SetGroups and SetDropdownMenu may have asked the events already, so the counters are reset
    // to measure DropDown alone.
    groupQuestions = itemQuestions = 0;
    button.DropDown();
    EXPECT_TRUE(ready.isVisible());
    EXPECT_EQ(itemQuestions, 0);
    EXPECT_EQ(groupQuestions, 0);
    ready.close();
    // Drawing still asks about the groups, even with a ready menu attached.
    button.DrawGlyph();
    EXPECT_GT(groupQuestions, 0);
}

TEST_F(MenuButtonFixture, GroupOfThreeHundredItemsSelectsItem256)
{
    std::vector<QString> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(QStringLiteral("i%1").arg(i));
    // The second group makes the menu show one submenu per group, and the long group is reached
    // through the first.
    SetGroups({many, {"x", "y"}});
    button.DropDown();
    ASSERT_TRUE(MenuShown());
    QMenu *sub = button.PopupMenu()->actions().at(0)->menu();
    ASSERT_NE(sub, nullptr);
    // Index 256 does not fit in a byte and would wrap to 0 there, so this entry shows that the
    // item number is kept whole.
    sub->actions().at(256)->trigger();
    EXPECT_EQ(button.Group(), 0);
    EXPECT_EQ(button.Item(), 256);
    button.PopupMenu()->close();
}

TEST_F(MenuButtonFixture, MenuMarksTheCurrentEntries)
{
    // The three groups take three forms: several items become a submenu, a single item stands
    // directly in the menu under its own name, and an empty group is a disabled entry.
    SetGroups({{"a", "b"}, {"single"}, {}});
    button.SetGroupItem(0, 1);
    button.DropDown();
    ASSERT_TRUE(MenuShown());
    const QList<QAction *> entries = button.PopupMenu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0]->isChecked());
    EXPECT_EQ(entries[0]->menu()->defaultAction()->text(), QStringLiteral("b"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("single"));
    EXPECT_FALSE(entries[2]->isEnabled());
    // Choosing the direct entry selects its group, though no submenu was involved.
    entries[1]->trigger();
    EXPECT_EQ(button.Group(), 1);
    button.PopupMenu()->close();
}

TEST_F(MenuButtonFixture, OwnerDrawnEntriesAreMeasuredAndDrawnByTheButton)
{
    SetGroups({{"first", "-", "third"}});
    button.OwnerDraw = true;
    button.OwnerDrawWidth = 20;
    button.OwnerDrawHeight = 24;
    std::vector<std::pair<int, int>> drawn;
    button.OnDrawItem = [&](TMenuButton *, int group, int item, QPainter &painter, const QRect &rect) {
        drawn.emplace_back(group, item);
        // The rectangle is relative to the entry, so it is the same for both drawn entries. It
        // starts one pixel in and is one pixel smaller than the 20 x 24 asked for.
        EXPECT_EQ(rect, QRect(1, 1, 19, 23));
        painter.fillRect(rect, Qt::red);
    };
    button.DropDown();
    ASSERT_TRUE(MenuShown());
    QMenu *menu = button.PopupMenu();
    const QList<QAction *> entries = menu->actions();
    ASSERT_EQ(entries.size(), 3);
    // An entry is 4 pixels taller than OwnerDrawHeight, 24 + 4 = 28; a separator takes 5
    // regardless of it.
    EXPECT_EQ(menu->actionGeometry(entries[0]).height(), 28);
    EXPECT_EQ(menu->actionGeometry(entries[1]).height(), 5);
    // Showing the menu may have drawn entries already. Emptied here, the list holds just the
    // drawing done by the grab.
    drawn.clear();
    const QImage shown = menu->grab().toImage();
    // Item 1 is the separator, which is not passed to OnDrawItem but still counts in the
    // numbering, so "third" is item 2.
    const std::vector<std::pair<int, int>> expected{{0, 0}, {0, 2}};
    EXPECT_EQ(drawn, expected);
    // The picture lands in the picture column.
    const QRect first = menu->actionGeometry(entries[0]);
    EXPECT_EQ(shown.pixelColor(first.left() + 10, first.center().y()), QColor(Qt::red));
    menu->close();
}

TEST_F(MenuButtonFixture, OwnerDrawnEntriesShowTheClassicMenuColours)
{
    SetGroups({{"first", "second"}});
    button.OwnerDraw = true;
    button.OwnerDrawWidth = 20;
    button.OwnerDrawHeight = 24;
    button.DropDown();
    ASSERT_TRUE(MenuShown());
    QMenu *menu = button.PopupMenu();
    const QList<QAction *> entries = menu->actions();
    ASSERT_EQ(entries.size(), 2);
    // The highlight is set by code, so the result does not depend on where the mouse happens to
    // be.
    menu->setActiveAction(entries[0]);
    const QImage shown = menu->grab().toImage();
    const QRect selected = menu->actionGeometry(entries[0]);
    const QRect plain = menu->actionGeometry(entries[1]);
    // Pixels of the text column before the caption starts (the picture column is 24 wide).
    const int textColumn = 26;
    // The selected entry: the classic highlight C6D3EF framed in 3169C6.
    EXPECT_EQ(shown.pixelColor(selected.left() + textColumn, selected.center().y()), QColor(0xC6, 0xD3, 0xEF));
    EXPECT_EQ(shown.pixelColor(selected.left(), selected.center().y()), QColor(0x31, 0x69, 0xC6));
    // Another entry: the picture column in the button face colour, the text column in the window colour.
    EXPECT_EQ(shown.pixelColor(plain.left() + 1, plain.center().y()), ColorToQColor(Colors::clBtnFace));
    EXPECT_EQ(shown.pixelColor(plain.left() + textColumn, plain.center().y()), ColorToQColor(Colors::clWindow));
    menu->close();
}

TEST(MenuButtonHint, ShortCutJoinsTheHint)
{
    struct Case
    {
        QString hint;
        TShortCut shortCut;
        bool option;
        QString expected;
    };
    // A short cut is added only when the option is on, the hint has text and the short cut is not
    // 0. The last case has a placeholder-like %1 in the hint itself, which must come through
    // untouched.
    const Case cases[] = {
        {"Save", TShortCut(scCtrl | 'S'), true, "Save (Ctrl+S)"},
        {"Save", TShortCut(scCtrl | 'S'), false, "Save"},
        {"Save", 0, true, "Save"},
        {"", TShortCut(scCtrl | 'S'), true, ""},
        {"100%1", TShortCut(scShift | 0x70), true, "100%1 (Shift+F1)"},
    };
    for (const Case &c : cases) {
        SetApplicationHintShortCuts(c.option);
        EXPECT_EQ(GetHintWithShortCut(c.hint, c.shortCut), c.expected);
    }
    // The option belongs to the whole application, so it is switched on again for the tests that
    // follow.
    SetApplicationHintShortCuts(true);
}

} // namespace

namespace {

TEST(MenuButtonUnit, StartUpInstallsTheToolbarPainter)
{
    InitializeMenuButtonUnit();
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The painter lives in its own block so that it has ended before the image is read. The
        // black fill makes a painter that draws nothing show up.
        QPainter painter(&image);
        TCanvas canvas(painter);
        CallDropDownArrowPainter(2, canvas, QRect(0, 0, 20, 20));
    }
    EXPECT_NE(image.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 10), ColorToQColor(MenuColors().GetSelectedFrameColor()));
    // The unit's start-up must also leave the pointer type known by name to Qt's type system.
    EXPECT_EQ(QMetaType::fromName("TMenuButton*").id() != 0, true);
}

} // namespace
