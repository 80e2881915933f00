#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/ado/LinkedADOTable.h"
#include "library/data/dialogs/DatabaseItemSelectForm.h"
#include "library/data/items/BrowserItemsPort.h"
#include "library/data/items/ItemNamePort.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "platform/base/Application.h"
#include "platform/data/ADOConnection.h"

#include <QSqlDatabase>

#include <memory>

namespace {

// The names of one listing; a listing that fails leaves its names as read.
QStringList Listing(TADOConnection &connection, QSql::TableType type)
{
    try {
        QStringList names = connection.Database().tables(type);
        names.sort(Qt::CaseInsensitive);
        return names;
    } catch (const Exception &) {
        return {};
    }
}

QStringList Without(QStringList names, const QStringList &found)
{
    names.removeIf([&found](const QString &name) { return found.contains(name); });
    return names;
}

// The definition's name: the text after the first "." of the chosen name.
QString DefinitionName(const QString &chosen)
{
    const qsizetype dot = chosen.indexOf(QLatin1Char('.'));
    return NormalizeItemName(dot < 0 ? chosen : chosen.mid(dot + 1));
}

} // namespace

bool TLinkedADODatabase::SelectItems(TLinkedDatabaseFolder &folder)
{
    bool chosenAny = false;
    try {
        Connect();
        const QStringList tables = Listing(GetConnection(), QSql::Tables);
        const QStringList systemTables = Without(Listing(GetConnection(), QSql::SystemTables), tables);
        // The connection has no catalog of procedures to offer yet.
        const QStringList procedures;
        std::vector<TDatabaseItems> groups{{QStringLiteral("Таблицы"), 427, tables},
                                           {QStringLiteral("Системные таблицы"), 427, systemTables},
                                           {QStringLiteral("Хранимые процедуры"), 428, procedures}};
        int groupIndex = -1;
        QStringList chosen;
        if (!SelectDatabaseItems(groups, groupIndex, chosen))
            return false;
        chosen.sort(Qt::CaseInsensitive);
        chosenAny = !chosen.isEmpty();
        for (const QString &name : chosen) {
            auto *table = static_cast<TLinkedADOTable *>(folder.AddItem(TLinkedADOTable::Class()));
            table->SetName(DefinitionName(name));
            table->TableName = name;
            std::unique_ptr<TDataSet> live(table->CreateDataset(nullptr, false));
            table->BrowserItems().MakeDefault(live.get());
        }
    } catch (const Exception &error) {
        if (Application())
            Application()->HandleException(nullptr, error);
    }
    return chosenAny;
}
