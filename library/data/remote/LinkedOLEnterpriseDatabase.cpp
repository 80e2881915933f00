/*
 * Keeps a computer name and a broker name on top of the server name and GUID of
 * TLinkedDispatchDatabase. Both are stored in the TOLEnterpriseConnection created by the
 * constructor, and the database object holds no copy of its own. User edits arrive in
 * PropertyChanged, saved data in LoadFromPropertyStream or ReadOldFormat, and all three end in the
 * two setters, each of which disconnects, stores and reconnects.
 */
#include "library/data/remote/LinkedOLEnterpriseDatabase.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/remote/RemoteConnections.h"
#include "library/data/remote/RemoteRows.h"
#include "library/trees/kinds/FolderKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"

const TLinkedDatabaseClass &TLinkedOLEnterpriseDatabase::Class()
{
    // Built on the first call and shared afterwards; taking the parent through its own Class()
    // means that entry is built first, whatever the order of static initialisation across files.
    static const TLinkedDatabaseClass databaseClass{
        .ClassName = QStringLiteral("TLinkedOLEnterpriseDatabase"),
        .Parent = &TLinkedDispatchDatabase::Class(),
        .ImageIndex = 1525,
        .ShortCaption = QStringLiteral("OLEnt"),
        .LongCaption = QStringLiteral("OLEnterprise-соединение"),
        .Create = [](TDatabaseInterface &document) -> TLinkedDatabase * {
            return new TLinkedOLEnterpriseDatabase(document);
        }};
    return databaseClass;
}

TLinkedOLEnterpriseDatabase::TLinkedOLEnterpriseDatabase(TDatabaseInterface &document)
    : TLinkedDispatchDatabase(document, Class())
{
    SetConnection(std::make_unique<TOLEnterpriseConnection>());
}

TOLEnterpriseConnection &TLinkedOLEnterpriseDatabase::GetOLEnterpriseConnection() const
{
    // Valid only while the connection is the TOLEnterpriseConnection set in the constructor, since
    // static_cast makes no check.
    return static_cast<TOLEnterpriseConnection &>(GetConnection());
}

QString TLinkedOLEnterpriseDatabase::GetComputerName() const { return GetOLEnterpriseConnection().ComputerName; }
QString TLinkedOLEnterpriseDatabase::GetBrokerName() const { return GetOLEnterpriseConnection().BrokerName; }

void TLinkedOLEnterpriseDatabase::SetComputerName(const QString &value)
{
    ChangeAndReconnect([&] { GetOLEnterpriseConnection().ComputerName = value; });
}

void TLinkedOLEnterpriseDatabase::SetBrokerName(const QString &value)
{
    // The value is stored before the reconnect, so it stays in place even if that reconnect
    // raises.
    ChangeAndReconnect([&] { GetOLEnterpriseConnection().BrokerName = value; });
}

void TLinkedOLEnterpriseDatabase::FillProperties(TProperties &properties)
{
    TLinkedDispatchDatabase::FillProperties(properties);
    TProperties &rows =
        *properties.AddGroupLabel(QStringLiteral("OLEnterprise"), RemoteRowIds(rrOleGroup), -1)->GetChildren();
    rows.AddComputer(QStringLiteral("Имя компьютера"), GetComputerName(),
                     QStringLiteral("Выберите компьютер с базой данных"), RemoteRowIds(rrOleComputerName));
    rows.AddText(QStringLiteral("Имя брокера"), GetBrokerName(), RemoteRowIds(rrOleBrokerName));
}

void TLinkedOLEnterpriseDatabase::PropertyChanged(TProperty &property)
{
    // The cast must match the call that added the row in FillProperties: AddComputer for this row,
    // AddText for the broker row.
    if (IsRemoteRow(property, rrOleComputerName))
        SetComputerName(static_cast<TPropertyComputer &>(property).Value);
    else if (IsRemoteRow(property, rrOleBrokerName))
        SetBrokerName(static_cast<TPropertyText &>(property).Value());
    else
        TLinkedDispatchDatabase::PropertyChanged(property);
}

void TLinkedOLEnterpriseDatabase::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDispatchDatabase::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("ComputerName"), GetComputerName());
    WriteText(ps, QStringLiteral("BrokerName"), GetBrokerName());
}

void TLinkedOLEnterpriseDatabase::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedDispatchDatabase::LoadFromPropertyStream(ps);
    SetComputerName(ReadText(ps, QStringLiteral("ComputerName")));
    SetBrokerName(ReadText(ps, QStringLiteral("BrokerName")));
}

void TLinkedOLEnterpriseDatabase::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedDispatchDatabase::ReadOldFormat(stream);
    QString text;
    ReadAnsiString(stream, text);
    SetComputerName(text);
    // Position alone tells the two strings apart: computer name, then broker name. The text
    // variable can be reused because the setter has already stored the first value.
    ReadAnsiString(stream, text);
    SetBrokerName(text);
}
