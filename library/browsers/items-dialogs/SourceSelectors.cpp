/*
 * Keeps the interface, database and dataset combos in step and reads out the three ids to store.
 * Load works from the top down, passing each selection on before the next id is looked up, and
 * UserChanged repeats the passing from the changed level downwards. Ids that Load could not find
 * are returned as stored until changedLevel shows a change at their level or above.
 */
#include "library/browsers/items-dialogs/SourceSelectors.h"

#include "library/data/selectors/DataFieldSelector.h"
#include "library/data/selectors/DatabaseSelectors.h"

TSourceSelectors::TSourceSelectors(TInterfaceSelector &interfaces, TDatabaseSelector &databases,
                                   TDataSetSelector &datasets, const QString &datasetNoneText, bool currentAsNone,
                                   QObject *parent)
    : QObject(parent), interfaces(interfaces), databases(databases), datasets(datasets), currentAsNone(currentAsNone)
{
    interfaces.SetDatabaseSelector(&databases);
    databases.SetDatasetSelector(&datasets);
    datasets.SetNoneText(datasetNoneText);
    connect(&interfaces, &QComboBox::activated, this, [this] { UserChanged(0); });
    connect(&databases, &QComboBox::activated, this, [this] { UserChanged(1); });
    connect(&datasets, &QComboBox::activated, this, [this] { UserChanged(2); });
}

void TSourceSelectors::Load(const TLinkContext &newContext, const TGUID &interfaceId, int databaseId, int datasetId)
{
    context = newContext;
    storedInterface = interfaceId;
    storedDatabase = databaseId;
    storedDataset = datasetId;
    // 3 means untouched; 0, 1 and 2 stand for a change of interface, database and dataset.
    changedLevel = 3;
    interfaces.SetInterfaces(context.Holder);
    interfaces.SetCurrentInterface(context.CurrentInterface);
    interfaces.SelectById(interfaceId);
    // Decided before the current interface may be deselected below; afterwards a found id would
    // look unresolved, and InterfaceId would return the stored id instead of that of the empty
    // selection.
    interfaceResolved = interfaces.GetSelected() || interfaceId.IsNull();
    if (currentAsNone && interfaces.GetSelected() && interfaces.GetSelected() == context.CurrentInterface)
        interfaces.SelectInterface(nullptr);
    PassInterface();
    databases.SetCurrentDatabase(context.CurrentDatabase);
    databases.SelectById(databaseId);
    databaseResolved = databases.GetSelected() || databaseId == 0;
    if (currentAsNone && databases.GetSelected() && databases.GetSelected() == context.CurrentDatabase)
        databases.SelectDatabase(nullptr);
    PassDatabase();
    datasets.SelectById(datasetId);
    datasetResolved = datasets.GetSelected() || datasetId == 0;
    PassDataset();
}

void TSourceSelectors::PassInterface()
{
    TDatabaseInterface *document = interfaces.GetSelected();
    databases.SetInterface(document ? document : context.CurrentInterface);
}

void TSourceSelectors::PassDatabase()
{
    TLinkedDatabase *database = databases.GetSelected();
    datasets.SetDatabase(database ? database : context.CurrentDatabase);
}

// Field combos handed over after Load get their dataset only at the next user change, so
// SetFieldCombos belongs before Load.
void TSourceSelectors::PassDataset()
{
    for (TDataFieldSelector *combo : fields)
        combo->SetDataset(Dataset());
}

void TSourceSelectors::UserChanged(int level)
{
    // The topmost change wins: a dataset change gives 2, a later interface change 0, and another
    // dataset change leaves 0.
    changedLevel = std::min(changedLevel, level);
    if (level == 0) {
        PassInterface();
        // The database chosen under the former interface is dropped before PassDatabase reads the
        // selection.
        databases.SelectDatabase(nullptr);
    }
    if (level <= 1)
        PassDatabase();
    PassDataset();
    if (OnChange)
        OnChange();
}

TGUID TSourceSelectors::InterfaceId() const
{
    return !interfaceResolved && changedLevel > 0 ? storedInterface : interfaces.GetSelectedId();
}

// For a stored database that was not found, a dataset change (2) still returns the stored id,
// while a database or interface change (1 or 0) returns the combo's selection.
int TSourceSelectors::DatabaseId() const
{
    return !databaseResolved && changedLevel > 1 ? storedDatabase : databases.GetSelectedId();
}

int TSourceSelectors::DatasetId() const
{
    return !datasetResolved && changedLevel > 2 ? storedDataset : datasets.GetSelectedId();
}

TLinkedDataset *TSourceSelectors::Dataset() const
{
    return datasets.GetSelected();
}
