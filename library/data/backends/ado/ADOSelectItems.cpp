#include "library/data/backends/ItemChoice.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/ado/LinkedADOStoredProc.h"
#include "library/data/backends/ado/LinkedADOTable.h"
#include "library/data/dialogs/DatabaseItemSelectForm.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "platform/base/Application.h"
#include "platform/data/ado/ADOConnection.h"

namespace {

enum TAdoItemGroup { aigTables, aigSystemTables, aigProcedures };

// The names of one listing; a listing that fails gives none.
template <typename Read> QStringList Listing(Read read)
{
    try {
        return read();
    } catch (const Exception &) {
        return {};
    }
}

TLinkedDataset *AddDefinition(TLinkedDatabaseFolder &folder, const QString &chosen, int groupIndex)
{
    if (groupIndex == aigProcedures) {
        auto *procedure = static_cast<TLinkedADOStoredProc *>(folder.AddItem(TLinkedADOStoredProc::Class()));
        procedure->SetName(DefinitionNameOf(chosen));
        procedure->SetProcedureName(chosen);
        return procedure;
    }
    auto *table = static_cast<TLinkedADOTable *>(folder.AddItem(TLinkedADOTable::Class()));
    table->SetName(DefinitionNameOf(chosen));
    table->TableName = chosen;
    return table;
}

} // namespace

bool TLinkedADODatabase::SelectItems(TLinkedDatabaseFolder &folder)
{
    bool chosenAny = false;
    try {
        Connect();
        TADOConnection &connection = GetConnection();
        const QStringList tables = Listing([&] { return connection.Catalog().TableNames(false); });
        const QStringList systemTables = Listing([&] { return connection.Catalog().TableNames(true); });
        const QStringList procedures = Listing([&] { return connection.Catalog().ProcedureNames(false); });
        std::vector<TDatabaseItems> groups{{QStringLiteral("Таблицы"), 427, tables},
                                           {QStringLiteral("Системные таблицы"), 427, NamesWithout(systemTables, tables)},
                                           {QStringLiteral("Хранимые процедуры"), 428, procedures}};
        int groupIndex = -1;
        QStringList chosen;
        if (!SelectDatabaseItems(groups, groupIndex, chosen))
            return false;
        chosen.sort(Qt::CaseInsensitive);
        chosenAny = !chosen.isEmpty();
        for (const QString &name : chosen)
            MakeDefaultBrowserItems(*AddDefinition(folder, name, groupIndex));
    } catch (const Exception &error) {
        if (Application())
            Application()->HandleException(nullptr, error);
    }
    return chosenAny;
}
