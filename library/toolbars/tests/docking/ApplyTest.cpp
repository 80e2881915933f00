/*
 * Checks what applying a configuration does to the controls on a form, and how mode buttons follow
 * the container's mode. Applying gives each user toolbar a TAcceptToolbar tagged with its Id and
 * fills it with buttons, while fixed toolbars use the controls already on the host. UpdateFromForm
 * goes the other way and reads the controls back into the configuration. The fixture's Apply also
 * delivers deferred deletions, so the checks do not meet controls or buttons that were already
 * dropped.
 */
#include "library/toolbars/docking/ModeButtons.h"
#include "library/toolbars/docking/ToolbarVisibility.h"
#include "library/toolbars/plugins/PluginManager.h"
#include "library/toolbars/tests/ToolbarFixtures.h"
#include "library/toolbars/tests/docking/ApplyFixture.h"

#include <gtest/gtest.h>

#include <QToolButton>

TEST(ApplyToolbars, UserToolbarsGetTheirButtons)
{
    ToolbarForm f;
    TActionList actions(&f.form);
    AddAction(f.form, actions, QStringLiteral("acSave"), QStringLiteral("Сохранить"), QString());
    // This object can be found by name on the form but is not an action, which is a different case
    // from a name that finds nothing.
    auto *notAnAction = new QObject(&f.form);
    notAnAction->setObjectName(QStringLiteral("acBroken"));
    TUserToolbar &user = f.toolbars->AddUserToolbar();
    user.Caption = QStringLiteral("Мои");
    user.AddItem(-1, ikDocumentAction, 5, QStringLiteral("Своя"), QStringLiteral("Запись"), QStringLiteral("acSave"));
    user.AddItem(-1, ikSeparator, -1, {}, {}, {});
    user.AddItem(-1, ikDocumentAction, -1, {}, {}, QStringLiteral("acBroken"));
    user.AddItem(-1, ikDocumentMacro, 9, QStringLiteral("Пуск макроса"), QStringLiteral("Пуск"), QStringLiteral("M.Run"));
    user.AddItem(-1, ikDocumentAction, -1, {}, {}, QStringLiteral("acMissing"));
    TUserToolbar &empty = f.toolbars->AddUserToolbar();
    f.Apply();

    TAcceptToolbar *control = f.Control(user.Id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->windowTitle(), QStringLiteral("Мои"));
    const QList<QWidget *> buttons = Buttons(*control);
    // Five items give four buttons: the item naming an object that is not an action is left out,
    // while the one whose action is missing still gets a button.
    ASSERT_EQ(buttons.size(), 4);
    QStringList tags;
    for (QWidget *button : buttons)
        tags.append(button->property("Tag").toString());
    // The tag is the item's position counted from 1, so the skipped third item leaves a gap and
    // the later buttons still lead to their own items.
    EXPECT_EQ(tags, (QStringList{"1", "2", "4", "5"}));
    auto *save = qobject_cast<QToolButton *>(buttons[0]);
    EXPECT_EQ(save->defaultAction()->objectName(), QStringLiteral("acSave"));
    // The item's caption and hint win over those of the action behind the button.
    EXPECT_EQ(save->text(), QStringLiteral("Запись"));
    EXPECT_EQ(save->toolTip(), QStringLiteral("Своя"));
    EXPECT_TRUE(buttons[1]->property("Separator").toBool());
    EXPECT_EQ(qobject_cast<QToolButton *>(buttons[2])->toolTip(), QStringLiteral("Пуск макроса"));
    // The item whose action was not found has a button with no action behind it.
    EXPECT_EQ(qobject_cast<QToolButton *>(buttons[3])->defaultAction(), nullptr);

    const QList<QWidget *> emptyButtons = Buttons(*f.Control(empty.Id));
    // A toolbar without items gets one disabled button and does not stay bare.
    ASSERT_EQ(emptyButtons.size(), 1);
    EXPECT_FALSE(emptyButtons[0]->isEnabled());

    // Applying again refills the same control.
    f.Apply();
    EXPECT_EQ(Buttons(*f.Control(user.Id)).size(), 4);
    // Both user toolbars, the filled and the empty one, keep a single control each.
    EXPECT_EQ(f.form.findChildren<TAcceptToolbar *>().size(), 2);
}

