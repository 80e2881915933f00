#pragma once

class QMenu;
class QToolBar;
class QWidget;
class TDocToolbars;
class TToolbarHost;

// The one context menu of every user toolbar and its buttons, made on first use.
QMenu *GetToolbarPopupMenu();
void FreeToolbarPopupMenu();
// Fills the menu for the toolbar control and button the user clicked (either may be nullptr):
// the button's commands, a check item per enabled toolbar of the host, the layout submenu and,
// with OnCustomizeToolbars set, "&Настройка...".
void FillToolbarMenu(TDocToolbars &toolbars, TToolbarHost &host, QMenu &items, QToolBar *toolbar,
                     QWidget *button);
// Finds the host of the menu's form and fills the menu.
void PopupToolbarMenu(QMenu &items, QToolBar *toolbar, QWidget *button);
