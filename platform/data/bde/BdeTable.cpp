/*
 * Makes a table out of a query by writing its select anew on each open. OpenCursor combines the
 * table name, the order fields and the number of master fields into the text, binds the master's
 * current values and lets TQuery run it. The setters close the table first, so a changed setting
 * takes effect with the next open. A scroll of the master arrives through the link and leads to
 * Open again.
 */
#include "platform/data/bde/BdeTable.h"

#include "platform/data/bde/BdeDatabase.h"
#include "platform/data/table/TableSelect.h"

TTable::TTable(QObject *owner) : TQuery(owner)
{
}

// Defined here because the header only forward-declares the link type, which unique_ptr must see
// in full to delete.
TTable::~TTable() = default;

TDataSource *TTable::MasterSource() const
{
    return masterLink ? masterLink->DataSource() : nullptr;
}

void TTable::SetTableName(const QString &name)
{
    Close();
    tableName = name;
}

void TTable::SetIndexFieldNames(const QString &names)
{
    Close();
    indexFieldNames = names;
    indexName.clear();
}

void TTable::SetIndexName(const QString &name)
{
    Close();
    indexName = name;
    indexFieldNames.clear();
}

void TTable::SetReadOnly(bool on)
{
    Close();
    readOnly = on;
}

void TTable::SetExclusive(bool on)
{
    Close();
    exclusive = on;
}

void TTable::SetMasterSource(TDataSource *source)
{
    // The old link is dropped before a new one is made, so the table follows one master at a time.
    // A null source just leaves it without a master.
    Close();
    masterLink.reset();
    if (!source)
        return;
    masterLink = std::make_unique<TMasterTableLink>([this] { MasterChanged(); });
    masterLink->SetDataSource(source);
}

void TTable::SetMasterFields(const QString &names)
{
    Close();
    masterFields = names;
}

QStringList TTable::GetIndexNames()
{
    return CheckedDatabase().Catalog().IndexNames(tableName);
}

bool TTable::CanModify() const
{
    return !readOnly && TQuery::CanModify();
}

// Master fields count only while the source has a dataset; otherwise the list is empty and the
// table is read without a master filter.
QStringList TTable::MasterFieldList() const
{
    return MasterSource() && MasterSource()->DataSet() ? SplitFieldNames(masterFields) : QStringList();
}

// A given index name is resolved through the catalog at each call. An index without fields is
// taken as not found and raises, so the rows are not silently read unordered.
QStringList TTable::OrderFields()
{
    if (!indexName.trimmed().isEmpty()) {
        const QStringList fields = CheckedDatabase().Catalog().IndexFields(tableName, indexName);
        if (fields.isEmpty())
            throw EDatabaseError(QStringLiteral("Индекс \"%1\" таблицы \"%2\" не найден").arg(indexName, tableName));
        return fields;
    }
    return SplitFieldNames(indexFieldNames);
}

std::unique_ptr<TRecordCursor> TTable::OpenCursor()
{
    TDatabase &database = CheckedDatabase();
    const QStringList masters = MasterFieldList();
    // Parameters exist only once the text is set, so the master values are bound after it. Both
    // steps use the same masters list, which keeps the count in the select equal to the values
    // bound.
    SetStatementText(TableSelectText(database.Dialect(), tableName, OrderFields(), int(masters.size())));
    BindMasterValues(Params(), MasterSource() ? MasterSource()->DataSet() : nullptr, masters);
    return TQuery::OpenCursor();
}

void TTable::MasterChanged()
{
    if (DetailShouldRequery(*this, MasterSource() ? MasterSource()->DataSet() : nullptr, !MasterFieldList().isEmpty()))
        Open();
}
