/*
 * Checks how user toolbars are numbered and how their items are ordered, filled in and run. The
 * tests work on the configuration alone, without a form or controls. An action list is attached
 * only where items take their texts and image from actions.
 */
#include "library/toolbars/actions/ActionList.h"
#include "library/toolbars/config/DocToolbars.h"

#include "platform/base/Exception.h"

#include <gtest/gtest.h>

#include <QAction>
#include <limits>

namespace {
// Gives the item names in index order, so one comparison checks the whole order.
QStringList Names(const TUserToolbar &toolbar)
{
    QStringList names;
    for (int i = 0; i < toolbar.GetItemCount(); ++i)
        names.append(toolbar.GetItem(i).Name);
    return names;
}
}

TEST(UserToolbar, TakesTheIdentifierAfterTheLargest)
{
    TDocToolbars toolbars;
    EXPECT_EQ(toolbars.AddUserToolbar().Id, 1);
    toolbars.GetToolbar(0).Delete();
    toolbars.AddUserToolbar().Id = 3;
    toolbars.AddFixedToolbar();
    toolbars.AddUserToolbar().Id = 7;
    // The largest identifier in use is 7, so the next one is 8.
    EXPECT_EQ(toolbars.AddUserToolbar().Id, 8);
    // One more than this maximum would overflow, so a free number is taken instead: with 1, 3, 7,
    // 8 and the maximum in use, the last toolbar gets 2.
    toolbars.AddUserToolbar().Id = std::numeric_limits<std::int32_t>::max();
    toolbars.AddUserToolbar().Id = 1;
    EXPECT_EQ(toolbars.AddUserToolbar().Id, 2);
}

TEST(UserToolbar, AddItemAndMoveItemClampTheirIndexes)
{
    TDocToolbars toolbars;
    TUserToolbar &toolbar = toolbars.AddUserToolbar();
    for (const char *name : {"a", "b", "c"})
        toolbar.AddItem(-1, ikSeparator, -1, {}, {}, QString::fromLatin1(name));
    // The index -1 appends, and so does 3 here, since it equals the item count; 0 inserts at the
    // front.
    toolbar.AddItem(3, ikSeparator, -1, {}, {}, QStringLiteral("d"));
    toolbar.AddItem(0, ikSeparator, -1, {}, {}, QStringLiteral("first"));
    EXPECT_EQ(Names(toolbar), (QStringList{"first", "a", "b", "c", "d"}));
    // A target of 99 lies past the end, so the item goes to the last place.
    toolbar.MoveItem(0, 99);
    EXPECT_EQ(Names(toolbar), (QStringList{"a", "b", "c", "d", "first"}));
    toolbar.DeleteItem(1);
    EXPECT_EQ(Names(toolbar), (QStringList{"a", "c", "d", "first"}));
}

TEST(UserToolbar, AnActionItemTakesWhatTheCallerLeftOpenFromItsCustomAction)
{
    QObject form;
    TActionList list(&form);
    auto *custom = new QAction(QStringLiteral("&Открыть"), &form);
    custom->setObjectName(QStringLiteral("acOpen"));
    custom->setToolTip(QStringLiteral("Открыть документ"));
    // This mark decides whether an item may borrow from the action; the second action goes without
    // it.
    SetCustomAction(*custom, true);
    SetActionImageIndex(*custom, 12);
    auto *plain = new QAction(QStringLiteral("Закрыть"), &form);
    plain->setObjectName(QStringLiteral("acClose"));
    list.AddAction(custom);
    list.AddAction(plain);
    TDocToolbars toolbars;
    toolbars.ActionList = &list;
    TUserToolbar &toolbar = toolbars.AddUserToolbar();

    // The name is matched without regard to case, and the caption, hint and image left open come
    // from the action.
    const TUserItem &fromAction = toolbar.AddItem(-1, ikDocumentAction, -1, {}, {}, QStringLiteral("ACOPEN"));
    EXPECT_EQ(fromAction.Caption, QStringLiteral("&Открыть"));
    EXPECT_EQ(fromAction.Hint, QStringLiteral("Открыть документ"));
    EXPECT_EQ(fromAction.ImageIndex, 12);
    // AddItem takes the hint before the caption, so this text is the hint, and it wins over the
    // action's tool tip.
    const TUserItem &own = toolbar.AddItem(-1, ikDocumentAction, -1, QStringLiteral("Своя"), {}, QStringLiteral("acOpen"));
    EXPECT_EQ(own.Hint, QStringLiteral("Своя"));
    // The action is found in the list but is not marked custom, so its text is not copied and the
    // image stays -1.
    const TUserItem &notCustom = toolbar.AddItem(-1, ikDocumentAction, -1, {}, {}, QStringLiteral("acClose"));
    EXPECT_TRUE(notCustom.Caption.isEmpty());
    EXPECT_EQ(notCustom.ImageIndex, -1);
    const TUserItem &macro = toolbar.AddItem(-1, ikDocumentMacro, 3, QStringLiteral("h"), QStringLiteral("&Пуск"),
                                             QStringLiteral("Module1.Sub1"));
    // A macro's caption loses its ampersand, while the caption taken from an action above keeps
    // it.
    EXPECT_EQ(macro.Caption, QStringLiteral("Пуск"));
}

TEST(UserToolbar, RunItemRefusesAnythingButAMacroOfAnExistingProject)
{
    TDocToolbars toolbars;
    TUserToolbar &toolbar = toolbars.AddUserToolbar();
    toolbar.AddItem(-1, ikSeparator, -1, {}, {}, {});
    toolbar.AddItem(-1, ikDocumentMacro, -1, {}, {}, QStringLiteral("Module1.Sub1"));
    QObject button;
    // Tags count items from 1: 0 is before the first, 1 is the separator, 2 is the macro without a
    // project, and 3 is past the end.
    for (const int tag : {0, 1, 2, 3}) {
        button.setProperty("Tag", tag);
        try {
            toolbar.RunItem(&button);
            // Without this line a RunItem that returned normally would pass unnoticed.
            ADD_FAILURE() << "tag " << tag << " ran";
        } catch (const Exception &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Неверное действие")) << tag;
        }
    }
}
