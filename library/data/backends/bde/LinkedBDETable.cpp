/*
 * Turns a stored BDE table definition into a configured TTable, and carries the definition to and
 * from property rows and streams. The constructor installs the factory that makes TTable datasets,
 * and the methods that receive a live dataset cast it to TTable on the strength of that. Name and
 * flags pass through rows, the property stream and the old binary stream, and reach the table in
 * SetupDataset. The overrides that extend the base run it first, except PropertyChanged, which
 * hands it just the rows it does not know.
 */
#include "library/data/backends/bde/LinkedBDETable.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/bde/BdeTable.h"
#include "platform/data/dataset/DataSource.h"

const TLinkedItemClass &TLinkedBDETable::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedBDETable"),
        .Parent = &TLinkedBDEDataset::Class(),
        .TypeCaption = QStringLiteral("Таблица"),
        .FilterSupport = 2,
        .SupportsMasterLink = true,
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TLinkedBDETable(database, folder);
        }};
    return itemClass;
}

TLinkedBDETable::TLinkedBDETable(TLinkedDatabase &database, TLinkedDatabaseFolder *folder)
    : TLinkedBDEDataset(database, folder, Class())
{
    // The unchecked casts to TTable in the methods below depend on this factory; one that made
    // another dataset type would break them all.
    DatasetClass = [](TLinkedDataset &, QObject *owner) -> TDataSet * { return new TTable(owner); };
}

void TLinkedBDETable::FillTableNames(QStringList &list)
{
    list.clear();
    // A database of another class fails the cast, which leaves the list empty instead of raising.
    if (auto *bde = dynamic_cast<TLinkedBDEDatabase *>(&Database()))
        bde->GetTableNames(true, list);
    list.sort(Qt::CaseInsensitive);
}

void TLinkedBDETable::SetupDataset(TDataSet &dataSet)
{
    TLinkedBDEDataset::SetupDataset(dataSet);
    auto &table = static_cast<TTable &>(dataSet);
    table.SetTableName(TableName);
    table.SetExclusive(Exclusive);
    table.SetReadOnly(ReadOnly);
}

void TLinkedBDETable::GetIndexNames(TDataSet &dataSet, QStringList &list)
{
    try {
        // Only EDatabaseError becomes an empty list; other exceptions reach the caller.
        list = static_cast<TTable &>(dataSet).GetIndexNames();
    } catch (const EDatabaseError &) {
        list.clear();
    }
}

void TLinkedBDETable::SetIndexFieldNames(TDataSet &dataSet, const QString &names)
{
    auto &table = static_cast<TTable &>(dataSet);
    QStringList indexes;
    GetIndexNames(dataSet, indexes);
    // With an index "ByName", the text "byname" selects that index, while "Name;Date" is passed on
    // as field names. Empty text skips the lookup's result and goes to the field names, as does
    // any text when the index names could not be read.
    if (!names.isEmpty() && indexes.contains(names, Qt::CaseInsensitive))
        table.SetIndexName(names);
    else
        table.SetIndexFieldNames(names);
}

void TLinkedBDETable::GetIndexName(TDataSet &dataSet, QString &name)
{
    name = static_cast<TTable &>(dataSet).IndexName();
}

void TLinkedBDETable::LinkMaster(TDataSet &dataSet, QObject *masterSource, const QString &masterFields,
                                 const QString &indexFieldNames)
{
    auto &table = static_cast<TTable &>(dataSet);
    // A null pointer or an object that is not a TDataSource comes out of qobject_cast as null, so
    // the table then gets no master source.
    table.SetMasterSource(qobject_cast<TDataSource *>(masterSource));
    table.SetMasterFields(masterFields);
    // Goes straight to the table, so unlike in SetIndexFieldNames above, an index name is not
    // recognised here.
    table.SetIndexFieldNames(indexFieldNames);
}

void TLinkedBDETable::FillProperties(TProperties &properties)
{
    TLinkedBDEDataset::FillProperties(properties);
    TProperties &rows =
        *properties.AddGroupLabel(QStringLiteral("Таблица"), {DataPropertyId(dpiBdeTableGroup)}, -1)->GetChildren();
    // The callback captures this definition, so it must outlive the row.
    rows.AddTextComboUser(
        QStringLiteral("Имя таблицы"), TableName,
        [this](TPropertyTextComboUser *, QStringList &list) { FillTableNames(list); }, {DataPropertyId(dpiBdeTableName)});
    rows.AddBoolean(QStringLiteral("Монопольный доступ"), Exclusive, {DataPropertyId(dpiBdeExclusive)});
    rows.AddBoolean(QStringLiteral("Запрет на запись"), ReadOnly, {DataPropertyId(dpiBdeTableReadOnly)});
}

void TLinkedBDETable::PropertyChanged(TProperty &property)
{
    // The cast relies on FillProperties having made the row with this id a text row; keep the two
    // in step.
    if (IsBackEndRow(property, dpiBdeTableName))
        TableName = static_cast<TPropertyText &>(property).Value();
    else if (IsBackEndRow(property, dpiBdeExclusive))
        Exclusive = property.GetAsBoolean();
    else if (IsBackEndRow(property, dpiBdeTableReadOnly))
        ReadOnly = property.GetAsBoolean();
    else
        TLinkedBDEDataset::PropertyChanged(property);
}

void TLinkedBDETable::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedBDEDataset::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("TableName"), TableName);
    ps.WriteBoolean(QStringLiteral("Exclusive"), Exclusive, false);
    ps.WriteBoolean(QStringLiteral("ReadOnly"), ReadOnly, false);
}

void TLinkedBDETable::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedBDEDataset::LoadFromPropertyStream(ps);
    TableName = ReadText(ps, QStringLiteral("TableName"));
    // A flag absent from the stream reads as false, the same value a new definition starts with.
    Exclusive = ps.ReadBoolean(QStringLiteral("Exclusive"), false);
    ReadOnly = ps.ReadBoolean(QStringLiteral("ReadOnly"), false);
}

void TLinkedBDETable::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    // The layout is positional: this class's version, the whole base block, then name, exclusive
    // and read-only. Reordering the reads would misread existing data.
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedBDEDataset::ReadOldFormat(stream);
    ReadAnsiString(stream, TableName);
    Exclusive = ReadBoolean(stream);
    ReadOnly = ReadBoolean(stream);
}
