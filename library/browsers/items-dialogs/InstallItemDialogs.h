#pragma once

// Installs the item dialogs into the item model's hooks (TBrowserItem::Edit and EditLinks,
// TBrowserItems::Edit and AddFieldsDialog, TCalcField::Edit), and removes them again.
void InstallBrowserItemsDialogs();
void UninstallBrowserItemsDialogs();
