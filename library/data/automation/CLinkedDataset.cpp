#include "library/data/automation/CLinkedDataset.h"

#include "library/data/automation/CDataset.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/BrowserItemsPort.h"
#include "library/data/items/LinkedDataset.h"
#include "platform/base/Application.h"
#include "platform/data/dataset/DataSet.h"

using TDefinition = TLinkedDataset;

TCLinkedDataset::TCLinkedDataset(TLinkedDataset *dataset) : TCLinkedDatabaseItem(dataset)
{
}

TLinkedDataset *TCLinkedDataset::Dataset() const
{
    return static_cast<TLinkedDataset *>(Item());
}

std::shared_ptr<TCDataset> TCLinkedDataset::CreateDataset()
{
    return Ask(Dataset(), std::shared_ptr<TCDataset>(), [](TDefinition &d) -> std::shared_ptr<TCDataset> {
        TDataSet *made = d.CreateDataset(Application(), false);
        if (!made)
            return nullptr;
        try {
            return GetComponentWrapper<TCDataset>(made, true);
        } catch (...) {
            delete made;
            throw;
        }
    });
}

int TCLinkedDataset::GetState()
{
    return Ask(Dataset(), 0, [](TDefinition &d) { return int(d.State()); });
}

QString TCLinkedDataset::GetStateText()
{
    return Ask(Dataset(), QString(), [](TDefinition &d) { return d.GetStateText(); });
}

bool TCLinkedDataset::GetDetailOnly()
{
    return Ask(Dataset(), false, [](TDefinition &d) { return d.DetailOnly; });
}

void TCLinkedDataset::SetDetailOnly(bool value)
{
    Modify(Dataset(), [value](TDefinition &d) { d.DetailOnly = value; });
}

QString TCLinkedDataset::GetSQL()
{
    return Ask(Dataset(), QString(), [](TDefinition &d) { return d.SQL(); });
}

void TCLinkedDataset::SetSQL(const QString &value)
{
    Modify(Dataset(), [&](TDefinition &d) { d.SetSQL(value); });
}

QString TCLinkedDataset::GetFilter()
{
    return Ask(Dataset(), QString(), [](TDefinition &d) { return d.Filter; });
}

void TCLinkedDataset::SetFilter(const QString &value)
{
    Modify(Dataset(), [&](TDefinition &d) { d.Filter = value; });
}

bool TCLinkedDataset::GetFiltered()
{
    return Ask(Dataset(), false, [](TDefinition &d) { return d.Filtered; });
}

void TCLinkedDataset::SetFiltered(bool value)
{
    Modify(Dataset(), [value](TDefinition &d) { d.Filtered = value; });
}

bool TCLinkedDataset::GetFilterCaseInsensitive()
{
    return Ask(Dataset(), false, [](TDefinition &d) { return d.FilterCaseInsensitive; });
}

void TCLinkedDataset::SetFilterCaseInsensitive(bool value)
{
    Modify(Dataset(), [value](TDefinition &d) { d.FilterCaseInsensitive = value; });
}

bool TCLinkedDataset::GetFilterNoPartialCompare()
{
    return Ask(Dataset(), false, [](TDefinition &d) { return d.FilterNoPartialCompare; });
}

void TCLinkedDataset::SetFilterNoPartialCompare(bool value)
{
    Modify(Dataset(), [value](TDefinition &d) { d.FilterNoPartialCompare = value; });
}

std::shared_ptr<TComAutoObject> TCLinkedDataset::GetBrowserItems()
{
    return Ask(Dataset(), std::shared_ptr<TComAutoObject>(),
               [](TDefinition &d) { return d.BrowserItems().AutomationObject(); });
}

void TCLinkedDataset::SetBrowserItems(const std::shared_ptr<TComAutoObject> &items)
{
    Modify(Dataset(), [&](TDefinition &d) { d.BrowserItems().AssignFromAutomation(items.get()); });
}

void TCLinkedDataset::SetBrowserItemsRef(const std::shared_ptr<TComAutoObject> &items)
{
    SetBrowserItems(items);
}

QString TCLinkedDataset::GetIndexName()
{
    return Ask(Dataset(), QString(), [](TDefinition &d) { return d.IndexName; });
}

void TCLinkedDataset::SetIndexName(const QString &value)
{
    Modify(Dataset(), [&](TDefinition &d) { d.IndexName = value; });
}

int TCLinkedDataset::GetDatasetCount()
{
    return Ask(Dataset(), 0, [](TDefinition &d) { return d.GetDatasetCount(); });
}

std::shared_ptr<TCDataset> TCLinkedDataset::GetDataset(int index)
{
    return Ask(Dataset(), std::shared_ptr<TCDataset>(), [index](TDefinition &d) -> std::shared_ptr<TCDataset> {
        if (index < 0 || index >= d.GetDatasetCount())
            throw EDataLayerError(QStringLiteral("Индекс набора данных вне диапазона"));
        return GetComponentWrapper<TCDataset>(d.GetDataset(index), false);
    });
}
