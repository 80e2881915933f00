/*
 * Defines a dataset item that reads its rows through a provider of a remote connection. It adds
 * two texts, ProviderName and CommandText, to the base dataset and carries them through the
 * property page, the property stream, the older binary format and the live TClientDataSet. Most
 * overrides call the base first and then handle these two texts.
 */
#include "library/data/remote/LinkedClientDataset.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/remote/LinkedRemoteDatabase.h"
#include "library/data/remote/RemoteConnections.h"
#include "library/data/remote/RemoteRows.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/clientdataset/ClientDataSet.h"

// The descriptor is built once, and its address serves as the class's identity in InheritsFrom, so
// callers should keep a reference and not a copy.
const TLinkedItemClass &TLinkedClientDataset::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedClientDataset"),
        .Parent = &TLinkedDataset::Class(),
        .ImageIndex = 403,
        .TypeCaption = QStringLiteral("Набор данных"),
        .FilterSupport = 1,
        .SupportsMasterLink = true,
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TLinkedClientDataset(database, folder);
        }};
    return itemClass;
}

TLinkedClientDataset::TLinkedClientDataset(TLinkedDatabase &database, TLinkedDatabaseFolder *folder)
    : TLinkedDataset(database, folder, Class())
{
    // This factory decides the live dataset's type. The casts to TClientDataSet further down rely
    // on it.
    DatasetClass = [](TLinkedDataset &, QObject *owner) -> TDataSet * { return new TClientDataSet(owner); };
}

TLinkedRemoteDatabase &TLinkedClientDataset::RemoteDatabase() const
{
    // The cast is unchecked, so this item must only be created in a TLinkedRemoteDatabase.
    return static_cast<TLinkedRemoteDatabase &>(Database());
}

void TLinkedClientDataset::FillProviderNames(QStringList &list)
{
    // The names are collected and sorted in a local list, which then replaces the caller's. If
    // asking the connection raises an error, the caller's list stays as it was.
    QStringList names;
    for (const QString &name : RemoteDatabase().GetConnection().ProviderNames())
        AddProviderName(names, name);
    names.sort();
    list = names;
}

void TLinkedClientDataset::AddProviderName(QStringList &list, const QString &name)
{
    list.append(name);
}

void TLinkedClientDataset::FillProperties(TProperties &properties)
{
    TLinkedDataset::FillProperties(properties);
    // The two rows become children of their own group, below what the base class added.
    TProperties &rows =
        *properties.AddGroupLabel(QStringLiteral("Клиентский набор"), RemoteRowIds(rrClientGroup), -1)->GetChildren();
    // The provider names are fetched by the callback when the list is asked for, so filling the
    // page does not query the connection here.
    rows.AddTextComboUser(
        QStringLiteral("Провайдер"), ProviderName,
        [this](TPropertyTextComboUser *, QStringList &list) { FillProviderNames(list); },
        RemoteRowIds(rrClientProviderName));
    rows.AddText(QStringLiteral("Команда"), CommandText, RemoteRowIds(rrClientCommandText));
}

void TLinkedClientDataset::PropertyChanged(TProperty &property)
{
    // Rows are recognised by id, and the same ids were given in FillProperties. A row that is
    // neither of the two goes to the base class.
    if (IsRemoteRow(property, rrClientProviderName))
        ProviderName = static_cast<TPropertyText &>(property).Value();
    else if (IsRemoteRow(property, rrClientCommandText))
        CommandText = static_cast<TPropertyText &>(property).Value();
    else
        TLinkedDataset::PropertyChanged(property);
}

void TLinkedClientDataset::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDataset::SaveToPropertyStream(ps);
    // The names written here must match those in LoadFromPropertyStream, or the texts will not be
    // found again.
    WriteText(ps, QStringLiteral("ProviderName"), ProviderName);
    WriteText(ps, QStringLiteral("CommandText"), CommandText);
}

void TLinkedClientDataset::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedDataset::LoadFromPropertyStream(ps);
    ProviderName = ReadText(ps, QStringLiteral("ProviderName"));
    CommandText = ReadText(ps, QStringLiteral("CommandText"));
}

void TLinkedClientDataset::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    // The old format has no names, so the order is fixed: version, base class data, ProviderName,
    // CommandText. Changing the order would make each later read start at the wrong place.
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedDataset::ReadOldFormat(stream);
    ReadAnsiString(stream, ProviderName);
    ReadAnsiString(stream, CommandText);
}

void TLinkedClientDataset::SetupDataset(TDataSet &dataSet)
{
    TLinkedDataset::SetupDataset(dataSet);
    auto &client = static_cast<TClientDataSet &>(dataSet);
    // The provider name refers to a provider on this connection, so the two settings belong
    // together.
    client.SetRemoteServer(&RemoteDatabase().GetConnection());
    client.SetProviderName(ProviderName);
    client.SetCommandText(CommandText);
}

void TLinkedClientDataset::GetIndexNames(TDataSet &, QStringList &list)
{
    // A client dataset fed by a provider keeps no named indexes of its own.
    list.clear();
}

void TLinkedClientDataset::SetIndexFieldNames(TDataSet &dataSet, const QString &names)
{
    static_cast<TClientDataSet &>(dataSet).SetIndexFieldNames(names);
}

void TLinkedClientDataset::LinkMaster(TDataSet &dataSet, QObject *masterSource, const QString &masterFields,
                                      const QString &indexFieldNames)
{
    auto &client = static_cast<TClientDataSet &>(dataSet);
    // An object that is not a TDataSource, or a null one, gives null here and leaves the dataset
    // without a master.
    client.SetMasterSource(qobject_cast<TDataSource *>(masterSource));
    client.SetMasterFields(masterFields);
    // The detail's index fields pair with the master fields by position: with master "Id" and
    // index "OrderId", the detail shows rows whose OrderId equals the master's Id.
    client.SetIndexFieldNames(indexFieldNames);
}
