/*
 * Opens a table as a query by building the select from its name, its index fields and its master
 * fields. OpenCursor sets the text, binds the values of the master's current record and leaves the
 * rest to TADOQuery. TMasterTableLink listens to the master and calls MasterChanged, which opens
 * the detail again with new values. Each setter closes the table first, so a new setting counts
 * from the next Open.
 */
#include "platform/data/ADOTable.h"

#include "platform/data/SqlDialect.h"
#include "platform/data/dataset/DataSource.h"

// Reads the detail rows again when the master scrolls, changes its data or opens.
class TMasterTableLink : public TDataLink
{
public:
    explicit TMasterTableLink(TADOTable &table) : table(table) {}

protected:
    void ActiveChanged() override { table.MasterChanged(); }
    void DataSetChanged() override { table.MasterChanged(); }
    void DataSetScrolled(int) override { table.MasterChanged(); }

private:
    TADOTable &table;
};

namespace {

QStringList SplitNames(const QString &names)
{
    QStringList list;
    // Empty parts and outer blanks are dropped: " Id ; ;Name" gives "Id" and "Name".
    for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            list.append(name.trimmed());
    return list;
}

QString QuotedTableName(const SqlDialect &dialect, const QString &name)
{
    QStringList parts;
    // Each part is quoted on its own, so main.Orders stays a schema and a table; quoted as a whole
    // it would be one name with a dot in it.
    for (const QString &part : name.split(QLatin1Char('.')))
        parts.append(dialect.QuoteName(part));
    return parts.join(QLatin1Char('.'));
}

// SelectText writes these names and BindMasterValues looks them up, so both must take them from
// here: Master0, Master1 and so on.
QString MasterParamName(int index)
{
    return QStringLiteral("Master") + QString::number(index);
}

} // namespace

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
    // The old link goes before a new one is made, so the table never follows two masters. A null
    // source leaves it with none.
    masterLink.reset();
    if (!source)
        return;
    masterLink = std::make_unique<TMasterTableLink>(*this);
    masterLink->SetDataSource(source);
}

void TADOTable::SetMasterFields(const QString &names)
{
    Close();
    masterFields = names;
}

bool TADOTable::CanModify() const
{
    return !readOnly && TADOQuery::CanModify();
}

QStringList TADOTable::MasterFieldList() const
{
    // Without a master data set the master fields are ignored, and the table opens with all its
    // rows.
    return MasterSource() && MasterSource()->DataSet() ? SplitNames(masterFields) : QStringList();
}

QStringList TADOTable::IndexFieldList() const
{
    return SplitNames(indexFieldNames);
}

QString TADOTable::SelectText()
{
    const QString tableName = SourceTableName();
    if (tableName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Не задано имя таблицы (TableName)"));
    const SqlDialect &dialect = CheckedConnection().Dialect();
    const QStringList indexFields = IndexFieldList();
    const QStringList masters = MasterFieldList();
    // Master fields pair with index fields by position, so each needs a partner. Index fields left
    // over only sort the rows.
    if (masters.size() > indexFields.size())
        throw EDatabaseError(QStringLiteral("Полей индекса (IndexFieldNames) меньше, чем полей главного набора данных"));
    // For table Lines with index fields "OrderId;Line" and master field "Id" the text, leaving out
    // the quotes, is: select * from Lines where OrderId = :Master0 order by OrderId, Line.
    QString text = QStringLiteral("select * from ") + QuotedTableName(dialect, tableName);
    for (int i = 0; i < masters.size(); ++i)
        text += (i == 0 ? QStringLiteral(" where ") : QStringLiteral(" and ")) + dialect.QuoteName(indexFields[i]) +
                QStringLiteral(" = :") + MasterParamName(i);
    QStringList order;
    for (const QString &field : indexFields)
        order.append(dialect.QuoteName(field));
    if (!order.isEmpty())
        text += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return text;
}

void TADOTable::BindMasterValues()
{
    const QStringList masters = MasterFieldList();
    TDataSet *master = masters.isEmpty() ? nullptr : MasterSource()->DataSet();
    for (int i = 0; i < masters.size(); ++i) {
        // A closed or empty master gives no detail rows: a null value matches none.
        const bool hasRecord = master->Active() && !(master->Bof() && master->Eof());
        Params().ParamByName(MasterParamName(i))
            .SetValue(hasRecord ? master->FieldByName(masters[i]).Value() : QVariant());
    }
}

std::unique_ptr<TRecordCursor> TADOTable::OpenCursor()
{
    // The text has to be set before the values are bound, because ParamByName throws for a
    // parameter that the statement does not have.
    SetStatementText(SelectText());
    BindMasterValues();
    return TADOQuery::OpenCursor();
}

void TADOTable::MasterChanged()
{
    TDataSet *master = MasterSource() ? MasterSource()->DataSet() : nullptr;
    // The detail is read again only while it is open and browsing, so a change in the master does
    // not break off an edit here.
    if (!Active() || State() != dsBrowse || MasterFieldList().isEmpty())
        return;
    // A master in the middle of an edit is left alone until it browses again. A closed master does
    // go on to Open, where the null values leave the detail without rows.
    if (master && master->Active() && master->State() != dsBrowse)
        return;
    Open();
}
