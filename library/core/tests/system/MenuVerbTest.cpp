/*
 * Checks the record that describes a menu command, its conversion into a Qt action, and the
 * translation of shortcut codes into Qt key sequences. A code combines a Windows virtual key with
 * modifier flags.
 */
#include "library/core/system/MenuVerb.h"

#include "platform/testing/QtPrinters.h"

#include <QAction>
#include <QFont>
#include <QObject>
#include <gtest/gtest.h>

TEST(MenuVerb, DefaultVerbIsVisibleWithoutCaptionOrImage)
{
    EXPECT_TRUE(DefaultMenuVerb.Caption.isEmpty());
    EXPECT_TRUE(DefaultMenuVerb.Visible);
    EXPECT_FALSE(DefaultMenuVerb.Checked || DefaultMenuVerb.Default || DefaultMenuVerb.Disabled
                 || DefaultMenuVerb.RadioItem);
    EXPECT_EQ(DefaultMenuVerb.ShortCut, 0);
    EXPECT_EQ(DefaultMenuVerb.ImageIndex, -1);
}

TEST(MenuVerb, MenuItemTakesEveryField)
{
    QObject owner;
    TMenuVerb verb;
    verb.Caption = QStringLiteral("Свойства");
    verb.Checked = true;
    verb.Default = true;
    verb.Disabled = true;
    verb.RadioItem = true;
    // The virtual key of a letter is the code of its capital, so 'S' means the S key and not
    // Shift+S.
    verb.ShortCut = scCtrl | 'S';
    verb.Visible = false;
    verb.ImageIndex = 7;
    // The owner becomes the action's parent and deletes it when the test ends.
    QAction *item = CreateMenuItemFromVerb(verb, &owner);
    EXPECT_EQ(item->parent(), &owner);
    EXPECT_EQ(item->text(), verb.Caption);
    // Qt reports only checkable actions as checked, so the conversion has to make the item
    // checkable too.
    EXPECT_TRUE(item->isChecked());
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // QAction has no notion of a default item, so the flag is kept as a dynamic property and shown
    // by a bold font.
    EXPECT_TRUE(item->property("Default").toBool());
    EXPECT_TRUE(item->font().bold());
    EXPECT_TRUE(item->property("RadioItem").toBool());
    EXPECT_EQ(item->property("ImageIndex").toInt(), 7);
}

TEST(ShortCutToKeySequence, MapsVirtualKeysAndModifiers)
{
    struct Case { TShortCut shortCut; QKeySequence keys; };
    // Zero and a code without a matching key, here 0xFF, both give an empty sequence.
    const Case cases[] = {
        {0, QKeySequence()},
        {0x74, QKeySequence(Qt::Key_F5)},
        {scShift | scAlt | 0x2E, QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Delete)},
        {scCtrl | '1', QKeySequence(Qt::CTRL | Qt::Key_1)},
        {0x0D, QKeySequence(Qt::Key_Return)},
        {0xFF, QKeySequence()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShortCutToKeySequence(c.shortCut), c.keys) << c.shortCut;
}
