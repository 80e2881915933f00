/*
 * Chooses how a data set opens by its command type: the table types use the select that TADOTable
 * builds, text runs as a plain query, and files and stored procedures raise EDatabaseError. Each
 * setter closes the data set first, so open rows never belong to an older command.
 */
#include "platform/data/ADODataSet.h"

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
    // A number outside the known range becomes cmdUnknown, which OpenCursor runs as text.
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
        return TADOTable::OpenCursor();
    case cmdFile:
        throw EDatabaseError(QStringLiteral("Открытие набора данных из файла не поддерживается"));
    case cmdStoredProc:
        throw EDatabaseError(QStringLiteral("Вызов хранимой процедуры из набора данных не поддерживается"));
    case cmdUnknown:
    case cmdText:
        break;
    }
    if (commandText.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Не задан текст команды (CommandText)"));
    SetStatementText(commandText);
    // TADOTable::OpenCursor is passed over on purpose, as it would replace the command text with
    // its own select.
    return TADOQuery::OpenCursor();
}
