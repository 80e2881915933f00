/*
 * Shows a modal dialog with two lists, the browser items and the calculated fields, and edits them
 * on a private item set. EditBrowserItems copies the caller's items in, fills both lists, runs the
 * dialog and copies the set back only on OK. The commands change that set first and then rebuild
 * the affected list from it, so row i of a list stands for element i of the set. Rebuilding runs
 * under the refilling flag, because creating rows emits the same change signal as a user's click
 * on a check box. The actions are created once and then found by object name, so they must exist
 * before the menus are built or the enabled states are updated.
 */
#include "library/browsers/items-dialogs/BrowserItemsForm.h"

#include "library/browsers/items-dialogs/BrowserItemForm.h"
#include "library/browsers/items-dialogs/CalcFieldForm.h"
#include "library/browsers/items-dialogs/CalcFieldTypes.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"
#include "library/browsers/items-dialogs/ItemListRules.h"
#include "library/browsers/items-dialogs/SeparatorForm.h"
#include "library/browsers/items-dialogs/SharedIcon.h"
#include "library/browsers/items/BrowserItems.h"
#include "library/browsers/items/NameCase.h"
#include "library/core/storage/Storage.h"
#include "platform/data/dataset/DataSource.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Qt::UserRole itself holds the row's index in the item set, so the indent flag takes the next
// role.
constexpr int IndentRole = Qt::UserRole + 1;
constexpr int CalcFieldImage = 955;

// Shifts the first column of an entry marked as indented by one level of the tree.
class IndentDelegate : public QStyledItemDelegate
{
public:
    // The tree is also the delegate's parent, so the delegate is destroyed with it and the
    // reference stays valid as long as painting can happen.
    explicit IndentDelegate(QTreeWidget &tree) : QStyledItemDelegate(&tree), tree(tree) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The option arrives as const, so the shift is made on a copy. With an indentation of 20,
        // a cell starting at x = 0 is drawn from x = 20 while its right edge stays put.
        QStyleOptionViewItem shifted(option);
        if (index.column() == 0 && index.data(IndentRole).toInt() > 0)
            shifted.rect.setLeft(shifted.rect.left() + tree.indentation());
        QStyledItemDelegate::paint(painter, shifted, index);
    }

private:
    QTreeWidget &tree;
};

// NoEditTriggers stops editing of the texts in place; the check boxes still react, since they
// depend on the entry's flags. ActionsContextMenu makes the context menu out of the actions that
// BuildMenus later adds to the list.
QTreeWidget *MakeList(QWidget &parent, const QString &name, const QStringList &columns)
{
    auto *list = new QTreeWidget(&parent);
    list->setObjectName(name);
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    return list;
}

// Returns -1 when nothing is selected. The lists allow extended selection, and selectedItems()
// promises no row order, so the lowest index is searched for: with rows 4 and 2 selected the
// result is 2, and single-row commands act on that row.
int SelectedIndex(const QTreeWidget &list)
{
    const QList<QTreeWidgetItem *> selected = list.selectedItems();
    if (selected.isEmpty())
        return -1;
    // The first selected entry in list order.
    int first = list.topLevelItemCount();
    for (QTreeWidgetItem *entry : selected)
        first = std::min(first, list.indexOfTopLevelItem(entry));
    return first;
}

// An index outside the list, such as the -1 that comes from "count - 1" on an empty list, yields
// no entry and clears the selection instead.
void Select(QTreeWidget &list, int index)
{
    // An explicit command: the default one would follow the keyboard modifiers held now.
    if (QTreeWidgetItem *entry = list.topLevelItem(index))
        list.setCurrentItem(entry, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        list.clearSelection();
}

} // namespace