TEST(ApplyToolbars, AControlWithoutItsUserToolbarIsFreed)
{
    ToolbarForm f;
    TUserToolbar &user = f.toolbars->AddUserToolbar();
    // The identifier is copied because the reference must not be used once the toolbar is deleted.
    const int id = user.Id;
    f.Apply();
    ASSERT_NE(f.Control(id), nullptr);
    user.Delete();
    f.Apply();
    EXPECT_EQ(f.Control(id), nullptr);
}

TEST(ApplyToolbars, AToolbarOfADisabledPluginIsDisabled)
{
    ToolbarForm f;
    // No plug-in has this name, which counts as disabled; the toolbar added after it names none
    // and stays enabled. Their identifiers are 1 and 2, in the order they are added.
    f.toolbars->AddUserToolbar().PluginName = QStringLiteral("NoSuchPlugin");
    f.toolbars->AddUserToolbar();
    f.Apply();
    EXPECT_FALSE(f.Control(1)->isEnabled());
    EXPECT_TRUE(f.Control(2)->isEnabled());
}

TEST(ApplyToolbars, ADifferenceReplacesThatToolbarAndAllAfterIt)
{
    ToolbarForm f;
    for (const char *name : {"One", "Two", "Three", "Four"})
        f.AddFixed(QString::fromLatin1(name));
    f.toolbars->UpdateFromForm();
    f.Apply();
    // Reading the form back makes the configuration match the controls, so the next Apply meets
    // only the difference made below.
    f.toolbars->UpdateFromForm();
    for (TDockableToolbar *control : f.host->findChildren<TDockableToolbar *>())
        SetDesignInfo(*control, 7);
    // The second toolbar is the first to differ.
    f.toolbars->GetToolbar(1).Visible = false;
    f.Apply();
    const auto designInfo = [&f](const char *name) {
        return DesignInfo(*f.host->findChild<TDockableToolbar *>(QString::fromLatin1(name)));
    };
    // The toolbar before the difference keeps its mark. The changed one is now hidden and gets 0,
    // and the two after it are placed again and get 1, although nothing about them changed.
    EXPECT_EQ(designInfo("One"), 7);
    EXPECT_EQ(designInfo("Two"), 0);
    EXPECT_EQ(designInfo("Three"), 1);
    EXPECT_EQ(designInfo("Four"), 1);
    EXPECT_TRUE(f.host->findChild<TDockableToolbar *>(QStringLiteral("Two"))->isHidden());
}

TEST(ApplyToolbars, AToolbarFloatsAndDocksBack)
{
    ToolbarForm f;
    TUserToolbar &user = f.toolbars->AddUserToolbar();
    user.Floating = true;
    user.Position = QPoint(140, 90);
    f.Apply();
    TAcceptToolbar *control = f.Control(user.Id);
    ASSERT_TRUE(control->IsFloating());
    EXPECT_EQ(control->FloatingWindow()->geometry().topLeft(), QPoint(140, 90));
    // The floating window is a child of the form, so it goes when the form goes.
    EXPECT_EQ(control->FloatingWindow()->parentWidget(), &f.form);
    // Reading the form back must give the same floating state and position, or a later save would
    // lose them.
    f.toolbars->UpdateFromForm();
    EXPECT_TRUE(user.Floating);
    EXPECT_EQ(user.Position, QPoint(140, 90));

    user.Floating = false;
    user.Position = QPoint(0, 0);
    f.Apply();
    // The pointer from before is still good: docking moves the same control back to the host and
    // does not make a new one.
    EXPECT_FALSE(control->IsFloating());
    EXPECT_EQ(control->parentWidget(), f.host);
}

