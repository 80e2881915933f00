/*
 * Opens a table as a query whose select is written afresh on each open from the table name, the
 * index fields and the master fields. The master's current values are then bound as parameters,
 * and a change reported by the master link may open the table again.
 */
#include "platform/data/ado/ADOTable.h"

#include "platform/data/dialects/SqlDialect.h"
#include "platform/data/dataset/DataSource.h"
#include "platform/data/table/TableSelect.h"

TADOTable::TADOTable(QObject *owner) : TADOQuery(owner)
{
}

TADOTable::~TADOTable() = default;

TDataSource *TADOTable::MasterSource() const
{
    return masterLink ? masterLink->DataSource() : nullptr;
}

void TADOTable::SetTableName(const QString &name)
{
    Close();
    tableName = name;
}

void TADOTable::SetIndexFieldNames(const QString &names)
{
    Close();
    indexFieldNames = names;
}

void TADOTable::SetReadOnly(bool on)
{
    Close();
    readOnly = on;
}

void TADOTable::SetTableDirect(bool on)
{
    Close();
    tableDirect = on;
}

void TADOTable::SetMasterSource(TDataSource *source)
{
    Close();
    masterLink.reset();
    if (!source)
        return;
    // The link calls back into this table, which owns it, so the captured pointer lives as long as
    // the link does.
    masterLink = std::make_unique<TMasterTableLink>([this] { MasterChanged(); });
    masterLink->SetDataSource(source);
}

void TADOTable::SetMasterFields(const QString &names)
{
    Close();
    masterFields = names;
}

QStringList TADOTable::GetIndexNames()
{
    return CheckedConnection().Catalog().IndexNames(SourceTableName());
}

bool TADOTable::CanModify() const
{
    return !readOnly && TADOQuery::CanModify();
}

QStringList TADOTable::MasterFieldList() const
{
    // A master source without a dataset counts as no master: the list is empty, and the select
    // gets no master condition even when masterFields is set.
    return MasterSource() && MasterSource()->DataSet() ? SplitFieldNames(masterFields) : QStringList();
}

QStringList TADOTable::IndexFieldList() const
{
    return SplitFieldNames(indexFieldNames);
}

QString TADOTable::SelectText()
{
    // Only the number of master fields goes into the text: with index fields "A;B" and master
    // field "X" it is 1.
    return TableSelectText(CheckedConnection().Dialect(), SourceTableName(), IndexFieldList(),
                           int(MasterFieldList().size()));
}

std::unique_ptr<TRecordCursor> TADOTable::OpenCursor()
{
    // The text is set before the binding, because the master's values go into the Params of this
    // statement.
    SetStatementText(SelectText());
    ::BindMasterValues(Params(), MasterSource() ? MasterSource()->DataSet() : nullptr, MasterFieldList());
    return TADOQuery::OpenCursor();
}

void TADOTable::MasterChanged()
{
    if (DetailShouldRequery(*this, MasterSource() ? MasterSource()->DataSet() : nullptr, !MasterFieldList().isEmpty()))
        Open();
}
