/*
 * Keeps the address, credentials, proxy and agent of a web connection in the TWebConnection that
 * the constructor installs. Row edits are dispatched through a table that pairs a row with a
 * setter, and both load methods use the same setters, so a change to these settings goes through
 * ChangeAndReconnect whatever its source. The password is treated apart: it is masked when shown,
 * converted by ProtectWebPassword on saving and by UnprotectWebPassword on loading a property
 * stream. The base class keeps the server name and GUID and handles rows that the table does not
 * list.
 */
#include "library/data/remote/LinkedWebDatabase.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/remote/RemoteConnections.h"
#include "library/data/remote/RemoteRows.h"
#include "library/data/remote/WebPasswordProtection.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"

namespace {

using TSetter = void (TLinkedWebDatabase::*)(const QString &);

// Pairs a row with the setter that takes its text; it fits only settings edited as TPropertyText,
// because PropertyChanged casts a matched row to that type.
struct TWebRow
{
    TRemoteRow Row;
    TSetter Setter;
};

// A new text setting needs an entry here as well as a row in FillProperties, or its edits fall
// through to the base class. The order does not matter to the lookup.
constexpr TWebRow webRows[] = {
    {rrWebURL, &TLinkedWebDatabase::SetURL},
    {rrWebUserName, &TLinkedWebDatabase::SetUserName},
    {rrWebPassword, &TLinkedWebDatabase::SetPassword},
    {rrWebProxy, &TLinkedWebDatabase::SetProxy},
    {rrWebProxyByPass, &TLinkedWebDatabase::SetProxyByPass},
    {rrWebAgent, &TLinkedWebDatabase::SetAgent},
};

} // namespace

const TLinkedDatabaseClass &TLinkedWebDatabase::Class()
{
    static const TLinkedDatabaseClass databaseClass{
        .ClassName = QStringLiteral("TLinkedWebDatabase"),
        .Parent = &TLinkedDispatchDatabase::Class(),
        .ImageIndex = 1526,
        .ShortCaption = QStringLiteral("Web"),
        .LongCaption = QStringLiteral("Web-соединение"),
        .Create = [](TDatabaseInterface &document) -> TLinkedDatabase * { return new TLinkedWebDatabase(document); }};
    return databaseClass;
}

TLinkedWebDatabase::TLinkedWebDatabase(TDatabaseInterface &document) : TLinkedDispatchDatabase(document, Class())
{
    SetConnection(std::make_unique<TWebConnection>());
}

TWebConnection &TLinkedWebDatabase::GetWebConnection() const
{
    // Relies on the constructor having installed a TWebConnection, as the cast is unchecked.
    return static_cast<TWebConnection &>(GetConnection());
}

QString TLinkedWebDatabase::GetURL() const { return GetWebConnection().URL; }
QString TLinkedWebDatabase::GetUserName() const { return GetWebConnection().UserName; }
QString TLinkedWebDatabase::GetPassword() const { return GetWebConnection().Password; }
QString TLinkedWebDatabase::GetProxy() const { return GetWebConnection().Proxy; }
QString TLinkedWebDatabase::GetProxyByPass() const { return GetWebConnection().ProxyByPass; }
QString TLinkedWebDatabase::GetAgent() const { return GetWebConnection().Agent; }

void TLinkedWebDatabase::SetURL(const QString &value)
{
    ChangeAndReconnect([&] { GetWebConnection().URL = value; });
}

void TLinkedWebDatabase::SetUserName(const QString &value)
{
    ChangeAndReconnect([&] { GetWebConnection().UserName = value; });
}

void TLinkedWebDatabase::SetPassword(const QString &value)
{
    ChangeAndReconnect([&] { GetWebConnection().Password = value; });
}

void TLinkedWebDatabase::SetProxy(const QString &value)
{
    ChangeAndReconnect([&] { GetWebConnection().Proxy = value; });
}

