/*
 * Tests the editor of one toolbar item through a full round: Show loads a TUserItem into the
 * controls, the test reads or operates them, and Store writes the choice back into the item. The
 * cases cover a document macro, an action that no longer exists, a view mode and an existing
 * action. The choices offered come from the sources in EditorSetup, which holds one action, one
 * mode and a project with macros.
 */
#include "library/toolbars/config/UserItem.h"
#include "library/toolbars/editor/UserItemEditForm.h"
#include "library/toolbars/tests/ToolbarFixtures.h"

#include "library/controls/drawing/ImageListBox.h"
#include "library/controls/edits/TextEdit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
struct EditorSetup
{
    ActiveMacroHost host;
    FixedProject project;
    QObject form;
    // Declared after form because it takes its address; members are built in the order of
    // declaration.
    TActionList actions{&form};
    TCustomContainer view;
    EditorSetup()
    {
        AddAction(form, actions, QStringLiteral("acSave"), QStringLiteral("Сохранить"), QStringLiteral("Файл"));
        AddMode(view, QStringLiteral("Pan"), QStringLiteral("Сдвиг"), 349);
    }
    // The result holds pointers into this object, so the setup must outlive the editor. The tests
    // declare it first, which destroys it last.
    TCommandSources Sources() { return {&actions, nullptr, &view, &project, nullptr}; }
};

template <class Control> Control *Find(QWidget &form, const char *name)
{
    // Gives null when the name or the type doesn't match, and the callers use the result
    // unchecked, so a renamed control crashes the test instead of failing it.
    return form.findChild<Control *>(QString::fromLatin1(name));
}
}

TEST(UserItemEditor, AMacroItemOpensOnItsMacro)
{
    EditorSetup setup;
    TToolbarUserItemEditForm editor(setup.Sources(), nullptr);
    TUserItem item;
    item.Kind = ikDocumentMacro;
    // Written in lower case on purpose of the lookup: the combo must still find "Module1.Stop", as
    // macro names match without regard to case.
    item.Name = QStringLiteral("module1.stop");
    item.Caption = QStringLiteral("Стоп");
    editor.Show(item);
    EXPECT_EQ(Find<QComboBox>(editor, "ComboItemType")->currentText(), QStringLiteral("Макросы"));
    EXPECT_EQ(Find<QComboBox>(editor, "ComboMacro")->currentText(), QStringLiteral("Module1.Stop"));
    EXPECT_EQ(Find<TTextEdit>(editor, "EditName")->GetText(), QStringLiteral("Стоп"));

    // Choosing index 0 picks "Module1.Run". Reset then replaces the item's own caption "Стоп" with
    // the full macro name, while the hint gets the part "Run".
    Find<QComboBox>(editor, "ComboMacro")->setCurrentIndex(0);
    editor.ComboMacroChange();
    Find<QPushButton>(editor, "ButtonReset")->click();
    EXPECT_EQ(Find<TTextEdit>(editor, "EditName")->GetText(), QStringLiteral("Module1.Run"));
    EXPECT_EQ(Find<QPlainTextEdit>(editor, "MemoHint")->toPlainText(), QStringLiteral("Run"));
    EXPECT_EQ(Find<TImageListBox>(editor, "ImageListBox")->ImageIndex(), 1096);
    editor.Store(item);
    EXPECT_EQ(item.Kind, ikDocumentMacro);
    // Store writes the name as the list spells it, not as the item first had it.
    EXPECT_EQ(item.Name, QStringLiteral("Module1.Run"));
}

TEST(UserItemEditor, AMissingActionOpensWithoutCategoryAndEndsAsAnEmptyMacro)
{
    EditorSetup setup;
    TToolbarUserItemEditForm editor(setup.Sources(), nullptr);
    TUserItem item;
    // Kind keeps its default, so the name is looked up among the actions, where "acGone" doesn't
    // exist.
    item.Name = QStringLiteral("acGone");
    item.ImageIndex = 7;
    editor.Show(item);
    EXPECT_EQ(Find<QComboBox>(editor, "ComboItemType")->currentIndex(), -1);
    EXPECT_FALSE(Find<QComboBox>(editor, "ComboMacro")->isEnabled());
    // With no category chosen, Store still changes the kind to a macro and clears the name, yet
    // the image index 7 is kept.
    editor.Store(item);
    EXPECT_EQ(item.Kind, ikDocumentMacro);
    EXPECT_TRUE(item.Name.isEmpty());
    EXPECT_EQ(item.ImageIndex, 7);
}

TEST(UserItemEditor, AModeShowsItsOwnTextsReadOnly)
{
    EditorSetup setup;
    TToolbarUserItemEditForm editor(setup.Sources(), nullptr);
    TUserItem item;
    item.Kind = ikViewMode;
    item.Name = QStringLiteral("pan");
    editor.Show(item);
    EXPECT_EQ(Find<QComboBox>(editor, "ComboItemType")->currentText(), QStringLiteral("Режимы работы"));
    // A mode brings its own texts and picture, so the check, group and reset controls are disabled
    // and separate mode controls show its values.
    EXPECT_FALSE(Find<QCheckBox>(editor, "CheckBoxCheck")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>(editor, "CheckBoxGrouped")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(editor, "ButtonReset")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(editor, "EditNameMode")->isHidden());
    // The two texts are crossed: the name field shows the mode's hint and the hint field shows its
    // button text.
    EXPECT_EQ(Find<QLineEdit>(editor, "EditNameMode")->text(), QStringLiteral("Сдвиг hint"));
    EXPECT_EQ(Find<QPlainTextEdit>(editor, "MemoHintMode")->toPlainText(), QStringLiteral("Сдвиг button"));
    EXPECT_EQ(Find<TImageListBox>(editor, "ImageListBoxMode")->ImageIndex(), 349);
    editor.Store(item);
    EXPECT_EQ(item.Kind, ikViewMode);
    EXPECT_EQ(item.Name, QStringLiteral("Pan"));
}

TEST(UserItemEditor, AnActionTakesItsCaptionAndHintOnReset)
{
    EditorSetup setup;
    TToolbarUserItemEditForm editor(setup.Sources(), nullptr);
    TUserItem item;
    item.Name = QStringLiteral("acSave");
    editor.Show(item);
    // The category shown for an action is the one it was registered under in EditorSetup.
    EXPECT_EQ(Find<QComboBox>(editor, "ComboItemType")->currentText(), QStringLiteral("Файл"));
    EXPECT_TRUE(Find<QCheckBox>(editor, "CheckBoxCheck")->isEnabled());
    Find<QPushButton>(editor, "ButtonReset")->click();
    EXPECT_EQ(Find<TTextEdit>(editor, "EditName")->GetText(), QStringLiteral("Сохранить"));
    editor.Store(item);
    EXPECT_EQ(item.Kind, ikDocumentAction);
    EXPECT_EQ(item.Name, QStringLiteral("acSave"));
}
