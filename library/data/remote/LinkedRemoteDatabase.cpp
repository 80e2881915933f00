/*
 * Gives the remote databases their common route to a TRemoteConnection, and adds a server name and
 * GUID for those that use a TDispatchConnection. A concrete class must install its connection
 * before the accessors here are used, as GetConnection dereferences it without a test. The server
 * settings live in that connection; PropertyChanged and both load methods write them through plain
 * setters that leave the connection state alone. Opening and fetching the application server are
 * handed on to the connection object.
 */
#include "library/data/remote/LinkedRemoteDatabase.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/remote/RemoteConnections.h"
#include "library/data/remote/RemoteRows.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"

#include <QGuiApplication>

namespace {

// The hourglass for the time of a call, restored also when the call raises.
class THourglass
{
public:
    THourglass()
    {
        // Qt keeps override cursors on a stack, so each set needs exactly one restore. Without a
        // GUI application there is no cursor to set, and both ends test for that.
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~THourglass()
    {
        if (qGuiApp)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    THourglass(const THourglass &) = delete;
    THourglass &operator=(const THourglass &) = delete;
};

} // namespace

const TLinkedDatabaseClass &TLinkedRemoteDatabase::Class()
{
    // No Create is given, as this entry serves only as a parent for other classes.
    static const TLinkedDatabaseClass databaseClass{.ClassName = QStringLiteral("TLinkedRemoteDatabase"),
                                                    .Parent = &TLinkedDatabase::Class()};
    return databaseClass;
}

TLinkedRemoteDatabase::TLinkedRemoteDatabase(TDatabaseInterface &document, const TLinkedDatabaseClass &databaseClass)
    : TLinkedDatabase(document, databaseClass)
{
}

TRemoteConnection &TLinkedRemoteDatabase::GetConnection() const
{
    return *static_cast<TRemoteConnection *>(Connection());
}

QObject *TLinkedRemoteDatabase::GetAppServer()
{
    return GetConnection().AppServer();
}

bool TLinkedRemoteDatabase::GetConnected() const
{
    // A constant answer: the state of the connection is not consulted.
    return false;
}

void TLinkedRemoteDatabase::SetConnectionConnected(bool value)
{
    // A request to disconnect does nothing here.
    if (value)
        GetConnection().Open();
}

const TLinkedDatabaseClass &TLinkedDispatchDatabase::Class()
{
    static const TLinkedDatabaseClass databaseClass{.ClassName = QStringLiteral("TLinkedDispatchDatabase"),
                                                    .Parent = &TLinkedRemoteDatabase::Class()};
    return databaseClass;
}

TDispatchConnection &TLinkedDispatchDatabase::GetDispatchConnection() const
{
    return static_cast<TDispatchConnection &>(GetConnection());
}

QString TLinkedDispatchDatabase::GetServerName() const { return GetDispatchConnection().ServerName; }
QString TLinkedDispatchDatabase::GetServerGuid() const { return GetDispatchConnection().ServerGuid; }
void TLinkedDispatchDatabase::SetServerName(const QString &value) { GetDispatchConnection().ServerName = value; }
void TLinkedDispatchDatabase::SetServerGuid(const QString &value) { GetDispatchConnection().ServerGuid = value; }

void TLinkedDispatchDatabase::FillServerNames(QStringList &list)
{
    THourglass hourglass;
    // Collected and sorted in a local list, so a call that raises leaves the caller's list
    // untouched. The sort is case-sensitive: "Zeta" comes before "alpha".
    QStringList names = GetDispatchConnection().GetServerList();
    names.sort();
    list = names;
}

void TLinkedDispatchDatabase::FillProperties(TProperties &properties)
{
    TLinkedRemoteDatabase::FillProperties(properties);
    TProperties &rows = *properties.AddGroupLabel(QStringLiteral("Сервер"), RemoteRowIds(rrServerGroup), -1)->GetChildren();
    // The callback captures this, so the database must outlive every use of the row's list.
    rows.AddTextComboUser(
        QStringLiteral("Имя"), GetServerName(), [this](TPropertyTextComboUser *, QStringList &list) { FillServerNames(list); },
        RemoteRowIds(rrServerName));
    rows.AddText(QStringLiteral("GUID"), GetServerGuid(), RemoteRowIds(rrServerGuid));
}

void TLinkedDispatchDatabase::PropertyChanged(TProperty &property)
{
    if (IsRemoteRow(property, rrServerName))
        SetServerName(static_cast<TPropertyText &>(property).Value());
    else if (IsRemoteRow(property, rrServerGuid))
        SetServerGuid(static_cast<TPropertyText &>(property).Value());
    else
        TLinkedRemoteDatabase::PropertyChanged(property);
}

void TLinkedDispatchDatabase::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedRemoteDatabase::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("ServerName"), GetServerName());
    WriteText(ps, QStringLiteral("ServerGuid"), GetServerGuid());
}

void TLinkedDispatchDatabase::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedRemoteDatabase::LoadFromPropertyStream(ps);
    SetServerName(ReadText(ps, QStringLiteral("ServerName")));
    SetServerGuid(ReadText(ps, QStringLiteral("ServerGuid")));
}

void TLinkedDispatchDatabase::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    // Each level here reads its own version and then calls its parent, so the versions come from
    // the concrete class upwards and the fields follow from the base class down.
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedRemoteDatabase::ReadOldFormat(stream);
    QString text;
    ReadAnsiString(stream, text);
    SetServerName(text);
    ReadAnsiString(stream, text);
    SetServerGuid(text);
}
