/*
 * Adds one setting, the computer name, to the server name and GUID handled by
 * TLinkedDispatchDatabase. The value lives in the TDCOMConnection that the constructor installs,
 * so the getter, the property row and both storage formats work on that one copy. Changes from a
 * row, a property stream or an old-format stream all pass through SetComputerName, which
 * disconnects before the change and reconnects after it.
 */
#include "library/data/remote/LinkedDCOMDatabase.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/remote/RemoteConnections.h"
#include "library/data/remote/RemoteRows.h"
#include "library/trees/kinds/FolderKinds.h"
#include "library/trees/properties/Properties.h"

const TLinkedDatabaseClass &TLinkedDCOMDatabase::Class()
{
    static const TLinkedDatabaseClass databaseClass{
        .ClassName = QStringLiteral("TLinkedDCOMDatabase"),
        .Parent = &TLinkedDispatchDatabase::Class(),
        .ImageIndex = 1523,
        .ShortCaption = QStringLiteral("DCOM"),
        .LongCaption = QStringLiteral("DCOM-соединение"),
        .Create = [](TDatabaseInterface &document) -> TLinkedDatabase * { return new TLinkedDCOMDatabase(document); }};
    return databaseClass;
}

TLinkedDCOMDatabase::TLinkedDCOMDatabase(TDatabaseInterface &document) : TLinkedDispatchDatabase(document, Class())
{
    SetConnection(std::make_unique<TDCOMConnection>());
}

TDCOMConnection &TLinkedDCOMDatabase::GetDCOMConnection() const
{
    // The unchecked cast holds because the constructor installs a TDCOMConnection; putting another
    // kind of connection there would break it.
    return static_cast<TDCOMConnection &>(GetConnection());
}

QString TLinkedDCOMDatabase::GetComputerName() const { return GetDCOMConnection().ComputerName; }

void TLinkedDCOMDatabase::SetComputerName(const QString &value)
{
    ChangeAndReconnect([&] { GetDCOMConnection().ComputerName = value; });
}

void TLinkedDCOMDatabase::FillProperties(TProperties &properties)
{
    TLinkedDispatchDatabase::FillProperties(properties);
    TProperties &rows = *properties.AddGroupLabel(QStringLiteral("DCOM"), RemoteRowIds(rrDcomGroup), -1)->GetChildren();
    rows.AddComputer(QStringLiteral("Имя компьютера"), GetComputerName(),
                     QStringLiteral("Выберите компьютер с базой данных"), RemoteRowIds(rrDcomComputerName));
}

void TLinkedDCOMDatabase::PropertyChanged(TProperty &property)
{
    if (IsRemoteRow(property, rrDcomComputerName))
        SetComputerName(static_cast<TPropertyComputer &>(property).Value);
    else
        TLinkedDispatchDatabase::PropertyChanged(property);
}

void TLinkedDCOMDatabase::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDispatchDatabase::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("ComputerName"), GetComputerName());
}

void TLinkedDCOMDatabase::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedDispatchDatabase::LoadFromPropertyStream(ps);
    // Set after the base class has loaded the server name and GUID, so the reconnect made here
    // already finds them in place.
    SetComputerName(ReadText(ps, QStringLiteral("ComputerName")));
}

void TLinkedDCOMDatabase::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    // The version of this level precedes the base class data and the computer name follows it, so
    // the reads must keep this order.
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedDispatchDatabase::ReadOldFormat(stream);
    QString text;
    ReadAnsiString(stream, text);
    SetComputerName(text);
}
