/*
 * Defines direct access to one table by name. Two flags and the name are edited as property rows,
 * stored in the streams and copied to a live TADOTable by SetupDataset. On that live table the
 * remaining overrides list indexes, set the row order and attach a master, without changing the
 * definition. The table and index names offered to the user come from the open database.
 */
#include "library/data/backends/ado/LinkedADOTable.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADOTable.h"
#include "platform/data/dataset/DataSource.h"

#include <QSqlDatabase>

const TLinkedItemClass &TLinkedADOTable::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedADOTable"),
        .Parent = &TLinkedADOCustomDataset::Class(),
        .TypeCaption = QStringLiteral("Таблица"),
        .FilterSupport = 1,
        .SupportsMasterLink = true,
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TLinkedADOTable(database, folder);
        }};
    return itemClass;
}

TLinkedADOTable::TLinkedADOTable(TLinkedDatabase &database, TLinkedDatabaseFolder *folder)
    : TLinkedADOCustomDataset(database, folder, Class())
{
    // Fixes the class of the live dataset; the static casts to TADOTable in this class depend on
    // it.
    DatasetClass = [](TLinkedDataset &, QObject *owner) -> TDataSet * { return new TADOTable(owner); };
}

void TLinkedADOTable::FillTableNames(QStringList &list)
{
    list.clear();
    // Without an ADO connection, as under an RDS database, the list stays empty. The driver's list
    // is taken through Qt's database handle, with QSql::Tables leaving out views and system
    // tables.
    if (TADOConnection *connection = AdoConnection())
        list = connection->Database().tables(QSql::Tables);
    // Sorted without regard to case, so "orders" stands next to "Orders" and not after all the
    // capitalised names.
    list.sort(Qt::CaseInsensitive);
}

void TLinkedADOTable::SetupDataset(TDataSet &dataSet)
{
    TLinkedADOCustomDataset::SetupDataset(dataSet);
    auto &table = static_cast<TADOTable &>(dataSet);
    // This flag is separate from the shared LockType, which the base class deals with; either
    // setting has its own row and its own stored value.
    table.SetReadOnly(ReadOnly);
    table.SetTableDirect(TableDirect);
    table.SetTableName(TableName);
}

void TLinkedADOTable::GetIndexNames(TDataSet &dataSet, QStringList &list)
{
    try {
        // Needs a table that SetupDataset has already given its name, since the live object is
        // asked and not this definition. A failure empties the list, so no stale names from the
        // caller remain.
        list = static_cast<TADOTable &>(dataSet).GetIndexNames();
    } catch (const Exception &) {
        list.clear();
    }
}

void TLinkedADOTable::SetIndexFieldNames(TDataSet &dataSet, const QString &names)
{
    static_cast<TADOTable &>(dataSet).SetIndexFieldNames(names);
}

void TLinkedADOTable::LinkMaster(TDataSet &dataSet, QObject *masterSource, const QString &masterFields,
                                 const QString &indexFieldNames)
{
    auto &table = static_cast<TADOTable &>(dataSet);
    // qobject_cast gives null for an object that is not a TDataSource, so passing one, or passing
    // null, sets no master source.
    table.SetMasterSource(qobject_cast<TDataSource *>(masterSource));
    table.SetMasterFields(masterFields);
    // The index fields are set along with the master fields because the two lists belong together:
    // the detail's index fields are matched by position with the fields of the master. With master
    // fields "Id" and index fields "OrderId", the detail shows rows whose OrderId equals the
    // master's Id.
    table.SetIndexFieldNames(indexFieldNames);
}

void TLinkedADOTable::FillProperties(TProperties &properties)
{
    TLinkedADOCustomDataset::FillProperties(properties);
    TProperties &rows =
        *properties.AddGroupLabel(QStringLiteral("Таблица"), {DataPropertyId(dpiAdoTableGroup)}, -1)->GetChildren();
    // The names are fetched through the callback, not stored here, so the list reflects the
    // connection at the time it is asked for.
    rows.AddTextComboUser(
        QStringLiteral("Имя таблицы"), TableName,
        [this](TPropertyTextComboUser *, QStringList &list) { FillTableNames(list); }, {DataPropertyId(dpiAdoTableName)});
    rows.AddBoolean(QStringLiteral("Прямой доступ"), TableDirect, {DataPropertyId(dpiAdoTableDirect)});
    rows.AddBoolean(QStringLiteral("Запрет на запись"), ReadOnly, {DataPropertyId(dpiAdoTableReadOnly)});
}

void TLinkedADOTable::PropertyChanged(TProperty &property)
{
    // Edits change only the definition. A live table takes them over when SetupDataset is next
    // applied to it.
    if (IsBackEndRow(property, dpiAdoTableName))
        TableName = static_cast<TPropertyText &>(property).Value();
    else if (IsBackEndRow(property, dpiAdoTableDirect))
        TableDirect = property.GetAsBoolean();
    else if (IsBackEndRow(property, dpiAdoTableReadOnly))
        ReadOnly = property.GetAsBoolean();
    else
        TLinkedADOCustomDataset::PropertyChanged(property);
}

void TLinkedADOTable::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedADOCustomDataset::SaveToPropertyStream(ps);
    // The default given here and in LoadFromPropertyStream must stay the same, false for both
    // flags, or a missing entry would read back as another value.
    ps.WriteBoolean(QStringLiteral("ReadOnly"), ReadOnly, false);
    ps.WriteBoolean(QStringLiteral("TableDirect"), TableDirect, false);
    WriteText(ps, QStringLiteral("TableName"), TableName);
}

void TLinkedADOTable::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedADOCustomDataset::LoadFromPropertyStream(ps);
    ReadOnly = ps.ReadBoolean(QStringLiteral("ReadOnly"), false);
    TableDirect = ps.ReadBoolean(QStringLiteral("TableDirect"), false);
    TableName = ReadText(ps, QStringLiteral("TableName"));
}

void TLinkedADOTable::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedADOCustomDataset::ReadOldFormat(stream);
    // The old format has no field names, so the order counts: both flags come before the table
    // name, and reading the name first would take flag bytes for text.
    ReadOnly = ReadBoolean(stream);
    TableDirect = ReadBoolean(stream);
    ReadAnsiString(stream, TableName);
}
