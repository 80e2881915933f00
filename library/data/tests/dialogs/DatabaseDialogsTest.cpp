/*
 * Drives the item selection and login dialogs without a user. A DataDialogRunnerScope receives the
 * built QDialog; its handler finds widgets by object name, acts on them and returns the dialog's
 * result, which decides what the calling function reports. The values passed by reference are
 * checked after the call, since they show what OK hands over and what a cancel or an error leaves
 * alone.
 */
#include "library/data/dialogs/DatabaseItemSelectForm.h"
#include "library/data/dialogs/DatabaseLoginForm.h"
#include "library/data/dialogs/DialogRunner.h"
#include "library/data/documents/DataLayerErrors.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A missing widget is reported under its name and null is returned. EXPECT is used because the
// ASSERT macros return without a value and so do not fit a function with a result.
template <typename Widget>
Widget *Child(QDialog &dialog, const char *name)
{
    auto *widget = dialog.findChild<Widget *>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Builds one group per size, with names that tell group and position: {3, 0, 2, 0} gives N0_0 to
// N0_2 in G0, N2_0 and N2_1 in G2, and leaves G1 and G3 empty.
std::vector<TDatabaseItems> Groups(const std::vector<int> &sizes)
{
    std::vector<TDatabaseItems> groups;
    for (int g = 0; g < int(sizes.size()); ++g) {
        TDatabaseItems group{QStringLiteral("G%1").arg(g), -1, {}, -1};
        for (int n = 0; n < sizes[g]; ++n)
            group.Names.append(QStringLiteral("N%1_%2").arg(g).arg(n));
        groups.push_back(group);
    }
    return groups;
}

TEST(DatabaseDialogsTest, EmptyGroupsGetNoTabAndTheIndexCountsThem)
{
    int tabs = 0;
    DataDialogRunnerScope scope([&tabs](QDialog &dialog) {
        auto *tabBar = Child<QTabBar>(dialog, "TabControl");
        auto *list = Child<QListWidget>(dialog, "ListView");
        tabs = tabBar->count();
        EXPECT_EQ(list->count(), 3);
        // Tab 1 stands for group 2, because the empty group 1 has no tab. The caller must get back
        // 2, the position in its own vector, and not the tab number.
        tabBar->setCurrentIndex(1);
        EXPECT_EQ(list->count(), 2);
        // Selected from the bottom up on purpose: the names must come back in list order, not in
        // the order of selection.
        list->item(1)->setSelected(true);
        list->item(0)->setSelected(true);
        Child<QPushButton>(dialog, "ButtonOk")->click();
        return dialog.result();
    });
    int groupIndex = -1;
    QStringList chosen;
    ASSERT_TRUE(SelectDatabaseItems(Groups({3, 0, 2, 0}), groupIndex, chosen));
    EXPECT_EQ(tabs, 2);
    EXPECT_EQ(groupIndex, 2);
    EXPECT_EQ(chosen, (QStringList{"N2_0", "N2_1"}));
}

TEST(DatabaseDialogsTest, OkWaitsForASelectionAndADoubleClickWithoutOneDoesNothing)
{
    DataDialogRunnerScope scope([](QDialog &dialog) {
        auto *ok = Child<QPushButton>(dialog, "ButtonOk");
        auto *list = Child<QListWidget>(dialog, "ListView");
        EXPECT_FALSE(ok->isEnabled());
        // The signal is emitted directly because it leaves the selection as it is, whereas a real
        // double click would select the row first.
        emit list->itemDoubleClicked(list->item(0));
        EXPECT_EQ(dialog.result(), 0);
        list->item(0)->setSelected(true);
        EXPECT_TRUE(ok->isEnabled());
        emit list->itemDoubleClicked(list->item(0));
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        return dialog.result();
    });
    int groupIndex = -1;
    QStringList chosen;
    EXPECT_TRUE(SelectDatabaseItems(Groups({1}), groupIndex, chosen));
    EXPECT_EQ(chosen, QStringList{"N0_0"});
}

TEST(DatabaseDialogsTest, NoNamesAtAllIsAnError)
{
    int groupIndex = 7;
    QStringList chosen{"kept"};
    try {
        // Two groups without names count as nothing to choose from; the error must come before
        // groupIndex is written, so it keeps its 7.
        SelectDatabaseItems(Groups({0, 0}), groupIndex, chosen);
        FAIL();
    } catch (const EDataLayerError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("В базе данных нет доступных элементов"));
    }
    EXPECT_EQ(groupIndex, 7);
}

TEST(DatabaseDialogsTest, LoginShowsTheDatabaseAndKeepsTheUserOnCancel)
{
    for (const bool accept : {false, true}) {
        DataDialogRunnerScope scope([accept](QDialog &dialog) {
            auto *database = Child<QLineEdit>(dialog, "EditDatabase");
            EXPECT_EQ(database->text(), QStringLiteral("Дороги"));
            EXPECT_FALSE(database->isEnabled());
            EXPECT_EQ(Child<QLineEdit>(dialog, "EditUserName")->text(), QStringLiteral("ivanov"));
            EXPECT_EQ(Child<QLineEdit>(dialog, "EditPassword")->echoMode(), QLineEdit::Password);
            // Both fields are changed in both rounds, so the cancel round proves that typed values
            // are thrown away.
            Child<QLineEdit>(dialog, "EditUserName")->setText(QStringLiteral("petrov"));
            Child<QLineEdit>(dialog, "EditPassword")->setText(QStringLiteral("secret"));
            // Object names are matched with case: this dialog has ButtonOK, the selection dialog
            // ButtonOk.
            Child<QPushButton>(dialog, accept ? "ButtonOK" : "ButtonCancel")->click();
            return dialog.result();
        });
        QString user = QStringLiteral("ivanov");
        QString password;
        EXPECT_EQ(ShowDatabaseLoginDialog(QStringLiteral("Дороги"), user, password), accept);
        EXPECT_EQ(user, accept ? QStringLiteral("petrov") : QStringLiteral("ivanov"));
        EXPECT_EQ(password, accept ? QStringLiteral("secret") : QString());
    }
}

} // namespace
