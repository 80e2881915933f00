/*
 * Fills and reads the controls that edit one dataset link, where each selector narrows the next:
 * interface, database, the linked and the intermediate dataset, then their fields. SetLink runs
 * this chain from a stored link; a user's choice runs it from the changed selector downwards and
 * then reports through Modified. SetLink also keeps a copy of the link and notes which ids the
 * selectors could find, while the handlers note how high in the chain the user's change was.
 * GetLink combines the two to decide between a selector's id and the loaded one.
 */
#include "library/browsers/items-dialogs/BrowserLinkFrame.h"

#include "library/data/selectors/DataFieldSelector.h"
#include "library/data/selectors/DatabaseSelectors.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScopedValueRollback>

namespace {

const QString NoneText = QStringLiteral("(Не задан)");
constexpr int ManyToManyKind = 5;

} // namespace

TBrowserLinkFrame::TBrowserLinkFrame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BrowserLinkFrame"));
    new QGridLayout(this);
    interfaceSelector = AddSelector<TInterfaceSelector>(QStringLiteral("InterfaceSelector"), QStringLiteral("&Интерфейс:"));
    databaseSelector = AddSelector<TDatabaseSelector>(QStringLiteral("DatabaseSelector"), QStringLiteral("&База данных:"));
    comboLinkDataset = AddSelector<TDataSetSelector>(QStringLiteral("ComboLinkDataset"),
                                                     QStringLiteral("&Подчиненный набор данных:"));
    comboLinkField = AddSelector<TDataFieldSelector>(QStringLiteral("ComboLinkField"), QStringLiteral("Поле &связи:"),
                                                     &labelLinkField);
    labelFilter = new QLabel(QStringLiteral("Фильтр:"), this);
    editFilter = new QLineEdit(this);
    editFilter->setObjectName(QStringLiteral("EditFilter"));
    auto *grid = static_cast<QGridLayout *>(layout());
    // The label adds a row, so the edit beside it must use rowCount() - 1; with rowCount() again
    // it would land one row lower.
    grid->addWidget(labelFilter, grid->rowCount(), 0);
    grid->addWidget(editFilter, grid->rowCount() - 1, 1);
    comboInterDataset = AddSelector<TDataSetSelector>(QStringLiteral("ComboInterDataset"),
                                                      QStringLiteral("Про&межуточный набор данных:"), &labelInterDataset);
    comboInterMasterField = AddSelector<TDataFieldSelector>(QStringLiteral("ComboInterMasterField"),
                                                            QStringLiteral("Поля с&вязи с глав. и подчин.набором:"),
                                                            &labelInterFields);
    comboInterDetailField = AddSelector<TDataFieldSelector>(QStringLiteral("ComboInterDetailField"), QString());
    interfaceSelector->SetDatabaseSelector(databaseSelector);
    databaseSelector->SetDatasetSelector(comboLinkDataset);
    comboLinkDataset->SetDataFieldSelector(comboLinkField);
    // Only the master field selector is tied to the intermediate dataset here; the detail one gets
    // its dataset from the SetDataset calls in SetLink and InterDatasetChanged.
    comboInterDataset->SetDataFieldSelector(comboInterMasterField);
    comboLinkDataset->SetNoneText(NoneText);
    comboInterDataset->SetNoneText(NoneText);

    // activated comes only from user choices, so the selections SetLink makes do not lower
    // changedLevel. std::min keeps the highest selector touched: a dataset change (2) followed by
    // an interface change (0) gives 0, and a later dataset change leaves it at 0.
    connect(interfaceSelector, &QComboBox::activated, this, [this] {
        changedLevel = std::min(changedLevel, 0);
        InterfaceChanged();
    });
    connect(databaseSelector, &QComboBox::activated, this, [this] {
        changedLevel = std::min(changedLevel, 1);
        DatabaseChanged();
    });
    connect(comboLinkDataset, &QComboBox::activated, this, [this] {
        changedLevel = std::min(changedLevel, 2);
        LinkDatasetChanged();
        Modified();
    });
    // The intermediate dataset depends on the database but not on the linked dataset, so it has
    // its own flag instead of a level.
    connect(comboInterDataset, &QComboBox::activated, this, [this] {
        interChanged = true;
        InterDatasetChanged();
        Modified();
    });
    // editTextChanged also fires when code sets the text, which is why Modified checks loading;
    // textEdited below fires for the user's edits only.
    for (TDataFieldSelector *fields : {comboLinkField, comboInterMasterField, comboInterDetailField})
        connect(fields, &QComboBox::editTextChanged, this, [this] { Modified(); });
    connect(editFilter, &QLineEdit::textEdited, this, [this] { Modified(); });
}

template <typename Selector>
Selector *TBrowserLinkFrame::AddSelector(const QString &name, const QString &caption, QLabel **label)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    auto *combo = new Selector(this);
    combo->setObjectName(name);
    auto *text = new QLabel(caption, this);
    text->setBuddy(combo);
    const int row = grid->rowCount();
    grid->addWidget(text, row, 0);
    grid->addWidget(combo, row, 1);
    if (label)
        *label = text;
    return combo;
}