TEST(ApplyToolbars, SwitchingAToolbarOnKeepsItsPlace)
{
    ToolbarForm f;
    TDockableToolbar &control = f.AddFixed(QStringLiteral("Main"));
    control.move(35, 12);
    SetToolbarVisible(control, false);
    EXPECT_TRUE(control.isHidden());
    // The design info follows visibility, 0 when switched off and 1 when switched on, while the
    // position is left alone.
    EXPECT_EQ(DesignInfo(control), 0);
    SetToolbarVisible(control, true);
    EXPECT_FALSE(control.isHidden());
    EXPECT_EQ(control.pos(), QPoint(35, 12));
    EXPECT_EQ(DesignInfo(control), 1);
}

TEST(ModeButtons, FollowTheViewsMode)
{
    ToolbarForm f;
    TCustomContainer view;
    NamedMode &pan = AddMode(view, QStringLiteral("Pan"), QStringLiteral("Сдвиг"), 349);
    AddMode(view, QStringLiteral("Zoom"), QStringLiteral("Масштаб"), 348);
    // The closing 2 comes back as the button's group number below, and this mode gets a menu
    // button where the others get a plain one.
    NamedMode &draw = AddMode(view, QStringLiteral("Draw"), QStringLiteral("Рисование"), 354, 2);
    f.toolbars->Container = &view;
    TUserToolbar &user = f.toolbars->AddUserToolbar();
    // The second name belongs to no mode of the container.
    for (const char *name : {"Pan", "Gone", "Draw"})
        user.AddItem(-1, ikViewMode, -1, {}, {}, QString::fromLatin1(name));
    f.Apply();
    const QList<QWidget *> buttons = Buttons(*f.Control(user.Id));
    ASSERT_EQ(buttons.size(), 3);

    auto *panButton = qobject_cast<TModeToolButton *>(buttons[0]);
    ASSERT_NE(panButton, nullptr);
    EXPECT_TRUE(panButton->isEnabled());
    // The item left image and hint open, so both come from the mode, the hint being its caption
    // followed by "button".
    EXPECT_EQ(ButtonImageIndex(*panButton), 349);
    EXPECT_EQ(panButton->toolTip(), QStringLiteral("Сдвиг button"));
    EXPECT_FALSE(panButton->isChecked());
    panButton->click();
    EXPECT_EQ(view.ModeHandler(), &pan);
    // InitiateAction brings the button in line with the container's current mode, so the check
    // mark is read after it.
    panButton->InitiateAction();
    EXPECT_TRUE(panButton->isChecked());

    auto *missing = qobject_cast<TModeToolButton *>(buttons[1]);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isEnabled());
    // A mode that is not found still gets a button, disabled and with an image of its own, so the
    // later buttons keep their places.
    EXPECT_EQ(ButtonImageIndex(*missing), 1051);

    auto *drawButton = qobject_cast<TModeMenuButton *>(buttons[2]);
    ASSERT_NE(drawButton, nullptr);
    EXPECT_EQ(drawButton->OwnerDrawWidth, 18);
    EXPECT_EQ(drawButton->OwnerDrawHeight, 18);
    drawButton->InitiateAction();
    EXPECT_EQ(drawButton->GroupNumber(), 2);
    // The chosen group 1 and item 2 are handed to the mode when the button is pushed, along with
    // making it current.
    drawButton->SetGroupItem(1, 2);
    drawButton->PushDown();
    EXPECT_EQ(view.ModeHandler(), &draw);
    EXPECT_EQ(draw.SubModeGroup, 1);
    EXPECT_EQ(draw.SubModeItem, 2);
    // Another button changed the mode, so this one has to be refreshed before it shows itself
    // unchecked.
    panButton->InitiateAction();
    EXPECT_FALSE(panButton->isChecked());
}
