/*
 * Shows an item's conditional links in a grid and edits them, along with the default link, on the
 * form's own copies. Load takes the copies from the item; the buttons then change them through the
 * single-link dialogs, and Store writes them back once the form is confirmed. Grid row and index
 * in links are the same number, so a change to links is followed by FillGrid. CurrentLink guards
 * the actions that need an existing link.
 */
#include "library/browsers/items-dialogs/ItemLinksForm.h"

#include "library/browsers/items-dialogs/DialogButtons.h"
#include "library/browsers/items-dialogs/ItemDialogRunner.h"
#include "library/browsers/items-dialogs/LinkDialogs.h"
#include "library/browsers/items/BrowserItem.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/items/LinkedDataset.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One line per cell, elided at the end, with a leading blank in every column but the first.
class LinkCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills the option from the model, so it has to run first or it would
        // overwrite the settings below.
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideRight;
        option->features &= ~QStyleOptionViewItem::WrapText;
        option->displayAlignment = Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
        // The blank is added to the painted text only; the cell's own text stays as it is.
        if (index.column() > 0)
            option->text = QLatin1Char(' ') + option->text;
    }
};

QPushButton *AddButton(QWidget &parent, QBoxLayout &layout, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, &parent);
    button->setObjectName(name);
    layout.addWidget(button);
    return button;
}

} // namespace

TBrowserItemLinksForm::TBrowserItemLinksForm(int subMode, const QStringList &conditions, const TLinkContext &context,
                                             QWidget *parent)
    : QDialog(parent), subMode(subMode), conditions(conditions), context(context), gridLinks(new QTableWidget(this))
{
    setObjectName(QStringLiteral("BrowserItemLinksForm"));
    setWindowTitle(QStringLiteral("Множественные связи"));
    // The two lists run in parallel and serve DatasetName. Without a current database both stay
    // empty, and the dataset column shows blank names.
    if (context.CurrentDatabase)
        context.CurrentDatabase->GetDatasets(datasetNames, datasets);
    gridLinks->setObjectName(QStringLiteral("GridLinks"));
    gridLinks->setColumnCount(4);
    gridLinks->setHorizontalHeaderLabels({QStringLiteral("N"), QStringLiteral("Условие связи"),
                                          QStringLiteral("Связанный набор"), QStringLiteral("Поле связи")});
    const int widths[] = {30, 120, 160, 191};
    for (int column = 0; column < 4; ++column)
        gridLinks->setColumnWidth(column, widths[column]);
    gridLinks->verticalHeader()->hide();
    gridLinks->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLinks->setSelectionMode(QAbstractItemView::SingleSelection);
    gridLinks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLinks->setWordWrap(false);
    // The view does not take ownership of a delegate, so the grid is made its parent to have it
    // deleted along with the grid.
    gridLinks->setItemDelegate(new LinkCellDelegate(gridLinks));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Варианты связей:"), this));
    auto *row = new QHBoxLayout;
    row->addWidget(gridLinks);
    auto *buttons = new QVBoxLayout;
    // Adding and editing the default link need no current row, so these two buttons stay local
    // variables. Change and delete are kept as members because UpdateButtons switches them on and
    // off.
    QPushButton *add = AddButton(*this, *buttons, QStringLiteral("ButtonAdd"), QStringLiteral("Добавить..."));
    buttonChange = AddButton(*this, *buttons, QStringLiteral("ButtonChange"), QStringLiteral("Изменить..."));
    buttonDelete = AddButton(*this, *buttons, QStringLiteral("ButtonDelete"), QStringLiteral("Удалить"));
    QPushButton *byDefault = AddButton(*this, *buttons, QStringLiteral("ButtonDefault"), QStringLiteral("По умолчанию..."));
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row);
    AddDialogButtons(*this, *layout);
    connect(add, &QPushButton::clicked, this, [this] { AddLink(); });
    connect(buttonChange, &QPushButton::clicked, this, [this] { ChangeLink(); });
    connect(buttonDelete, &QPushButton::clicked, this, [this] { DeleteLink(); });
    connect(byDefault, &QPushButton::clicked, this, [this] { ChangeDefaultLink(); });
    // A double click on the blank row of an empty list does nothing, because ChangeLink finds no
    // current link there.
    connect(gridLinks, &QTableWidget::cellDoubleClicked, this, [this] { ChangeLink(); });
    connect(gridLinks, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
}

