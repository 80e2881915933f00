/*
 * Stores the four socket settings in the TSocketConnection created by the constructor and moves
 * them between that object, the property rows and two storage formats. Each setter goes through
 * ChangeAndReconnect, so loading a database runs the disconnect and reconnect cycle four times,
 * once per setting. The server name and GUID are left to TLinkedDispatchDatabase, which is called
 * before this class adds, writes or reads its own settings. The port is the one numeric value and
 * the one that PropertyChanged checks before storing.
 */
#include "library/data/remote/LinkedSocketDatabase.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/remote/RemoteConnections.h"
#include "library/data/remote/RemoteRows.h"
#include "library/trees/kinds/FolderKinds.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/PropertyRanges.h"

namespace {

// The highest number a 16-bit TCP port can hold; it bounds both the editor range and the check in
// PropertyChanged.
constexpr int maxPort = 65535;

} // namespace

const TLinkedDatabaseClass &TLinkedSocketDatabase::Class()
{
    static const TLinkedDatabaseClass databaseClass{
        .ClassName = QStringLiteral("TLinkedSocketDatabase"),
        .Parent = &TLinkedDispatchDatabase::Class(),
        .ImageIndex = 1527,
        .ShortCaption = QStringLiteral("Socket"),
        .LongCaption = QStringLiteral("Socket-соединение"),
        .Create = [](TDatabaseInterface &document) -> TLinkedDatabase * { return new TLinkedSocketDatabase(document); }};
    return databaseClass;
}

TLinkedSocketDatabase::TLinkedSocketDatabase(TDatabaseInterface &document) : TLinkedDispatchDatabase(document, Class())
{
    SetConnection(std::make_unique<TSocketConnection>());
}

TSocketConnection &TLinkedSocketDatabase::GetSocketConnection() const
{
    // No run-time check is made, so the connection must remain the TSocketConnection installed by
    // the constructor.
    return static_cast<TSocketConnection &>(GetConnection());
}

QString TLinkedSocketDatabase::GetHost() const { return GetSocketConnection().Host; }
QString TLinkedSocketDatabase::GetAddress() const { return GetSocketConnection().Address; }
int TLinkedSocketDatabase::GetPort() const { return GetSocketConnection().Port; }
QString TLinkedSocketDatabase::GetInterceptGuid() const { return GetSocketConnection().InterceptGuid; }

void TLinkedSocketDatabase::SetHost(const QString &value)
{
    ChangeAndReconnect([&] { GetSocketConnection().Host = value; });
}

void TLinkedSocketDatabase::SetAddress(const QString &value)
{
    ChangeAndReconnect([&] { GetSocketConnection().Address = value; });
}

void TLinkedSocketDatabase::SetPort(int value)
{
    // Stores the number as given; the range test belongs to PropertyChanged.
    ChangeAndReconnect([&] { GetSocketConnection().Port = value; });
}

void TLinkedSocketDatabase::SetInterceptGuid(const QString &value)
{
    ChangeAndReconnect([&] { GetSocketConnection().InterceptGuid = value; });
}

void TLinkedSocketDatabase::FillProperties(TProperties &properties)
{
    TLinkedDispatchDatabase::FillProperties(properties);
    TProperties &rows = *properties.AddGroupLabel(QStringLiteral("Socket"), RemoteRowIds(rrSocketGroup), -1)->GetChildren();
    rows.AddComputer(QStringLiteral("Имя хоста"), GetHost(), QStringLiteral("Выберите имя компьютера с базой данных"),
                     RemoteRowIds(rrSocketHost));
    rows.AddText(QStringLiteral("Адрес хоста"), GetAddress(), RemoteRowIds(rrSocketAddress));
    rows.AddIntegerEx(QStringLiteral("Номер порта"), GetPort(), MakePropertyIntegerRange(0, maxPort, 1),
                      RemoteRowIds(rrSocketPort));
    rows.AddText(QStringLiteral("GUID монитора"), GetInterceptGuid(), RemoteRowIds(rrSocketInterceptGuid));
}

void TLinkedSocketDatabase::PropertyChanged(TProperty &property)
{
    if (IsRemoteRow(property, rrSocketHost)) {
        SetHost(static_cast<TPropertyComputer &>(property).Value);
    } else if (IsRemoteRow(property, rrSocketAddress)) {
        SetAddress(static_cast<TPropertyText &>(property).Value());
    } else if (IsRemoteRow(property, rrSocketPort)) {
        const int port = static_cast<TPropertyInteger &>(property).Value();
        // Both ends are allowed: 0 and 65535 are stored, while -1 and 65536 are dropped without a
        // message and without a reconnect. The branch still counts as handled, so the base class
        // does not see the row.
        if (port >= 0 && port <= maxPort)
            SetPort(port);
    } else if (IsRemoteRow(property, rrSocketInterceptGuid)) {
        SetInterceptGuid(static_cast<TPropertyText &>(property).Value());
    } else {
        TLinkedDispatchDatabase::PropertyChanged(property);
    }
}

void TLinkedSocketDatabase::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDispatchDatabase::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("Host"), GetHost());
    WriteText(ps, QStringLiteral("Address"), GetAddress());
    WriteText(ps, QStringLiteral("InterceptGuid"), GetInterceptGuid());
    // The 0 passed here pairs with the 0 in LoadFromPropertyStream; change one only together with
    // the other.
    ps.WriteInteger(QStringLiteral("Port"), GetPort(), 0);
}

void TLinkedSocketDatabase::LoadFromPropertyStream(TPropertyStream &ps)
{
    // The base class goes first so that the server name and GUID are in place before SetHost
    // starts the first reconnect.
    TLinkedDispatchDatabase::LoadFromPropertyStream(ps);
    SetHost(ReadText(ps, QStringLiteral("Host")));
    SetAddress(ReadText(ps, QStringLiteral("Address")));
    SetInterceptGuid(ReadText(ps, QStringLiteral("InterceptGuid")));
    SetPort(ps.ReadInteger(QStringLiteral("Port"), 0));
}

void TLinkedSocketDatabase::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedDispatchDatabase::ReadOldFormat(stream);
    QString text;
    ReadAnsiString(stream, text);
    SetHost(text);
    ReadAnsiString(stream, text);
    SetAddress(text);
    ReadAnsiString(stream, text);
    SetInterceptGuid(text);
    // The port comes last, as an integer after three strings; reading it earlier would take string
    // data for a number.
    SetPort(ReadInteger(stream));
}
