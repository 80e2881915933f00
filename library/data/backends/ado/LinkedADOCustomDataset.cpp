/*
 * Keeps the four settings common to ADO definitions and carries them between the property page,
 * the named property stream, the older positional stream and the live dataset. Each override runs
 * the base class's part as well, so inherited settings take the same path. Cache size and lock
 * type go through their setters on every way in, which brings bad values into range, while the
 * other two are assigned directly.
 */
#include "library/data/backends/ado/LinkedADOCustomDataset.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/rds/LinkedRDSDatabase.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/PropertyRanges.h"

#include <limits>

const TLinkedItemClass &TLinkedADOCustomDataset::Class()
{
    // The function-local static is built on the first call, and calling the parent's Class() here
    // makes sure the parent descriptor exists before its address is taken.
    static const TLinkedItemClass itemClass{.ClassName = QStringLiteral("TLinkedADOCustomDataset"),
                                            .Parent = &TLinkedDataset::Class(),
                                            .FilterSupport = 1};
    return itemClass;
}

TLinkedADOCustomDataset::TLinkedADOCustomDataset(TLinkedDatabase &database, TLinkedDatabaseFolder *folder,
                                                 const TLinkedItemClass &itemClass)
    : TLinkedDataset(database, folder, itemClass)
{
}

void TLinkedADOCustomDataset::SetLockType(int value)
{
    // The range is tested before the cast, so -1 or a number above ltBatchOptimistic never becomes
    // an enum value.
    lockType = value >= ltUnspecified && value <= ltBatchOptimistic ? TADOLockType(value) : ltUnspecified;
}

TADOConnection *TLinkedADOCustomDataset::AdoConnection() const
{
    // The cast doubles as the test of the database's class: a null result is what sends
    // SetupDataset to the RDS connection.
    auto *ado = dynamic_cast<TLinkedADODatabase *>(&Database());
    return ado ? &ado->GetConnection() : nullptr;
}

TRDSConnection *TLinkedADOCustomDataset::RdsConnection() const
{
    auto *rds = dynamic_cast<TLinkedRDSDatabase *>(&Database());
    return rds ? &rds->GetConnection() : nullptr;
}

void TLinkedADOCustomDataset::SetupDataset(TDataSet &dataSet)
{
    TLinkedDataset::SetupDataset(dataSet);
    // The cast is unchecked, so callers must pass a TADOQuery or a class derived from it.
    auto &query = static_cast<TADOQuery &>(dataSet);
    if (TADOConnection *connection = AdoConnection())
        query.SetConnection(connection);
    else
        query.SetRDSConnection(RdsConnection());
    // Cache size and cursor choice are not passed on; only the lock type and the row limit reach
    // the live query.
    query.SetLockType(lockType);
    query.SetMaxRecords(MaxRecords);
}

void TLinkedADOCustomDataset::PrepareDataset(TDataSet &)
{
    // Statements are prepared when they run; there is nothing to do ahead.
}

void TLinkedADOCustomDataset::FillProperties(TProperties &properties)
{
    TLinkedDataset::FillProperties(properties);
    constexpr int most = std::numeric_limits<std::int32_t>::max();
    TProperties &rows =
        *properties.AddGroupLabel(QStringLiteral("Набор данных"), {DataPropertyId(dpiAdoDatasetGroup)}, -1)
             ->GetChildren();
    // The lower bound of 1 agrees with SetCacheSize, which would turn a smaller entry into 1
    // anyway.
    rows.AddIntegerEx(QStringLiteral("Размер кэша"), cacheSize, {1, most, 1}, {DataPropertyId(dpiAdoCacheSize)});
    rows.AddBoolean(QStringLiteral("Клиентский курсор"), ClientCursor, {DataPropertyId(dpiAdoClientCursor)});
    // The captions must stay in the order of the TADOLockType values, because the current value
    // selects the item and PropertyChanged turns the chosen index straight back into a lock type.
    rows.AddIntComboList(QStringLiteral("Тип блокировки"), lockType,
                         {QStringLiteral("Не задано"), QStringLiteral("Только чтение"), QStringLiteral("Пессимистичный"),
                          QStringLiteral("Оптимистичный"), QStringLiteral("Оптимистичный пакетный")},
                         {DataPropertyId(dpiAdoLockType)});
    rows.AddIntegerEx(QStringLiteral("Максимальное число записей"), MaxRecords, {0, most, 1},
                      {DataPropertyId(dpiAdoMaxRecords)});
}

void TLinkedADOCustomDataset::PropertyChanged(TProperty &property)
{
    if (IsBackEndRow(property, dpiAdoCacheSize))
        SetCacheSize(property.GetAsInteger());
    else if (IsBackEndRow(property, dpiAdoClientCursor))
        ClientCursor = property.GetAsBoolean();
    else if (IsBackEndRow(property, dpiAdoLockType))
        SetLockType(static_cast<TPropertyIntCombo &>(property).ItemIndex());
    else if (IsBackEndRow(property, dpiAdoMaxRecords))
        MaxRecords = property.GetAsInteger();
    else
        TLinkedDataset::PropertyChanged(property);
}

void TLinkedADOCustomDataset::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDataset::SaveToPropertyStream(ps);
    ps.WriteInteger(QStringLiteral("CacheSize"), cacheSize, 0);
    ps.WriteBoolean(QStringLiteral("ClientCursor"), ClientCursor, false);
    ps.WriteInteger(QStringLiteral("LockType"), lockType, 0);
    ps.WriteInteger(QStringLiteral("MaxRecords"), MaxRecords, 0);
}

void TLinkedADOCustomDataset::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedDataset::LoadFromPropertyStream(ps);
    // A CacheSize read as 0, the default given here, is stored as 1 by the setter.
    SetCacheSize(ps.ReadInteger(QStringLiteral("CacheSize"), 0));
    ClientCursor = ps.ReadBoolean(QStringLiteral("ClientCursor"), false);
    SetLockType(ps.ReadInteger(QStringLiteral("LockType"), 0));
    MaxRecords = ps.ReadInteger(QStringLiteral("MaxRecords"), 0);
}

void TLinkedADOCustomDataset::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    // This class's version number stands ahead of the inherited data, so it must be read before
    // the base call. The values after it have no names and are known only by position: cache size,
    // cursor, lock type, row limit. Changing the order of these reads would misread every later
    // value in the stream.
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedDataset::ReadOldFormat(stream);
    SetCacheSize(ReadInteger(stream));
    ClientCursor = ReadBoolean(stream);
    SetLockType(ReadInteger(stream));
    MaxRecords = ReadInteger(stream);
}
