/*
 * Checks text, combo, folder, computer and memo rows, from typing in their editors to merging and
 * browsing. The TextKinds tests use the fixture's tree: Select opens a row's editor, key clicks go
 * to it, and DeliverPosted lets queued events run before values and the fixture's change counter
 * are read. The TextKindMerge tests need roots alone. Dialogs are driven by BrowseAndAnswer, which
 * finds their controls by object name, so renaming "OK" or "EditBox" breaks these tests.
 */
#include "library/trees/kinds/FolderKinds.h"
#include "library/trees/kinds/MultirowKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/tests/editors/EditorTreeFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using TextKinds = EditorTreeFixture;

TEST_F(TextKinds, DisplayTextShowsUntilTheUserEditsTheRow)
{
    TPropertyText *text = Root()->AddText("t", "value", {1});
    text->DisplayText = "shown";
    EXPECT_EQ(text->GetText(), "shown");
    // A value set by the program stays hidden behind DisplayText; typing by the user is what
    // brings the value back into view.
    text->SetValue("program");
    EXPECT_EQ(text->GetText(), "shown");
    Select(text);
    text->Editor()->setFocus();
    text->Editor()->selectAll();
    QTest::keyClicks(text->Editor(), "typed");
    DeliverPosted();
    EXPECT_EQ(text->GetText(), "typed");
    EXPECT_EQ(text->Value(), "typed");
    // At least one change is required, not an exact number, as the five keys may be reported one
    // by one.
    EXPECT_GE(changes, 1);
}

TEST_F(TextKinds, OnlyARowWithAListShowsTheDropDownButtonAndFreeTextIsTaken)
{
    TPropertyText *plain = Root()->AddText("t", "", {1});
    TPropertyTextCombo *combo = Root()->AddTextCombo("c", "a", {"a", "b"}, {2});
    int fills = 0;
    TPropertyTextComboUser *user = Root()->AddTextComboUser(
        "u", "", [&](TPropertyTextComboUser *, QStringList &items) { ++fills, items << "x"; }, {3});

    Select(plain);
    EXPECT_FALSE(plain->Editor()->ButtonShow());
    EXPECT_FALSE(plain->Editor()->ComboMode());

    Select(combo);
    EXPECT_TRUE(combo->Editor()->ButtonShow());
    EXPECT_EQ(combo->Editor()->ComboItems(), QStringList({"a", "b"}));
    combo->Editor()->setFocus();
    combo->Editor()->selectAll();
    QTest::keyClicks(combo->Editor(), "free");
    EXPECT_EQ(combo->Value(), "free");

    Select(user);
    // The callback may be asked more than once per showing, so the test notes the count and
    // requires it to grow when the row is selected again.
    const int firstShow = fills;
    EXPECT_GE(firstShow, 1);
    Select(combo);
    Select(user);
    EXPECT_GT(fills, firstShow);
    EXPECT_TRUE(user->Editor()->ButtonShow());
}

TEST(TextKindMerge, ListsDifferingInOrderMergeToEmptyAndUserListsNeverMerge)
{
    TRootProperties first;
    TRootProperties second;
    TPropertyTextCombo *a = first.AddTextCombo("c", "v", {"one", "two"}, {1});
    TPropertyTextCombo *b = second.AddTextCombo("c", "v", {"two", "one"}, {1});
    ASSERT_TRUE(a->Merge(b));
    // The two lists hold the same texts in another order, and that counts as different: the list
    // is dropped while the equal value stays.
    EXPECT_TRUE(a->Items.isEmpty());
    EXPECT_EQ(a->Value(), "v");

    TPropertyTextComboUser *u1 = first.AddTextComboUser("u", "", nullptr, {2});
    TPropertyTextComboUser *u2 = second.AddTextComboUser("u", "", nullptr, {2});
    // Rows that differ in nothing but their root still refuse to merge, because their lists come
    // from callbacks.
    EXPECT_FALSE(u1->Merge(u2));
}

TEST(TextKindMerge, FoldersWithEqualRootsKeepTheRootAndLoseTheFolder)
{
    TRootProperties first;
    TRootProperties second;
    TPropertyFolder *a = first.AddFolder("f", "/a", "/root", "Pick", {1});
    TPropertyFolder *b = second.AddFolder("f", "/b", "/root", "Pick", {1});
    ASSERT_TRUE(a->Merge(b));
    EXPECT_EQ(a->Value, "");
    EXPECT_EQ(a->Root, "/root");
    EXPECT_EQ(a->Instruction, "Pick");
    b->Root = "/other";
    // The first merge left a with "/root"; the changed root of b now differs from it, so the root
    // is emptied as the folder was.
    ASSERT_TRUE(a->Merge(b));
    EXPECT_EQ(a->Root, "");
}

