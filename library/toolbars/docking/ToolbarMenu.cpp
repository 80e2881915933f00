/*
 * Builds the context menu shared by toolbars and their buttons, anew for each click.
 * PopupToolbarMenu goes from the clicked control to its form and that form's host, then
 * FillToolbarMenu adds the button commands, a switch per toolbar and the layout commands. Commands
 * that change the configuration act on TDocToolbars, and those for a single button then call Apply
 * to rebuild the widgets; the switches work on the toolbar control directly. Handlers hold the
 * configuration and toolbars through QPointer, since either may be gone when a command is
 * triggered.
 */
#include "library/toolbars/docking/ToolbarMenu.h"

#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/docking/DockableToolbar.h"
#include "library/toolbars/docking/ToolbarHost.h"
#include "library/toolbars/docking/ToolbarVisibility.h"

#include "platform/ui/drawing/CustomImageList.h"

#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QToolBar>

namespace {
// Returns a reference so that making and freeing the menu can both replace the one stored pointer.
QMenu *&SharedMenu()
{
    static QMenu *menu = nullptr;
    return menu;
}

QAction *AddCommand(QMenu &menu, const QString &caption, int imageIndex)
{
    QAction *action = menu.addAction(caption);
    action->setProperty("ImageIndex", imageIndex);
    const QImage image = ToolbarImages ? ToolbarImages->Image(imageIndex) : QImage();
    if (!image.isNull())
        action->setIcon(QIcon(QPixmap::fromImage(image)));
    return action;
}

bool IsShown(QWidget &control)
{
    auto *dockable = qobject_cast<TDockableToolbar *>(&control);
    return dockable && dockable->IsFloating() ? !dockable->FloatingWindow()->isHidden() : !control.isHidden();
}

void AddButtonCommands(TDocToolbars &toolbars, QMenu &items, QToolBar *toolbar, QWidget *button)
{
    // Only a tagged button on a tagged toolbar gets commands; a click on the toolbar itself passes
    // no button and adds none.
    if (!toolbar || !button || ControlTag(*toolbar) <= 0 || ControlTag(*button) <= 0)
        return;
    TUserToolbar *user = toolbars.FindUserToolbar(ControlTag(*toolbar));
    if (!user)
        return;
    // FillUserToolbar stored the index plus one, so tag 3 means item 2.
    const int index = ControlTag(*button) - 1;
    QPointer<TDocToolbars> owner(&toolbars);
    QAction *properties = AddCommand(items, QStringLiteral("Свойства кнопки..."), 104);
    QObject::connect(properties, &QAction::triggered, &toolbars, [owner, user, index] {
        // Apply runs only if EditItem returns true; it replaces the buttons, including the one
        // clicked.
        if (owner && user->EditItem(index))
            owner->Apply();
    });
    QAction *remove = AddCommand(items, QStringLiteral("Удалить кнопку"), 16);
    QObject::connect(remove, &QAction::triggered, &toolbars, [owner, user, index] {
        if (!owner)
            return;
        user->DeleteItem(index);
        owner->Apply();
    });
    items.addSeparator();
}

void AddToolbarSwitches(TToolbarHost &host, QMenu &items, QToolBar *toolbar)
{
    for (TDockableToolbar *control : host.findChildren<TDockableToolbar *>(Qt::FindDirectChildrenOnly)) {
        // A toolbar whose plugin is disabled was itself disabled by FillUserToolbar, so it gets no
        // switch here.
        if (!control->isEnabled())
            continue;
        QAction *item = items.addAction(control->windowTitle());
        item->setCheckable(true);
        item->setChecked(IsShown(*control));
        // Bold marks the toolbar that was clicked.
        if (control == toolbar) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        // This toolbar is listed but cannot be switched off from the menu; the name is compared
        // without regard to case.
        item->setEnabled(control->objectName().toUpper() != QStringLiteral("TOOLBARMENU"));
        item->setProperty("Tag", QVariant::fromValue<QObject *>(control));
        QPointer<TDockableToolbar> target(control);
        QObject::connect(item, &QAction::triggered, &host, [target] {
            // Reads the state at the moment of the click instead of trusting the item's check
            // mark.
            if (target)
                SetToolbarVisible(*target, !IsShown(*target));
        });
    }
}

void AddLayoutCommands(TDocToolbars &toolbars, QMenu &items)
{
    items.addSeparator();
    QMenu *layout = items.addMenu(QStringLiteral("&Раскладка"));
    layout->menuAction()->setProperty("ImageIndex", 1233);
    QPointer<TDocToolbars> owner(&toolbars);
    QObject::connect(AddCommand(*layout, QStringLiteral("По у&молчанию"), 1236), &QAction::triggered, &toolbars,
                     [owner] { if (owner) owner->LoadDefault(); });
    layout->addSeparator();
    QObject::connect(AddCommand(*layout, QStringLiteral("В&ыключить все"), 1235), &QAction::triggered, &toolbars,
                     [owner] { if (owner) owner->SwitchAll(false); });
    QObject::connect(AddCommand(*layout, QStringLiteral("&Включить все"), 1234), &QAction::triggered, &toolbars,
                     [owner] { if (owner) owner->SwitchAll(true); });
    // Without a handler the command would do nothing, so it is left out; it is tested again when
    // triggered because it may have been reset since.
    if (!OnCustomizeToolbars)
        return;
    items.addSeparator();
    QObject::connect(AddCommand(items, QStringLiteral("&Настройка..."), 104), &QAction::triggered, &toolbars,
                     [owner] {
                         if (owner && OnCustomizeToolbars)
                             OnCustomizeToolbars(*owner);
                     });
}

// The form a toolbar control or button belongs to, floating or docked.
QWidget *FormOf(QWidget *control)
{
    if (!control)
        return nullptr;
    QWidget *window = control->window();
    // A floating toolbar sits in a tool window of its own, so the form is reached through that
    // window's parent.
    if (window && window->windowType() == Qt::Tool && window->parentWidget())
        return window->parentWidget()->window();
    return window;
}
}

QMenu *GetToolbarPopupMenu()
{
    // The menu has no parent, so it lives until FreeToolbarPopupMenu deletes it; a later call
    // makes a new one.
    if (!SharedMenu())
        SharedMenu() = new QMenu;
    return SharedMenu();
}

void FreeToolbarPopupMenu()
{
    delete SharedMenu();
    SharedMenu() = nullptr;
}

void FillToolbarMenu(TDocToolbars &toolbars, TToolbarHost &host, QMenu &items, QToolBar *toolbar,
                     QWidget *button)
{
    items.clear();
    // Comes before the commands are offered, because the Apply they lead to places toolbars by the
    // stored configuration.
    toolbars.UpdateFromForm();
    // A failure here costs only the button's commands; the switches and layout commands are still
    // added.
    try {
        AddButtonCommands(toolbars, items, toolbar, button);
    } catch (const std::exception &) {
    }
    AddToolbarSwitches(host, items, toolbar);
    AddLayoutCommands(toolbars, items);
}

void PopupToolbarMenu(QMenu &items, QToolBar *toolbar, QWidget *button)
{
    QWidget *form = FormOf(toolbar ? toolbar : button);
    if (!form)
        return;
    for (TToolbarHost *host : form->findChildren<TToolbarHost *>(Qt::FindDirectChildrenOnly))
        if (!host->isHidden()) {
            if (host->Toolbars)
                FillToolbarMenu(*host->Toolbars, *host, items, toolbar, button);
            return;
        }
}
