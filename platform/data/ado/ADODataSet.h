#pragma once

#include "platform/data/ado/ADOTable.h"

// What an ADO dataset's command text names.
enum TCommandType { cmdUnknown, cmdText, cmdTable, cmdStoredProc, cmdFile, cmdTableDirect };

// A dataset whose command is SQL text (also with an unknown type), a table name (a table
// opened directly reads through a select as well) or a stored procedure, called in the
// engine's form with its inputs null. A saved-file command is refused on open.
// CommandTimeout is kept without effect: the Qt drivers have no statement timeout.
class TADODataSet : public TADOTable
{
    Q_OBJECT
public:
    explicit TADODataSet(QObject *owner = nullptr);

    const QString &CommandText() const { return commandText; }
    TCommandType CommandType() const { return commandType; }
    int CommandTimeout() const { return commandTimeout; }
    // Each setter closes the dataset; a type out of range is cmdUnknown.
    void SetCommandText(const QString &text);
    void SetCommandType(int type);
    void SetCommandTimeout(int seconds);

protected:
    std::unique_ptr<TRecordCursor> OpenCursor() override;
    QString SourceTableName() const override { return commandText; }

private:
    std::unique_ptr<TRecordCursor> OpenProcedureCursor();

    QString commandText;
    TCommandType commandType = cmdUnknown;
    int commandTimeout = 0;
};
