/*
 * Lets the user pick names from one of several groups, shown as a tab bar above a single list. A
 * tab change refills the list from the chosen group, and each selection change decides whether OK
 * is enabled. The form keeps pointers to the caller's groups in tab order, so the tab index finds
 * the group. SelectDatabaseItems fills the form, runs it and reads the result back before the form
 * is destroyed.
 */
#include "library/data/dialogs/DatabaseItemSelectForm.h"

#include "library/data/dialogs/DialogRunner.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/trees/images/SharedImageList.h"

#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// A negative index, the default of ImageIndex, or a null image gives an empty icon, and the names
// then show without a picture.
QIcon SharedIcon(int index)
{
    if (index < 0)
        return QIcon();
    const QImage image = GetSharedImageList()->Image(index);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace

TDatabaseItemSelectForm::TDatabaseItemSelectForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DatabaseItemSelectForm"));
    setWindowTitle(QStringLiteral("Выбор элементов базы данных"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setMinimumSize(300, 200);
    resize(376, 220);
    setFont(QFont(QStringLiteral("Tahoma")));

    TabControl = new QTabBar(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    ListView = new QListWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setViewMode(QListView::ListMode);
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    // The list starts with no selection, so OK stays off until ListViewChange finds one.
    ButtonOk->setEnabled(false);
    ButtonCancel = new QPushButton(QStringLiteral("Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(TabControl);
    layout->addWidget(ListView, 1);
    layout->addLayout(buttons);

    connect(TabControl, &QTabBar::currentChanged, this, &TDatabaseItemSelectForm::TabControlChange);
    connect(ListView, &QListWidget::itemSelectionChanged, this, &TDatabaseItemSelectForm::ListViewChange);
    connect(ListView, &QListWidget::itemDoubleClicked, this, &TDatabaseItemSelectForm::ListViewDblClick);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDatabaseItemSelectForm::AddGroup(TDatabaseItems &group)
{
    // Tabs and groups must grow together, since ChosenGroup uses the tab index as the index into
    // groups.
    groups.push_back(&group);
    // QTabBar emits currentChanged when its first tab is added; blocking that keeps the list
    // unfilled until the caller asks for it.
    const QSignalBlocker blocker(TabControl);
    TabControl->addTab(group.Caption);
}

const TDatabaseItems *TDatabaseItemSelectForm::ChosenGroup() const
{
    // The index is -1 while there are no tabs.
    const int tab = TabControl->currentIndex();
    return tab >= 0 && tab < int(groups.size()) ? groups[tab] : nullptr;
}

QStringList TDatabaseItemSelectForm::SelectedNames() const
{
    QStringList names;
    for (int i = 0; i < ListView->count(); ++i)
        if (ListView->item(i)->isSelected())
            names.append(ListView->item(i)->text());
    return names;
}

void TDatabaseItemSelectForm::TabControlChange()
{
    ListView->setUpdatesEnabled(false);
    // Clearing also drops the selection, so the selected names come from one group only, the one
    // ChosenGroup gives.
    ListView->clear();
    if (const TDatabaseItems *group = ChosenGroup()) {
        const QIcon icon = SharedIcon(group->ImageIndex);
        for (const QString &name : group->Names)
            ListView->addItem(new QListWidgetItem(icon, name));
    }
    ListView->setUpdatesEnabled(true);
    // The refilled list has no selection, and this call turns OK off accordingly.
    ListViewChange();
}

void TDatabaseItemSelectForm::ListViewChange()
{
    ButtonOk->setEnabled(!ListView->selectedItems().isEmpty());
}

void TDatabaseItemSelectForm::ListViewDblClick()
{
    // Going through the button gives a double click the same path as OK.
    if (ButtonOk->isEnabled())
        ButtonOk->click();
}

bool SelectDatabaseItems(std::vector<TDatabaseItems> groups, int &groupIndex, QStringList &chosen)
{
    TDatabaseItemSelectForm form;
    for (int i = 0; i < int(groups.size()); ++i) {
        if (groups[i].Names.isEmpty())
            continue;
        // Skipped groups make tab and array positions differ: if group 0 is empty and group 1 has
        // names, tab 0 stands for group 1 and groupIndex becomes 1.
        groups[i].Index = i;
        // The form stores the address of the element, so groups must not be resized while the form
        // lives.
        form.AddGroup(groups[i]);
    }
    if (form.TabControl->count() == 0)
        throw EDataLayerError(QStringLiteral("В базе данных нет доступных элементов"));
    form.TabControl->setCurrentIndex(0);
    // Tab 0 is already current and setCurrentIndex then emits nothing, so the first fill has to be
    // called directly.
    form.TabControlChange();
    if (RunDataDialog(form) != QDialog::Accepted)
        return false;
    chosen = form.SelectedNames();
    groupIndex = form.ChosenGroup()->Index;
    return true;
}