void TBrowserLinkFrame::SetLink(const TDatasetLinkVariant &link, const TLinkContext &newContext)
{
    const QScopedValueRollback<bool> filling(loading, true);
    context = newContext;
    loaded = link;
    changedLevel = 4;
    interChanged = false;
    interfaceSelector->SetInterfaces(context.Holder);
    interfaceSelector->SetCurrentInterface(context.CurrentInterface);
    interfaceSelector->SelectById(link.LinkInterfaceID);
    // A null id counts as resolved because there is nothing to preserve; only a set id that the
    // selector cannot find has to survive until GetLink.
    interfaceResolved = interfaceSelector->GetSelected() || link.LinkInterfaceID.IsNull();
    // Each selector needs its source before it can look up an id, so the interface is passed on
    // before the database is selected, and the database before the datasets.
    PassInterface();
    databaseSelector->SetCurrentDatabase(context.CurrentDatabase);
    databaseSelector->SelectById(link.LinkDatabaseID);
    databaseResolved = databaseSelector->GetSelected() || link.LinkDatabaseID == 0;
    PassDatabase();
    comboLinkDataset->SelectById(link.LinkDatasetID);
    datasetResolved = comboLinkDataset->GetSelected() || link.LinkDatasetID == 0;
    comboLinkField->SetFieldName(link.LinkField);
    editFilter->setText(link.LinkFilter);
    UpdateLinkStates();
    comboInterDataset->SelectById(link.InterDatasetID);
    interResolved = comboInterDataset->GetSelected() || link.InterDatasetID == 0;
    comboInterDetailField->SetDataset(comboInterDataset->GetSelected());
    comboInterMasterField->SetFieldName(link.InterMasterField);
    comboInterDetailField->SetFieldName(link.InterDetailField);
    UpdateInterStates();
}

void TBrowserLinkFrame::GetLink(TDatasetLinkVariant &link) const
{
    // Example: dataset id 17 was not found. With nothing changed, 4 > 2 keeps 17; after a database
    // change, 1 > 2 fails and the combo's own id is written, while an unresolved interface id is
    // still kept because 1 > 0.
    auto keep = [this](int level, bool resolved) { return !resolved && changedLevel > level; };
    link.LinkInterfaceID = keep(0, interfaceResolved) ? loaded.LinkInterfaceID : interfaceSelector->GetSelectedId();
    link.LinkDatabaseID = keep(1, databaseResolved) ? loaded.LinkDatabaseID : databaseSelector->GetSelectedId();
    link.LinkDatasetID = keep(2, datasetResolved) ? loaded.LinkDatasetID : comboLinkDataset->GetSelectedId();
    // An unresolved id outlasts a change of the linked dataset (level 2), but is given up once the
    // database (1) or the interface (0) changes.
    link.InterDatasetID = !interResolved && !interChanged && changedLevel > 1 ? loaded.InterDatasetID
                                                                               : comboInterDataset->GetSelectedId();
    link.LinkField = comboLinkField->GetFieldName();
    link.InterMasterField = comboInterMasterField->GetFieldName();
    link.InterDetailField = comboInterDetailField->GetFieldName();
    link.LinkFilter = editFilter->text();
}

// Changes only what is enabled; the intermediate dataset and its fields stay in the controls, and
// GetLink still writes them.
void TBrowserLinkFrame::SetSubMode(int subMode)
{
    interEnabled = subMode == ManyToManyKind;
    comboInterDataset->setEnabled(interEnabled);
    labelInterDataset->setEnabled(interEnabled);
    UpdateInterStates();
}

void TBrowserLinkFrame::PassInterface()
{
    TDatabaseInterface *document = interfaceSelector->GetSelected();
    databaseSelector->SetInterface(document ? document : context.CurrentInterface);
}

void TBrowserLinkFrame::PassDatabase()
{
    TLinkedDatabase *database = databaseSelector->GetSelected();
    comboLinkDataset->SetDatabase(database ? database : context.CurrentDatabase);
    comboInterDataset->SetDatabase(database ? database : context.CurrentDatabase);
}

void TBrowserLinkFrame::InterfaceChanged()
{
    PassInterface();
    databaseSelector->SelectDatabase(nullptr);
    DatabaseChanged();
}

void TBrowserLinkFrame::DatabaseChanged()
{
    PassDatabase();
    LinkDatasetChanged();
    InterDatasetChanged();
    Modified();
}

// Leaves the call to Modified to its callers, so DatabaseChanged can refresh both dataset branches
// before it reports the change.
void TBrowserLinkFrame::LinkDatasetChanged()
{
    comboLinkField->SetDataset(comboLinkDataset->GetSelected());
    UpdateLinkStates();
}

void TBrowserLinkFrame::InterDatasetChanged()
{
    comboInterMasterField->SetDataset(comboInterDataset->GetSelected());
    comboInterDetailField->SetDataset(comboInterDataset->GetSelected());
    UpdateInterStates();
}

void TBrowserLinkFrame::UpdateLinkStates()
{
    const bool chosen = comboLinkDataset->GetSelected() != nullptr;
    for (QWidget *control : {static_cast<QWidget *>(comboLinkField), static_cast<QWidget *>(labelLinkField),
                             static_cast<QWidget *>(editFilter), static_cast<QWidget *>(labelFilter)})
        control->setEnabled(chosen);
    QPalette colours = editFilter->palette();
    // The colour comes from the frame's palette, not the edit's own: the edit's Base may still
    // hold the button colour set here earlier, and the normal colour would then not return.
    colours.setColor(QPalette::Base, palette().color(chosen ? QPalette::Base : QPalette::Button));
    editFilter->setPalette(colours);
}

void TBrowserLinkFrame::UpdateInterStates()
{
    const bool chosen = interEnabled && comboInterDataset->GetSelected() != nullptr;
    comboInterMasterField->setEnabled(chosen);
    comboInterDetailField->setEnabled(chosen);
    labelInterFields->setEnabled(chosen);
}

void TBrowserLinkFrame::Modified()
{
    if (OnModified && !loading)
        OnModified(this);
}
