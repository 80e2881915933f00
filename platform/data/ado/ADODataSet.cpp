/*
 * Turns a command text and a command type into a statement and lets the inherited query code run
 * it. The statement is chosen anew on each open, as a table select, a procedure call or the text
 * itself, and the setters close the dataset before they change what that choice depends on.
 */
#include "platform/data/ado/ADODataSet.h"

#include "platform/data/catalog/DatabaseCatalog.h"

TADODataSet::TADODataSet(QObject *owner) : TADOTable(owner)
{
}

void TADODataSet::SetCommandText(const QString &text)
{
    Close();
    commandText = text;
}

void TADODataSet::SetCommandType(int type)
{
    Close();
    // The cast is made only inside the enum's range: 5 gives cmdTableDirect, while 6 or -1 gives
    // cmdUnknown, which opens as SQL text.
    commandType = type >= cmdUnknown && type <= cmdTableDirect ? TCommandType(type) : cmdUnknown;
}

void TADODataSet::SetCommandTimeout(int seconds)
{
    Close();
    commandTimeout = seconds;
}

std::unique_ptr<TRecordCursor> TADODataSet::OpenCursor()
{
    switch (commandType) {
    case cmdTable:
    case cmdTableDirect:
        // The inherited select asks SourceTableName for its table, and the override here answers
        // with commandText.
        return TADOTable::OpenCursor();
    case cmdFile:
        throw EDatabaseError(QStringLiteral("Открытие набора данных из файла не поддерживается"));
    case cmdStoredProc:
        return OpenProcedureCursor();
    case cmdUnknown:
    case cmdText:
        break;
    }
    if (commandText.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Не задан текст команды (CommandText)"));
    SetStatementText(commandText);
    return TADOQuery::OpenCursor();
}

std::unique_ptr<TRecordCursor> TADODataSet::OpenProcedureCursor()
{
    TADOConnection &connection = CheckedConnection();
    const TDatabaseCatalog catalog = connection.Catalog();
    const CatalogProcedure procedure = catalog.Procedure(commandText);
    SetStatementText(ProcedureCallText(catalog.Engine(), connection.Dialect(), commandText, procedure));
    return TADOQuery::OpenCursor();
}