void TBrowserItemLinksForm::Load(const TBrowserItem &item)
{
    defaultLink = item.DefaultLink;
    links = item.MultiLinks;
    FillGrid();
}

void TBrowserItemLinksForm::Store(TBrowserItem &item) const
{
    item.DefaultLink = defaultLink;
    item.MultiLinks = links;
}

QString TBrowserItemLinksForm::DatasetName(int id) const
{
    // Both sizes bound the loop because the index is used in both lists; the first definition with
    // the id wins.
    for (int i = 0; i < datasets.size() && i < datasetNames.size(); ++i)
        if (datasets[i]->Id() == id)
            return datasetNames[i];
    return {};
}

void TBrowserItemLinksForm::FillGrid()
{
    // Read before the row count changes, since removing rows can move the current cell. On the
    // first fill there is no current row, and -1 becomes 0.
    const int current = std::max(gridLinks->currentRow(), 0);
    // Keeps at least one row: no links give max(1, 2) - 1 = 1 blank row, and three links give
    // max(4, 2) - 1 = 3.
    gridLinks->setRowCount(std::max(int(links.size()) + 1, 2) - 1);
    gridLinks->clearContents();
    for (int row = 0; row < int(links.size()); ++row) {
        const TDatasetLinkVariant &link = links[std::size_t(row)];
        const QString texts[] = {QString::number(row + 1), link.Condition, DatasetName(link.LinkDatasetID),
                                 link.LinkField};
        for (int column = 0; column < 4; ++column)
            gridLinks->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    // Stays on the same row or moves up to the last one. Deleting the last of three links leaves
    // current at 2 with two rows, so row 1 is selected.
    gridLinks->setCurrentCell(std::min(current, gridLinks->rowCount() - 1), 0,
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Called directly because currentCellChanged is not emitted when the current cell stays put.
    // Adding the first link keeps row 0 current, yet the buttons must turn on.
    UpdateButtons();
}

int TBrowserItemLinksForm::CurrentLink() const
{
    const int row = gridLinks->currentRow();
    // The blank row of an empty list is row 0 with no link behind it, so the row is checked
    // against links and not against the grid; -1 means no link.
    return row >= 0 && row < int(links.size()) ? row : -1;
}

void TBrowserItemLinksForm::UpdateButtons()
{
    const bool onLink = CurrentLink() >= 0;
    buttonChange->setEnabled(onLink);
    buttonDelete->setEnabled(onLink);
}

void TBrowserItemLinksForm::AddLink()
{
    TDatasetLinkVariant link;
    link.LinkDatasetID = -1;
    // The link is a local until the dialog is confirmed, so a cancel leaves the list alone. A new
    // link goes to the end, while the current row stays where it was.
    if (!EditConditionalLink(link, subMode, conditions, context))
        return;
    links.push_back(link);
    FillGrid();
}

void TBrowserItemLinksForm::ChangeLink()
{
    const int index = CurrentLink();
    if (index < 0)
        return;
    // The dialog gets the list element itself, which is written to only on confirmation; after a
    // cancel the grid still matches and needs no refill.
    if (EditConditionalLink(links[std::size_t(index)], subMode, conditions, context))
        FillGrid();
}

void TBrowserItemLinksForm::DeleteLink()
{
    const int index = CurrentLink();
    if (index < 0)
        return;
    links.erase(links.begin() + index);
    FillGrid();
}

void TBrowserItemLinksForm::ChangeDefaultLink()
{
    // The default link does not appear in the grid, so nothing is refilled and the result can be
    // ignored.
    EditDefaultLink(defaultLink, subMode, context);
}

bool EditItemLinks(TBrowserItem &item, int subMode, const QStringList &conditions, const TLinkContext &context)
{
    TBrowserItemLinksForm form(subMode, conditions, context);
    form.Load(item);
    // Links confirmed in the inner dialogs have so far reached only the form's copies. Cancelling
    // here drops them all and leaves the item untouched.
    if (!RunItemDialog(form))
        return false;
    form.Store(item);
    return true;
}