TEST(TextKindMerge, FolderAndComputerRowsHaveTheirBrowseButtons)
{
    TRootProperties root;
    TPropertyFolder *folder = root.AddFolder("f", "", "", "", {1});
    TPropertyComputer *computer = root.AddComputer("c", "", "", {2});
    ASSERT_EQ(folder->GetActionCount(), 1);
    ASSERT_EQ(computer->GetActionCount(), 1);
    EXPECT_EQ(folder->GetAction(0)->ImageIndex(), 3069);
    EXPECT_EQ(computer->GetAction(0)->ImageIndex(), 3068);
    EXPECT_TRUE(folder->GetAction(0)->Enabled);
}

TEST_F(TextKinds, AFolderRowCommitsOnlyWhenTheEditIsLeft)
{
    TPropertyFolder *folder = Root()->AddFolder("f", "/old", "", "", {1});
    Root()->AddText("t", "", {2});
    Select(folder);
    folder->Editor()->setFocus();
    folder->Editor()->selectAll();
    QTest::keyClicks(folder->Editor(), "/new");
    DeliverPosted();
    EXPECT_EQ(folder->Value, "/old");
    EXPECT_EQ(changes, 0);
    // Moving the focus to the tree ends the edit. Four typed keys thus make one change, where a
    // plain text row takes them as they come.
    tree->setFocus();
    DeliverPosted();
    EXPECT_EQ(folder->Value, "/new");
    EXPECT_EQ(changes, 1);
}

// Clicks the browse button of the row and answers the dialog with Answer.
void BrowseAndAnswer(TProperty *row, const std::function<void(QDialog *)> &Answer)
{
    // The timer has to be set before the click: OnClick does not return until the modal dialog
    // closes, and the dialog's own event loop is what fires the timer.
    QTimer::singleShot(0, qApp, [Answer] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            Answer(dialog);
    });
    auto *button = dynamic_cast<TPropertyButton *>(row->GetAction(0));
    button->OnClick(row, QRect());
}

TEST_F(TextKinds, ABrowseTakesTheChosenFolderOrComputer)
{
    QTemporaryDir root;
    TPropertyFolder *folder = Root()->AddFolder("f", "", root.path(), "Папка", {1});
    TPropertyComputer *computer = Root()->AddComputer("c", "OLD", "Компьютер", {2});
    // The row holds no folder, so accepting the dialog at once yields the folder it opened on,
    // which is the root.
    BrowseAndAnswer(folder, [](QDialog *dialog) { dialog->findChild<QPushButton *>("OK")->click(); });
    EXPECT_EQ(folder->Value, QDir::cleanPath(root.path()));
    BrowseAndAnswer(computer, [](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("EditBox")->setText("NEW");
        dialog->findChild<QPushButton *>("OK")->click();
    });
    EXPECT_EQ(computer->Value, "NEW");
    DeliverPosted();
    // Two accepted dialogs give two changes.
    EXPECT_EQ(changes, 2);
    BrowseAndAnswer(computer, [](QDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(computer->Value, "NEW");
}

TEST_F(TextKinds, ARowDestroyedWhileItsDialogIsOpenIsLeftAlone)
{
    TPropertyComputer *computer = Root()->AddComputer("c", "OLD", "", {1});
    BrowseAndAnswer(computer, [this](QDialog *dialog) {
        // Clearing the root destroys the row whose dialog is still open. Accepting the dialog
        // afterwards must not write to that row, and the test itself no longer touches the
        // pointer.
        Root()->Clear();
        dialog->findChild<QLineEdit *>("EditBox")->setText("NEW");
        dialog->findChild<QPushButton *>("OK")->click();
    });
    EXPECT_EQ(Root()->GetCount(), 0);
}

TEST_F(TextKinds, TheMemoEditorCommitsEveryChangeWithinItsLimit)
{
    TPropertyMemo *memo = Root()->AddMemo("m", "ab", 4, {1});
    memo->SetMaxLength(4);
    Select(memo);
    TMemoInProperty *editor = memo->Editor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Text(), "ab");
    EXPECT_EQ(editor->MaxLength(), 4);
    editor->setFocus();
    // The cursor goes to the end so that the typed letters follow "ab" instead of standing before
    // it.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "cdef");
    DeliverPosted();
    EXPECT_EQ(memo->Value(), "abcd");
    // The limit of 4 leaves room for two more letters: c and d are taken and reported one by one,
    // while e and f change nothing.
    EXPECT_EQ(changes, 2);
    // A value set by the program reaches the open editor but is not reported as a user's change,
    // so the counter stays at 2.
    memo->SetValue("xy");
    EXPECT_EQ(editor->Text(), "xy");
    DeliverPosted();
    EXPECT_EQ(changes, 2);
}

} // namespace
