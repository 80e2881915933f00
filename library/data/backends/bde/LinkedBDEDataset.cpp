/*
 * Adds two switches, AutoRefresh and CachedUpdates, to the common dataset definition and carries
 * them through the property rows, the named stream, the old binary stream and the live dataset.
 * Each override calls its base class as well, so derived definitions can stack their own settings
 * on top in the same way. SetupDataset is the point where the definition's settings and its
 * database reach a live dataset.
 */
#include "library/data/backends/bde/LinkedBDEDataset.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/bde/BdeQuery.h"

const TLinkedItemClass &TLinkedBDEDataset::Class()
{
    static const TLinkedItemClass itemClass{.ClassName = QStringLiteral("TLinkedBDEDataset"),
                                            .Parent = &TLinkedDataset::Class(),
                                            .FilterSupport = 2};
    return itemClass;
}

TLinkedBDEDataset::TLinkedBDEDataset(TLinkedDatabase &database, TLinkedDatabaseFolder *folder,
                                     const TLinkedItemClass &itemClass)
    : TLinkedDataset(database, folder, itemClass)
{
}

TDatabase *TLinkedBDEDataset::BdeDatabase() const
{
    auto *bde = dynamic_cast<TLinkedBDEDatabase *>(&Database());
    return bde ? &bde->GetDatabase() : nullptr;
}

// Derived classes call this before their own setup, because preparing a query or reading a
// procedure's parameters needs the database already assigned. For a database of another class the
// assigned pointer is null.
void TLinkedBDEDataset::SetupDataset(TDataSet &dataSet)
{
    TLinkedDataset::SetupDataset(dataSet);
    auto &query = static_cast<TQuery &>(dataSet);
    query.SetDatabase(BdeDatabase());
    query.AutoRefresh = AutoRefresh;
    query.CachedUpdates = CachedUpdates;
}

void TLinkedBDEDataset::FillProperties(TProperties &properties)
{
    TLinkedDataset::FillProperties(properties);
    TProperties &rows =
        *properties.AddGroupLabel(QStringLiteral("BDE"), {DataPropertyId(dpiBdeDatasetGroup)}, -1)->GetChildren();
    rows.AddBoolean(QStringLiteral("Автоматическое обновление"), AutoRefresh, {DataPropertyId(dpiBdeAutoRefresh)});
    rows.AddBoolean(QStringLiteral("Кэширование при редактировании"), CachedUpdates,
                    {DataPropertyId(dpiBdeCachedUpdates)});
}

// Only the definition changes here; a live dataset takes the new value when SetupDataset next runs
// on it. Rows not known here go on to the base class.
void TLinkedBDEDataset::PropertyChanged(TProperty &property)
{
    if (IsBackEndRow(property, dpiBdeAutoRefresh))
        AutoRefresh = property.GetAsBoolean();
    else if (IsBackEndRow(property, dpiBdeCachedUpdates))
        CachedUpdates = property.GetAsBoolean();
    else
        TLinkedDataset::PropertyChanged(property);
}

void TLinkedBDEDataset::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDataset::SaveToPropertyStream(ps);
    ps.WriteBoolean(QStringLiteral("AutoRefresh"), AutoRefresh, false);
    ps.WriteBoolean(QStringLiteral("CachedUpdates"), CachedUpdates, false);
}

// The false defaults match the fields' initial values and the defaults given when saving. All
// three must stay equal, or a value left out of a document would load as something else.
void TLinkedBDEDataset::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedDataset::LoadFromPropertyStream(ps);
    AutoRefresh = ps.ReadBoolean(QStringLiteral("AutoRefresh"), false);
    CachedUpdates = ps.ReadBoolean(QStringLiteral("CachedUpdates"), false);
}

// Base data comes before the two switches, and AutoRefresh before CachedUpdates; the values are
// told apart by position alone.
void TLinkedBDEDataset::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedDataset::ReadOldFormat(stream);
    AutoRefresh = ReadBoolean(stream);
    CachedUpdates = ReadBoolean(stream);
}
