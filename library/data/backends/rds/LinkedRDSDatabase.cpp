/*
 * Keeps the settings of a remote data service connection, with the TRDSConnection made in the
 * constructor as their sole store. Every setter drops the connection, writes the field and tries
 * to connect again, so edited rows and both stream readers also trigger connection attempts.
 * Failures are absorbed by the base's SetConnected, which records them as state and error text. As
 * GetConnected answers false throughout, the base's Open and CheckConnected raise even when the
 * attempt itself did not.
 */
#include "library/data/backends/rds/LinkedRDSDatabase.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/backends/BackEndRows.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/trees/kinds/FolderKinds.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/PropertyRanges.h"
#include "platform/data/ado/RDSConnection.h"

#include <climits>

namespace {

bool IsRow(const TProperty &property, int index)
{
    // A row whose first id is 0 matches nothing, whatever DataPropertyId returns for the index.
    return property.Ids[0] != 0 && property.Ids[0] == DataPropertyId(index);
}

} // namespace

const TLinkedDatabaseClass &TLinkedRDSDatabase::Class()
{
    static const TLinkedDatabaseClass databaseClass{
        .ClassName = QStringLiteral("TLinkedRDSDatabase"),
        .Parent = &TLinkedDatabase::Class(),
        .ImageIndex = 1521,
        .ShortCaption = QStringLiteral("RDS"),
        .LongCaption = QStringLiteral("RDS-соединение"),
        .Create = [](TDatabaseInterface &document) -> TLinkedDatabase * { return new TLinkedRDSDatabase(document); }};
    return databaseClass;
}

TLinkedRDSDatabase::TLinkedRDSDatabase(TDatabaseInterface &document) : TLinkedDatabase(document, Class())
{
    // Must happen before any getter or setter runs, since GetConnection dereferences the pointer
    // without a check.
    SetConnection(std::make_unique<TRDSConnection>());
}

TRDSConnection &TLinkedRDSDatabase::GetConnection() const
{
    // Valid as long as the connection is the one set in the constructor; handing SetConnection
    // another type or null would break every accessor.
    return *static_cast<TRDSConnection *>(Connection());
}

QString TLinkedRDSDatabase::GetComputerName() const { return GetConnection().ComputerName; }
QString TLinkedRDSDatabase::GetServerName() const { return GetConnection().ServerName; }
int TLinkedRDSDatabase::GetInternetTimeout() const { return GetConnection().InternetTimeout; }

void TLinkedRDSDatabase::SetComputerName(const QString &value)
{
    Disconnect();
    GetConnection().ComputerName = value;
    Reconnect();
}

void TLinkedRDSDatabase::SetServerName(const QString &value)
{
    Disconnect();
    GetConnection().ServerName = value;
    Reconnect();
}

void TLinkedRDSDatabase::SetInternetTimeout(int value)
{
    Disconnect();
    GetConnection().InternetTimeout = value;
    Reconnect();
}

bool TLinkedRDSDatabase::GetConnected() const
{
    // Because of this, GetState turns a stored ldsConnected back into ldsDisconnected, and
    // Reconnect returns before it reopens datasets.
    return false;
}

void TLinkedRDSDatabase::SetConnectionConnected(bool value)
{
    // A request to disconnect has nothing to do here; SetConnected has by then deactivated the
    // connection's datasets. An exception from Open is left to SetConnected to catch.
    if (value)
        GetConnection().Open();
}

void TLinkedRDSDatabase::FillProperties(TProperties &properties)
{
    TLinkedDatabase::FillProperties(properties);
    TProperties &rows =
        *properties.AddGroupLabel(QStringLiteral("Параметры RDS"), {DataPropertyId(dpiRdsGroup)}, -1)->GetChildren();
    rows.AddComputer(QStringLiteral("Имя компьютера"), GetComputerName(),
                     QStringLiteral("Выберите компьютер с базой данных"), {DataPropertyId(dpiRdsComputerName)});
    rows.AddText(QStringLiteral("Имя сервера"), GetServerName(), {DataPropertyId(dpiRdsServerName)});
    // The range limits what the row is set up to accept; SetInternetTimeout itself takes any int.
    rows.AddIntegerEx(QStringLiteral("Интернет-таймаут"), GetInternetTimeout(), MakePropertyIntegerRange(0, INT_MAX, 1),
                      {DataPropertyId(dpiRdsInternetTimeout)});
}

void TLinkedRDSDatabase::PropertyChanged(TProperty &property)
{
    // Each cast must agree with the row type FillProperties adds under the same id.
    if (IsRow(property, dpiRdsComputerName))
        SetComputerName(static_cast<TPropertyComputer &>(property).Value);
    else if (IsRow(property, dpiRdsServerName))
        SetServerName(static_cast<TPropertyText &>(property).Value());
    else if (IsRow(property, dpiRdsInternetTimeout))
        SetInternetTimeout(static_cast<TPropertyInteger &>(property).Value());
    else
        TLinkedDatabase::PropertyChanged(property);
}

void TLinkedRDSDatabase::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDatabase::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("ComputerName"), GetComputerName());
    WriteText(ps, QStringLiteral("ServerName"), GetServerName());
    ps.WriteInteger(QStringLiteral("InternetTimeout"), GetInternetTimeout(), 0);
}

void TLinkedRDSDatabase::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedDatabase::LoadFromPropertyStream(ps);
    // The three setters each make a connection attempt of their own. A failed one raises nothing,
    // so the remaining settings still load.
    SetComputerName(ReadText(ps, QStringLiteral("ComputerName")));
    SetServerName(ReadText(ps, QStringLiteral("ServerName")));
    SetInternetTimeout(ps.ReadInteger(QStringLiteral("InternetTimeout"), 0));
}

void TLinkedRDSDatabase::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedDatabase::ReadOldFormat(stream);
    // One buffer serves both texts, so each must be stored before the next read. The stream holds
    // computer, server and timeout in that order after the base block.
    QString text;
    ReadAnsiString(stream, text);
    SetComputerName(text);
    ReadAnsiString(stream, text);
    SetServerName(text);
    SetInternetTimeout(ReadInteger(stream));
}
