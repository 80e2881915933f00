#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class QListWidget;
class QPushButton;
class QTabBar;

// One tab of the item-selection dialog: its caption, the image of its names and the names.
struct TDatabaseItems
{
    QString Caption;
    int ImageIndex = -1;
    QStringList Names;
    // The group's position in the caller's array, set by the dialog.
    int Index = -1;
};

// Shows a database's items as lists of names in tabs.
class TDatabaseItemSelectForm : public QDialog
{
public:
    explicit TDatabaseItemSelectForm(QWidget *parent = nullptr);

    // Adds a tab for group (which must outlive the form).
    void AddGroup(TDatabaseItems &group);
    // The group of the chosen tab, nil without tabs.
    const TDatabaseItems *ChosenGroup() const;
    // The captions of the selected items, in list order.
    QStringList SelectedNames() const;

    QPushButton *ButtonOk;
    QPushButton *ButtonCancel;
    QTabBar *TabControl;
    QListWidget *ListView;

    // Fills the list with the names of the chosen tab's group.
    void TabControlChange();

private:
    void ListViewChange();
    void ListViewDblClick();

    std::vector<TDatabaseItems *> groups;
};

// Offers the groups that hold names, one tab each. On OK gives true, the chosen tab's group
// position in groups (empty groups counted) and the selected names; otherwise false. Without
// any name raises EDataLayerError "В базе данных нет доступных элементов".
bool SelectDatabaseItems(std::vector<TDatabaseItems> groups, int &groupIndex, QStringList &chosen);
