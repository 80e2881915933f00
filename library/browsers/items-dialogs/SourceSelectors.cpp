#include "library/browsers/items-dialogs/SourceSelectors.h"

#include "library/browsers/items-dialogs/LinkSourceCombos.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

// Puts an empty none entry first: it stands for the current interface or database.
void InsertNone(QComboBox &combo)
{
    const QSignalBlocker blocker(combo);
    combo.insertItem(0, QString(), QVariant::fromValue<void *>(nullptr));
}

} // namespace

TSourceSelectors::TSourceSelectors(QComboBox &interfaces, QComboBox &databases, QComboBox &datasets,
                                   std::vector<QComboBox *> fields, const QString &datasetNoneText,
                                   bool currentAsNone, QObject *parent)
    : QObject(parent), interfaces(interfaces), databases(databases), datasets(datasets), fields(std::move(fields)),
      datasetNoneText(datasetNoneText), currentAsNone(currentAsNone)
{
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
    changedLevel = 3;
    FillInterfaceCombo(interfaces, context.Holder, context.CurrentInterface);
    InsertNone(interfaces);
    interfaceResolved = SelectInterfaceById(interfaces, interfaceId) || interfaceId.IsNull();
    if (currentAsNone && SelectedInterface(interfaces) && SelectedInterface(interfaces) == context.CurrentInterface)
        interfaces.setCurrentIndex(0);
    FillDatabases();
    databaseResolved = SelectDatabaseById(databases, databaseId) || databaseId == 0;
    if (currentAsNone && SelectedDatabase(databases) && SelectedDatabase(databases) == context.CurrentDatabase)
        databases.setCurrentIndex(0);
    FillDatasets();
    datasetResolved = SelectDatasetById(datasets, datasetId) || datasetId == 0;
    FillFields();
}

void TSourceSelectors::FillDatabases()
{
    TDatabaseInterface *document = SelectedInterface(interfaces);
    FillDatabaseCombo(databases, document ? document : context.CurrentInterface, context.CurrentDatabase);
    InsertNone(databases);
    databases.setCurrentIndex(0);
}

void TSourceSelectors::FillDatasets()
{
    TLinkedDatabase *database = SelectedDatabase(databases);
    FillDatasetCombo(datasets, database ? database : context.CurrentDatabase, datasetNoneText);
    SelectDatasetById(datasets, 0);
}

void TSourceSelectors::FillFields()
{
    for (QComboBox *combo : fields)
        FillFieldCombo(*combo, Dataset());
}

void TSourceSelectors::UserChanged(int level)
{
    changedLevel = std::min(changedLevel, level);
    if (level == 0)
        FillDatabases();
    if (level <= 1) {
        const int dataset = SelectedDatasetId(datasets);
        FillDatasets();
        SelectDatasetById(datasets, dataset);
    }
    FillFields();
    if (OnChange)
        OnChange();
}

TGUID TSourceSelectors::InterfaceId() const
{
    return !interfaceResolved && changedLevel > 0 ? storedInterface : SelectedInterfaceId(interfaces);
}

int TSourceSelectors::DatabaseId() const
{
    return !databaseResolved && changedLevel > 1 ? storedDatabase : SelectedDatabaseId(databases);
}

int TSourceSelectors::DatasetId() const
{
    return !datasetResolved && changedLevel > 2 ? storedDataset : SelectedDatasetId(datasets);
}

TLinkedDataset *TSourceSelectors::Dataset() const
{
    return SelectedDataset(datasets);
}
