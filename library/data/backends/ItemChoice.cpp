#include "library/data/backends/ItemChoice.h"

#include "library/data/items/BrowserItemsPort.h"
#include "library/data/items/ItemNamePort.h"
#include "library/data/items/LinkedDataset.h"
#include "platform/data/dataset/DataSet.h"

#include <memory>

QStringList NamesWithout(QStringList names, const QStringList &found)
{
    names.removeIf([&found](const QString &name) { return found.contains(name); });
    return names;
}

QString DefinitionNameOf(const QString &chosen)
{
    const qsizetype dot = chosen.indexOf(QLatin1Char('.'));
    return NormalizeItemName(dot < 0 ? chosen : chosen.mid(dot + 1));
}

void MakeDefaultBrowserItems(TLinkedDataset &definition)
{
    std::unique_ptr<TDataSet> live(definition.CreateDataset(nullptr, false));
    definition.BrowserItems().MakeDefault(live.get());
}
