#pragma once

#include "platform/data/bde/BdeQuery.h"

#include <QStringList>
#include <memory>

class TDataSource;
class TMasterTableLink;

// A table of a BDE database, read by a select it writes while it opens: the table name
// (OWNER.ORDERS as two parts) and the order fields quoted by the database's dialect. The
// order is IndexFieldNames, else the fields of the index IndexName. With a master source and
// master fields, only rows whose index fields equal the master's current values are read
// (bound), and each scroll of the master reads them again. Exclusive is kept without effect.
class TTable : public TQuery
{
    Q_OBJECT
public:
    explicit TTable(QObject *owner = nullptr);
    ~TTable() override;

    const QString &TableName() const { return tableName; }
    const QString &IndexFieldNames() const { return indexFieldNames; }
    const QString &IndexName() const { return indexName; }
    bool ReadOnly() const { return readOnly; }
    bool Exclusive() const { return exclusive; }
    TDataSource *MasterSource() const;
    const QString &MasterFields() const { return masterFields; }
    // Each setter closes the table. Setting index field names clears the index name and
    // the other way round.
    void SetTableName(const QString &name);
    void SetIndexFieldNames(const QString &names);
    void SetIndexName(const QString &name);
    void SetReadOnly(bool on);
    void SetExclusive(bool on);
    void SetMasterSource(TDataSource *source);
    void SetMasterFields(const QString &names);

    // The names of the table's indexes, from the database's catalog.
    QStringList GetIndexNames();

    bool CanModify() const override;
    // Reads the detail rows of the master's current record again (the master's scroll).
    void MasterChanged();

protected:
    std::unique_ptr<TRecordCursor> OpenCursor() override;
    bool LiveRequested() const override { return true; }

private:
    QStringList OrderFields();
    QStringList MasterFieldList() const;

    QString tableName;
    QString indexFieldNames;
    QString indexName;
    QString masterFields;
    bool readOnly = false;
    bool exclusive = false;
    std::unique_ptr<TMasterTableLink> masterLink;
};