// The item set starts empty; the caller fills it and then calls the two Fill methods. The
// selection signals are connected only after BuildToolBar, because UpdateActions uses the actions
// it finds without checking for null.
TBrowserItemsForm::TBrowserItemsForm(TDataSet *dataSet, TDatabaseInterfaceHolder *holder,
                                     TLinkedDataset *linkedDataset, QWidget *parent)
    : TForm(parent), items(std::make_unique<TBrowserItems>()), dataSet(dataSet), holder(holder),
      linkedDataset(linkedDataset), dataSource(new TDataSource(this)), storage(new TStorage(this))
{
    beginLoading();
    setObjectName(QStringLiteral("BrowserItemsForm"));
    setWindowTitle(QStringLiteral("Главные элементы просмотра"));
    setMinimumSize(230, 300);
    SetPosition(poOwnerFormCenter);
    dataSource->SetDataSet(dataSet);
    storage->setObjectName(QStringLiteral("Storage"));
    storage->SetOptions(TStorage::soPosition);
    // The storage object is a child of the form, so these callbacks can hold a plain pointer to
    // the form.
    storage->OnSave = [this](QObject *) { SaveColumnWidths(); };
    storage->OnRestore = [this](QObject *) { RestoreColumnWidths(); };

    auto *layout = new QVBoxLayout(this);
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    layout->addWidget(toolBar);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    listItems = MakeList(*splitter, QStringLiteral("ListItems"),
                         {QStringLiteral("Название"), QStringLiteral("Поле")});
    // A view does not take ownership of its delegate; the list given to the constructor as parent
    // does.
    listItems->setItemDelegate(new IndentDelegate(*listItems));
    listCalcFields = MakeList(*splitter, QStringLiteral("ListCalcFields"),
                              {QStringLiteral("Поле"), QStringLiteral("Выражение")});
    splitter->addWidget(listItems);
    splitter->addWidget(listCalcFields);
    layout->addWidget(splitter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ok, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    BuildToolBar(*toolBar);
    BuildMenus();
    // This signal also fires for changes made by code, such as setting an icon or a check state,
    // so ItemChanged has to filter out those made during a rebuild.
    connect(listItems, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *entry, int column) { ItemChanged(entry, column); });
    connect(listItems, &QTreeWidget::itemDoubleClicked, this, [this] { ItemProperties(); });
    connect(listItems, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateActions(); });
    connect(listCalcFields, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateActions(); });
    loaded();
}

// At this point the members and the child widgets still exist: the item set is destroyed after
// this body, and the children go later still, in the QObject base.
TBrowserItemsForm::~TBrowserItemsForm()
{
    DoDestroy();
}

