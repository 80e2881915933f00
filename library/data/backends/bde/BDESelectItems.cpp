/*
 * Lets the user pick tables or procedures of a connected BDE database and turns each picked name
 * into a definition in the given folder. SelectItems gathers four name lists, shows them as groups
 * in a dialog and passes each chosen name with the group's index to AddDefinition, which creates a
 * stored-procedure or table definition. Exceptions end in the application's handler and do not
 * reach the caller.
 */
#include "library/data/backends/ItemChoice.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/backends/bde/LinkedBDEStoredProc.h"
#include "library/data/backends/bde/LinkedBDETable.h"
#include "library/data/dialogs/DatabaseItemSelectForm.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "platform/base/Application.h"

namespace {

// The values are positions in the groups list that SelectItems builds, so both must keep the same
// order: index 2 is the third group, the procedures.
enum TBdeItemGroup { bigTables, bigSystemTables, bigProcedures, bigSystemProcedures };

TLinkedDataset *AddDefinition(TLinkedDatabaseFolder &folder, const QString &chosen, int groupIndex)
{
    if (groupIndex == bigProcedures || groupIndex == bigSystemProcedures) {
        auto *procedure = static_cast<TLinkedBDEStoredProc *>(folder.AddItem(TLinkedBDEStoredProc::Class()));
        procedure->SetName(DefinitionNameOf(chosen));
        procedure->SetProcedureName(chosen);
        return procedure;
    }
    // Every engine here is SQL-based: OWNER.ORDERS is named after the part behind the owner.
    auto *table = static_cast<TLinkedBDETable *>(folder.AddItem(TLinkedBDETable::Class()));
    table->SetName(DefinitionNameOf(chosen));
    table->TableName = chosen;
    return table;
}

} // namespace

bool TLinkedBDEDatabase::SelectItems(TLinkedDatabaseFolder &folder)
{
    bool chosenAny = false;
    try {
        // Connecting first lets a failed connection reach the handler below; GetTableNames by
        // itself would turn it into an empty list.
        Connect();
        QStringList tables;
        QStringList systemTables;
        QStringList procedures;
        QStringList systemProcedures;
        GetTableNames(false, tables);
        GetTableNames(true, systemTables);
        GetProcedureNames(false, procedures);
        GetProcedureNames(true, systemProcedures);
        // The system lists are reduced by the plain ones, so that a name present in both is
        // offered in one group only.
        std::vector<TDatabaseItems> groups{
            {QStringLiteral("Таблицы"), 427, tables},
            {QStringLiteral("Системные таблицы"), 427, NamesWithout(systemTables, tables)},
            {QStringLiteral("Хранимые процедуры"), 428, procedures},
            {QStringLiteral("Системные процедуры"), 428, NamesWithout(systemProcedures, procedures)}};
        int groupIndex = -1;
        QStringList chosen;
        if (!SelectDatabaseItems(groups, groupIndex, chosen))
            return false;
        chosen.sort(Qt::CaseInsensitive);
        // Set before the loop, so true is returned even if a definition fails halfway, when
        // earlier ones may already be in the folder.
        chosenAny = !chosen.isEmpty();
        for (const QString &name : chosen)
            MakeDefaultBrowserItems(*AddDefinition(folder, name, groupIndex));
    } catch (const Exception &error) {
        if (Application())
            Application()->HandleException(nullptr, error);
    }
    return chosenAny;
}
