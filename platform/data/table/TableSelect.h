#pragma once

#include "platform/data/dataset/DataSource.h"

#include <QString>
#include <QStringList>
#include <functional>

class SqlDialect;
class TDataSet;
class TParams;

// Field names separated by ";", blanks dropped.
QStringList SplitFieldNames(const QString &names);
// The table name quoted part by part: OWNER.ORDERS as two names.
QString QuotedTableName(const SqlDialect &dialect, const QString &name);

// The select a table writes while it opens: the first masterCount index fields equal the
// parameters ":Master0", ":Master1"... (bound, never written into the text), the index fields
// give the order. Raises EDatabaseError without a table name or with fewer index fields than
// master fields.
QString TableSelectText(const SqlDialect &dialect, const QString &tableName, const QStringList &indexFields,
                        int masterCount);
// Binds the master's current values of masterFields to the select's master parameters; a
// closed or empty master binds nulls, which match no row.
void BindMasterValues(TParams &params, TDataSet *master, const QStringList &masterFields);

// Calls its reaction when the master scrolls, changes its data or opens.
class TMasterTableLink : public TDataLink
{
public:
    explicit TMasterTableLink(std::function<void()> reaction) : reaction(std::move(reaction)) {}

protected:
    void ActiveChanged() override { reaction(); }
    void DataSetChanged() override { reaction(); }
    void DataSetScrolled(int) override { reaction(); }

private:
    std::function<void()> reaction;
};

// Whether a detail table should read its rows again now: it is open and browsing, has master
// fields, and its master is not editing.
bool DetailShouldRequery(const TDataSet &detail, const TDataSet *master, bool hasMasterFields);