// The name is the key by which BuildMenus and UpdateActions find the action again, so renaming it
// here means renaming it there. The form owns the action, and the toolbar and the context menu
// share the one object, so disabling it once affects both.
QAction *TBrowserItemsForm::AddAction(const QString &name, const QString &caption, int image,
                                      const QString &hint, void (TBrowserItemsForm::*handler)())
{
    auto *action = new QAction(SharedIcon(image), caption, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
}

void TBrowserItemsForm::BuildToolBar(QWidget &toolBar)
{
    // The cast is unchecked, so the argument must really be a QToolBar, as the one from the
    // constructor is.
    auto *bar = static_cast<QToolBar *>(&toolBar);
    QAction *properties = AddAction(QStringLiteral("BrowserItemProperties"), QStringLiteral("&Свойства поля..."), 119,
                                    QStringLiteral("Свойства\r\nполя"), &TBrowserItemsForm::ItemProperties);
    QAction *makeDefault = AddAction(QStringLiteral("BrowserMakeDefault"), QStringLiteral("&Поля по умолчанию"), 409,
                                     QStringLiteral("Установить поля\r\nпо умолчанию"), &TBrowserItemsForm::MakeDefault);
    QAction *add = AddAction(QStringLiteral("BrowserItemAdd"), QStringLiteral("&Добавить поле..."), 1528,
                             QStringLiteral("Добавить\r\nполе"), &TBrowserItemsForm::ItemAdd);
    QAction *separator = AddAction(QStringLiteral("BrowserItemSeparator"), QStringLiteral("Добавить разделитель..."), 195,
                                   QStringLiteral("Добавить\r\nразделитель"), &TBrowserItemsForm::ItemSeparator);
    QAction *remove = AddAction(QStringLiteral("BrowserItemDelete"), QStringLiteral("Удалить"), 16,
                                QStringLiteral("Удалить\r\nполе"), &TBrowserItemsForm::ItemDelete);
    QAction *calcAdd = AddAction(QStringLiteral("CalcFieldAdd"), QStringLiteral("&Добавить..."), 955,
                                 QStringLiteral("Добавить вычисляемое поле"), &TBrowserItemsForm::CalcFieldAdd);
    QAction *calcEdit = AddAction(QStringLiteral("CalcFieldEdit"), QStringLiteral("&Изменить..."), 105,
                                  QStringLiteral("Изменить вычисляемое поле"), &TBrowserItemsForm::CalcFieldEdit);
    QAction *calcRemove = AddAction(QStringLiteral("CalcFieldRemove"), QStringLiteral("&Удалить"), 16,
                                    QStringLiteral("Удалить вычисляемое поле"), &TBrowserItemsForm::CalcFieldRemove);
    bar->addAction(makeDefault);
    bar->addSeparator();
    bar->addAction(add);
    bar->addAction(separator);
    bar->addAction(properties);
    bar->addSeparator();
    bar->addAction(remove);
    bar->addSeparator();
    bar->addAction(calcAdd);
    bar->addAction(calcEdit);
    bar->addSeparator();
    bar->addAction(calcRemove);
}

// Must run after BuildToolBar, because the actions are looked up among the form's children by name
// and a lookup that finds nothing gives null.
void TBrowserItemsForm::BuildMenus()
{
    auto action = [this](const char *name) { return findChild<QAction *>(QLatin1String(name)); };
    // Each call makes a new separator: a widget holds an action only once, so adding the same one
    // again would move it instead of repeating it.
    auto separator = [this] {
        auto *line = new QAction(this);
        line->setSeparator(true);
        return line;
    };
    listItems->addActions({action("BrowserItemProperties"), separator(), action("BrowserMakeDefault"),
                           separator(), action("BrowserItemAdd"), action("BrowserItemSeparator"),
                           separator(), action("BrowserItemDelete")});
    listCalcFields->addActions({action("CalcFieldAdd"), separator(), action("CalcFieldEdit"),
                                separator(), action("CalcFieldRemove")});
}

// Runs on selection changes and at the end of each refill. The default set is built from the
// dataset, so that command depends on having one and not on the selection.
void TBrowserItemsForm::UpdateActions()
{
    const bool itemSelected = SelectedItemIndex() >= 0;
    findChild<QAction *>(QStringLiteral("BrowserItemProperties"))->setEnabled(itemSelected);
    findChild<QAction *>(QStringLiteral("BrowserItemDelete"))->setEnabled(itemSelected);
    findChild<QAction *>(QStringLiteral("BrowserMakeDefault"))->setEnabled(dataSet != nullptr);
    findChild<QAction *>(QStringLiteral("CalcFieldRemove"))->setEnabled(SelectedCalcFieldIndex() >= 0);
}

// Rebuilds the rows from the item set. The selected index is read before the rows are cleared;
// with no selection, -1 becomes 0, so the first fill starts from the top row.
void TBrowserItemsForm::FillItemList()
{
    // The previous value is kept and put back at the end, so a fill nested in another one would
    // not lift the guard too early.
    const bool wasRefilling = std::exchange(refilling, true);
    const int remembered = std::max(SelectedItemIndex(), 0);
    listItems->clear();
    // A separate pass is needed because one separator anywhere indents all the other items,
    // including those above it.
    bool anySeparator = false;
    for (int i = 0; i < items->GetCount(); ++i)
        anySeparator = anySeparator || items->GetItem(i).FieldView == fvSeparator;
    for (int i = 0; i < items->GetCount(); ++i) {
        const TBrowserItem &item = items->GetItem(i);
        auto *entry = new QTreeWidgetItem(listItems, {item.DisplayName, item.FieldName});
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // The entry is already in the tree, so this emits itemChanged before its index is stored
        // below. Without the refilling guard, ItemChanged would read the missing index as 0 and
        // write the state of, say, row 3 into item 0.
        entry->setCheckState(0, item.Visible ? Qt::Checked : Qt::Unchecked);
        entry->setIcon(0, SharedIcon(item.GetImageIndex()));
        entry->setData(0, Qt::UserRole, i);
        entry->setData(0, IndentRole, anySeparator && item.FieldView != fvSeparator ? 1 : 0);
    }
    Select(*listItems, KeptSelection(remembered, listItems->topLevelItemCount()));
    refilling = wasRefilling;
    UpdateActions();
}

// Works like FillItemList, with the same guard and the same handling of the selection, but on the
// calculated fields of the set.
void TBrowserItemsForm::FillCalcFieldList()
{
    const bool wasRefilling = std::exchange(refilling, true);
    const int remembered = std::max(SelectedCalcFieldIndex(), 0);
    listCalcFields->clear();
    for (int i = 0; i < items->CalcFields().GetCount(); ++i) {
        const TCalcField &field = items->CalcFields().GetItem(i);
        auto *entry = new QTreeWidgetItem(listCalcFields, {field.FieldName, field.Expression});
        entry->setIcon(0, SharedIcon(CalcFieldImage));
        entry->setData(0, Qt::UserRole, i);
    }
    Select(*listCalcFields, KeptSelection(remembered, listCalcFields->topLevelItemCount()));
    refilling = wasRefilling;
    UpdateActions();
}

int TBrowserItemsForm::SelectedItemIndex() const
{
    return SelectedIndex(*listItems);
}

int TBrowserItemsForm::SelectedCalcFieldIndex() const
{
    return SelectedIndex(*listCalcFields);
}

// Meant to be called after FillItemList, since a newly added item has no row before that.
void TBrowserItemsForm::SelectLastItem()
{
    Select(*listItems, listItems->topLevelItemCount() - 1);
}

void TBrowserItemsForm::SelectLastCalcField()
{
    Select(*listCalcFields, listCalcFields->topLevelItemCount() - 1);
}

// Carries a click on a check box into the item's Visible. Changes made during a rebuild, in the
// second column or while the form is not shown are ignored. A signal caused by something other
// than the check box only writes the same value again.
void TBrowserItemsForm::ItemChanged(QTreeWidgetItem *entry, int column)
{
    if (refilling || column != 0 || !isVisible())
        return;
    const int index = entry->data(0, Qt::UserRole).toInt();
    if (index >= 0 && index < items->GetCount())
        items->GetItem(index).Visible = entry->checkState(0) == Qt::Checked;
}

void TBrowserItemsForm::ItemProperties()
{
    const int index = SelectedItemIndex();
    if (index < 0)
        return;
    // The dialogs edit the element of the set directly through this reference, so on OK there is
    // nothing to copy back and only the rows need rebuilding.
    TBrowserItem &item = items->GetItem(index);
    const bool changed = item.FieldView == fvSeparator
                             ? EditBrowserSeparator(item)
                             : EditBrowserItem(item, dataSource, linkedDataset, holder);
    if (changed)
        FillItemList();
}

// The dataset is not checked here; the command relies on UpdateActions having disabled it when
// there is none.
void TBrowserItemsForm::MakeDefault()
{
    items->MakeDefault(dataSet);
    FillItemList();
}

// The item joins the set before its dialog opens and is taken out again on cancel. IndexOf finds
// it by reference, so its position need not be assumed. After a cancel the set again matches the
// rows on screen, so no refill is needed.
void TBrowserItemsForm::ItemAdd()
{
    TBrowserItem &item = items->Add();
    if (!EditBrowserItem(item, dataSource, linkedDataset, holder)) {
        items->Delete(items->IndexOf(item));
        return;
    }
    FillItemList();
    SelectLastItem();
}

// Follows the same add, edit and undo steps as ItemAdd, with a caption supplied as a starting
// value.
void TBrowserItemsForm::ItemSeparator()
{
    TBrowserItem &item = items->AddSeparator(QStringLiteral("Разделитель"));
    if (!EditBrowserSeparator(item)) {
        items->Delete(items->IndexOf(item));
        return;
    }
    FillItemList();
    SelectLastItem();
}

void TBrowserItemsForm::ItemDelete()
{
    const int index = SelectedItemIndex();
    if (index < 0)
        return;
    // The rows are stale until the refill, which is what lets FillItemList remember the position:
    // after deleting item 2 of 5, the list still has row 2 selected when the index is read.
    items->Delete(index);
    FillItemList();
}

void TBrowserItemsForm::CalcFieldAdd()
{
    // The field is edited as a local value, so a cancel leaves nothing to undo in the set.
    TCalcField field;
    field.DataType = CalcFieldTypeOfIndex(0);
    if (!EditCalcField(field))
        return;
    items->CalcFields().Add().Assign(field);
    // A new calculated field also gets a browser item to show it. The two are tied only by the
    // field name, which is why CalcFieldEdit has to carry a rename over to the items.
    TBrowserItem &item = items->Add();
    item.FieldName = field.FieldName;
    item.DisplayName = NormalizeNameCase(field.FieldName);
    item.FieldView = FieldViewOfDataType(field.DataType);
    FillItemList();
    FillCalcFieldList();
    // The last rows can be selected only after both refills, because the new entries have no rows
    // until then.
    SelectLastItem();
    SelectLastCalcField();
}

void TBrowserItemsForm::CalcFieldEdit()
{
    const int index = SelectedCalcFieldIndex();
    if (index < 0)
        return;
    TCalcField &field = items->CalcFields().GetItem(index);
    // A copy is needed because the dialog changes the field in place, after which the old name
    // would be lost.
    const QString oldName = field.FieldName;
    if (!EditCalcField(field))
        return;
    // An empty old name is skipped, since it would match every item that has no field name.
    // Otherwise all items with exactly the old name follow: renaming "Sum" to "Total" changes each
    // item on "Sum" and leaves its DisplayName as it was.
    if (!oldName.isEmpty() && field.FieldName != oldName) {
        bool renamed = false;
        for (int i = 0; i < items->GetCount(); ++i) {
            TBrowserItem &item = items->GetItem(i);
            if (item.FieldName == oldName) {
                item.FieldName = field.FieldName;
                renamed = true;
            }
        }
        if (renamed)
            FillItemList();
    }
    // Refilled even without a rename, because the expression shown in the second column may have
    // changed.
    FillCalcFieldList();
}

void TBrowserItemsForm::CalcFieldRemove()
{
    const int index = SelectedCalcFieldIndex();
    if (index < 0)
        return;
    items->CalcFields().Delete(index);
    FillCalcFieldList();
}

// The identifiers must stay the same as in RestoreColumnWidths, or the saved widths will not be
// found.
void TBrowserItemsForm::SaveColumnWidths()
{
    storage->WriteInteger(QStringLiteral("BrowserItemsColumnWidth1"), listItems->columnWidth(0));
    storage->WriteInteger(QStringLiteral("BrowserItemsColumnWidth2"), listItems->columnWidth(1));
    storage->WriteInteger(QStringLiteral("CalcFieldsColumnWidth1"), listCalcFields->columnWidth(0));
    storage->WriteInteger(QStringLiteral("CalcFieldsColumnWidth2"), listCalcFields->columnWidth(1));
}

void TBrowserItemsForm::RestoreColumnWidths()
{
    auto restore = [this](QTreeWidget &list, int column, const QString &ident) {
        // The current width is passed as the fallback, so a column with no stored value keeps the
        // width it has.
        list.setColumnWidth(column, storage->ReadInteger(ident, list.columnWidth(column)));
    };
    restore(*listItems, 0, QStringLiteral("BrowserItemsColumnWidth1"));
    restore(*listItems, 1, QStringLiteral("BrowserItemsColumnWidth2"));
    restore(*listCalcFields, 0, QStringLiteral("CalcFieldsColumnWidth1"));
    restore(*listCalcFields, 1, QStringLiteral("CalcFieldsColumnWidth2"));
}

// Returns true only on OK; on cancel the caller's items are left untouched, because the form works
// on its own set. An empty caption keeps the title set in the constructor.
bool EditBrowserItems(const QString &caption, TBrowserItems &items, TDataSet *dataSet,
                      TDatabaseInterfaceHolder *holder, TLinkedDataset *linkedDataset)
{
    TBrowserItemsForm form(dataSet, holder, linkedDataset);
    if (!caption.isEmpty())
        form.setWindowTitle(QStringLiteral("Элементы просмотра \"%1\"").arg(caption));
    // The set must be assigned before the lists are filled, as the rows are built from it.
    form.Items().Assign(items);
    form.FillItemList();
    form.FillCalcFieldList();
    if (!RunItemDialog(form))
        return false;
    items.Assign(form.Items());
    return true;
}
