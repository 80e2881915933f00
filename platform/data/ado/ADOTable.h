#pragma once

#include "platform/data/ado/ADOQuery.h"

#include <QStringList>
#include <memory>

class TDataSource;
class TMasterTableLink;

// A table on a target connection, read by a select the table writes itself while it opens:
// the table name (OWNER.ORDERS as two parts) and the index fields quoted by the connection's
// dialect, the index fields as the order. With a master source and master fields, only rows
// whose index fields equal the master's current values are read (bound, never written into
// the text), and each scroll of the master reads them again. TableDirect is kept without
// effect: the table always opens through a select.
class TADOTable : public TADOQuery
{
    Q_OBJECT
public:
    explicit TADOTable(QObject *owner = nullptr);
    ~TADOTable() override;

    const QString &TableName() const { return tableName; }
    const QString &IndexFieldNames() const { return indexFieldNames; }
    bool ReadOnly() const { return readOnly; }
    bool TableDirect() const { return tableDirect; }
    TDataSource *MasterSource() const;
    const QString &MasterFields() const { return masterFields; }
    // Each setter closes the table.
    void SetTableName(const QString &name);
    // Field names separated by ";".
    void SetIndexFieldNames(const QString &names);
    void SetReadOnly(bool on);
    void SetTableDirect(bool on);
    void SetMasterSource(TDataSource *source);
    void SetMasterFields(const QString &names);

    // The names of the table's indexes, from the connection's catalog.
    QStringList GetIndexNames();

    bool CanModify() const override;
    // Reads the detail rows of the master's current record again (the master's scroll).
    void MasterChanged();

protected:
    std::unique_ptr<TRecordCursor> OpenCursor() override;
    // The table the select reads; TableName here.
    virtual QString SourceTableName() const { return tableName; }
    // The select of the table with the master's condition and the index order.
    QString SelectText();

private:
    QStringList MasterFieldList() const;
    QStringList IndexFieldList() const;

    QString tableName;
    QString indexFieldNames;
    QString masterFields;
    bool readOnly = false;
    bool tableDirect = false;
    std::unique_ptr<TMasterTableLink> masterLink;
};