void TLinkedWebDatabase::SetProxyByPass(const QString &value)
{
    ChangeAndReconnect([&] { GetWebConnection().ProxyByPass = value; });
}

void TLinkedWebDatabase::SetAgent(const QString &value)
{
    ChangeAndReconnect([&] { GetWebConnection().Agent = value; });
}

void TLinkedWebDatabase::FillProperties(TProperties &properties)
{
    TLinkedDispatchDatabase::FillProperties(properties);
    TProperties &rows = *properties.AddGroupLabel(QStringLiteral("Web"), RemoteRowIds(rrWebGroup), -1)->GetChildren();
    rows.AddText(QStringLiteral("URL"), GetURL(), RemoteRowIds(rrWebURL));
    rows.AddText(QStringLiteral("Имя пользователя"), GetUserName(), RemoteRowIds(rrWebUserName));
    // The stored text itself does not enter the row: a password of five characters gives "*****"
    // and an empty one gives an empty row.
    rows.AddText(QStringLiteral("Пароль"), QString(GetPassword().size(), QLatin1Char('*')), RemoteRowIds(rrWebPassword));
    rows.AddText(QStringLiteral("Прокси"), GetProxy(), RemoteRowIds(rrWebProxy));
    rows.AddText(QStringLiteral("Пропускать прокси"), GetProxyByPass(), RemoteRowIds(rrWebProxyByPass));
    rows.AddText(QStringLiteral("Агент"), GetAgent(), RemoteRowIds(rrWebAgent));
}

void TLinkedWebDatabase::PropertyChanged(TProperty &property)
{
    for (const TWebRow &row : webRows)
        if (IsRemoteRow(property, row.Row)) {
            (this->*row.Setter)(static_cast<TPropertyText &>(property).Value());
            // Stops before the base class call, which is meant for rows outside the table.
            return;
        }
    TLinkedDispatchDatabase::PropertyChanged(property);
}

void TLinkedWebDatabase::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDispatchDatabase::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("Agent"), GetAgent());
    WriteText(ps, QStringLiteral("Proxy"), GetProxy());
    WriteText(ps, QStringLiteral("ProxyByPass"), GetProxyByPass());
    WriteText(ps, QStringLiteral("URL"), GetURL());
    WriteText(ps, QStringLiteral("UserName"), GetUserName());
    // Saved in protected form, which LoadFromPropertyStream must reverse with the matching call
    // before the value reaches SetPassword.
    WriteText(ps, QStringLiteral("Password"), ProtectWebPassword(GetPassword()));
}

void TLinkedWebDatabase::LoadFromPropertyStream(TPropertyStream &ps)
{
    TLinkedDispatchDatabase::LoadFromPropertyStream(ps);
    SetAgent(ReadText(ps, QStringLiteral("Agent")));
    SetProxy(ReadText(ps, QStringLiteral("Proxy")));
    SetProxyByPass(ReadText(ps, QStringLiteral("ProxyByPass")));
    SetURL(ReadText(ps, QStringLiteral("URL")));
    SetUserName(ReadText(ps, QStringLiteral("UserName")));
    SetPassword(UnprotectWebPassword(ReadText(ps, QStringLiteral("Password"))));
}

void TLinkedWebDatabase::ReadOldFormat(TStream &stream)
{
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedDispatchDatabase::ReadOldFormat(stream);
    // This list is the field order of the old stream, which differs from the order in webRows:
    // agent first, password last. Moving an entry would put a string into the wrong setting
    // without an error. The password goes to its setter as read, with no call to
    // UnprotectWebPassword.
    for (TSetter setter : {&TLinkedWebDatabase::SetAgent, &TLinkedWebDatabase::SetProxy,
                           &TLinkedWebDatabase::SetProxyByPass, &TLinkedWebDatabase::SetURL,
                           &TLinkedWebDatabase::SetUserName, &TLinkedWebDatabase::SetPassword}) {
        QString text;
        ReadAnsiString(stream, text);
        (this->*setter)(text);
    }
}
