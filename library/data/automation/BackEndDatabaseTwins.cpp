/*
 * Forwards the script-visible settings of each database twin to the database it wraps, and
 * registers a factory for each twin. A call fetches the current database, casts it to the class
 * that has the setting, and hands the pointer with a small lambda to Ask for reading or Modify for
 * writing. No setting is stored here, so the database remains the one holder of the values.
 * AddBackEndDatabaseTwins ties the two sides together by pairing a database class name with the
 * twin whose casts expect that class.
 */
#include "library/data/automation/BackEndDatabaseTwins.h"

#include "library/data/automation/BackEndTwins.h"
#include "library/data/backends/ado/LinkedADODatabase.h"
#include "library/data/backends/bde/LinkedBDEDatabase.h"
#include "library/data/backends/rds/LinkedRDSDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/remote/LinkedDCOMDatabase.h"
#include "library/data/remote/LinkedOLEnterpriseDatabase.h"
#include "library/data/remote/LinkedSocketDatabase.h"
#include "library/data/remote/LinkedWebDatabase.h"

namespace {

// The wrapped database as its own class; nil once it is gone.
template <typename Inner> Inner *As(TLinkedDatabase *database)
{
    // The cast is checked at run time, so a database of another class also gives nil, as does a
    // null pointer. Callers repeat it on each call and keep no typed pointer, because the database
    // can go away while a script still holds the twin.
    return dynamic_cast<Inner *>(database);
}

} // namespace

QString TCLinkedBDEDatabase::GetDriverName()
{
    // Ask gets the possibly nil pointer, an empty string and the reader. The lambda takes the
    // database by reference, so it can run only once there is an object to bind.
    return Ask(As<TLinkedBDEDatabase>(Database()), QString(), [](TLinkedBDEDatabase &d) { return d.GetDriverName(); });
}

void TCLinkedBDEDatabase::SetDriverName(const QString &value)
{
    // The lambda captures value by reference, which holds only while this call is running. The
    // string setters below share this form, so Modify must not keep the lambda for later.
    Modify(As<TLinkedBDEDatabase>(Database()), [&](TLinkedBDEDatabase &d) { d.SetDriverName(value); });
}

QString TCLinkedBDEDatabase::GetDirectory()
{
    return Ask(As<TLinkedBDEDatabase>(Database()), QString(), [](TLinkedBDEDatabase &d) { return d.GetDirectory(); });
}

void TCLinkedBDEDatabase::SetDirectory(const QString &value)
{
    Modify(As<TLinkedBDEDatabase>(Database()), [&](TLinkedBDEDatabase &d) { d.SetDirectory(value); });
}

QString TCLinkedBDEDatabase::GetParams()
{
    // The twin's name and the database's differ here: Params on the script side is the text form
    // of the parameters, read with GetParamsText and written with SetParamsText.
    return Ask(As<TLinkedBDEDatabase>(Database()), QString(), [](TLinkedBDEDatabase &d) { return d.GetParamsText(); });
}

void TCLinkedBDEDatabase::SetParams(const QString &value)
{
    Modify(As<TLinkedBDEDatabase>(Database()), [&](TLinkedBDEDatabase &d) { d.SetParamsText(value); });
}

QString TCLinkedBDEDatabase::GetAliasName()
{
    return Ask(As<TLinkedBDEDatabase>(Database()), QString(), [](TLinkedBDEDatabase &d) { return d.GetAliasName(); });
}

void TCLinkedBDEDatabase::SetAliasName(const QString &value)
{
    Modify(As<TLinkedBDEDatabase>(Database()), [&](TLinkedBDEDatabase &d) { d.SetAliasName(value); });
}

QString TCLinkedADODatabase::GetConnectionString()
{
    // The cast names the ADO class because the setting is declared there; the pointer from
    // Database() has only the common base type.
    return Ask(As<TLinkedADODatabase>(Database()), QString(),
               [](TLinkedADODatabase &d) { return d.GetConnectionString(); });
}

void TCLinkedADODatabase::SetConnectionString(const QString &value)
{
    Modify(As<TLinkedADODatabase>(Database()), [&](TLinkedADODatabase &d) { d.SetConnectionString(value); });
}

QString TCLinkedRDSDatabase::GetComputerName()
{
    return Ask(As<TLinkedRDSDatabase>(Database()), QString(),
               [](TLinkedRDSDatabase &d) { return d.GetComputerName(); });
}

void TCLinkedRDSDatabase::SetComputerName(const QString &value)
{
    Modify(As<TLinkedRDSDatabase>(Database()), [&](TLinkedRDSDatabase &d) { d.SetComputerName(value); });
}

QString TCLinkedRDSDatabase::GetServerName()
{
    // Separate from the ServerName of the dispatch twins: this class descends directly from
    // TCLinkedDatabase and inherits nothing from them.
    return Ask(As<TLinkedRDSDatabase>(Database()), QString(), [](TLinkedRDSDatabase &d) { return d.GetServerName(); });
}

void TCLinkedRDSDatabase::SetServerName(const QString &value)
{
    Modify(As<TLinkedRDSDatabase>(Database()), [&](TLinkedRDSDatabase &d) { d.SetServerName(value); });
}

int TCLinkedRDSDatabase::GetInternetTimeout()
{
    // Integer settings pass 0 where the string ones pass an empty string, which keeps the type in
    // line with the int result.
    return Ask(As<TLinkedRDSDatabase>(Database()), 0, [](TLinkedRDSDatabase &d) { return d.GetInternetTimeout(); });
}

void TCLinkedRDSDatabase::SetInternetTimeout(int value)
{
    // An int is captured by value, so this lambda does not depend on the caller's variable.
    Modify(As<TLinkedRDSDatabase>(Database()), [value](TLinkedRDSDatabase &d) { d.SetInternetTimeout(value); });
}

QString TCLinkedDispatchDatabase::GetServerGuid()
{
    // The DCOM, OLEnterprise, socket and web twins inherit the dispatch accessors, so this cast
    // also meets their databases. It asks for the shared dispatch class and not for the exact
    // class of the database.
    return Ask(As<TLinkedDispatchDatabase>(Database()), QString(),
               [](TLinkedDispatchDatabase &d) { return d.GetServerGuid(); });
}

void TCLinkedDispatchDatabase::SetServerGuid(const QString &value)
{
    Modify(As<TLinkedDispatchDatabase>(Database()), [&](TLinkedDispatchDatabase &d) { d.SetServerGuid(value); });
}

QString TCLinkedDispatchDatabase::GetServerName()
{
    return Ask(As<TLinkedDispatchDatabase>(Database()), QString(),
               [](TLinkedDispatchDatabase &d) { return d.GetServerName(); });
}

void TCLinkedDispatchDatabase::SetServerName(const QString &value)
{
    Modify(As<TLinkedDispatchDatabase>(Database()), [&](TLinkedDispatchDatabase &d) { d.SetServerName(value); });
}

QString TCLinkedDCOMDatabase::GetComputerName()
{
    // ComputerName is not part of the dispatch twin. The DCOM and OLEnterprise twins each declare
    // it and cast to their own database class.
    return Ask(As<TLinkedDCOMDatabase>(Database()), QString(),
               [](TLinkedDCOMDatabase &d) { return d.GetComputerName(); });
}

void TCLinkedDCOMDatabase::SetComputerName(const QString &value)
{
    Modify(As<TLinkedDCOMDatabase>(Database()), [&](TLinkedDCOMDatabase &d) { d.SetComputerName(value); });
}

QString TCLinkedOLEnterpriseDatabase::GetBrokerName()
{
    return Ask(As<TLinkedOLEnterpriseDatabase>(Database()), QString(),
               [](TLinkedOLEnterpriseDatabase &d) { return d.GetBrokerName(); });
}

void TCLinkedOLEnterpriseDatabase::SetBrokerName(const QString &value)
{
    // The value goes to the database as given; no check or conversion is made at this level.
    Modify(As<TLinkedOLEnterpriseDatabase>(Database()),
           [&](TLinkedOLEnterpriseDatabase &d) { d.SetBrokerName(value); });
}

QString TCLinkedOLEnterpriseDatabase::GetComputerName()
{
    return Ask(As<TLinkedOLEnterpriseDatabase>(Database()), QString(),
               [](TLinkedOLEnterpriseDatabase &d) { return d.GetComputerName(); });
}

void TCLinkedOLEnterpriseDatabase::SetComputerName(const QString &value)
{
    Modify(As<TLinkedOLEnterpriseDatabase>(Database()),
           [&](TLinkedOLEnterpriseDatabase &d) { d.SetComputerName(value); });
}

QString TCLinkedSocketDatabase::GetAddress()
{
    return Ask(As<TLinkedSocketDatabase>(Database()), QString(),
               [](TLinkedSocketDatabase &d) { return d.GetAddress(); });
}

void TCLinkedSocketDatabase::SetAddress(const QString &value)
{
    Modify(As<TLinkedSocketDatabase>(Database()), [&](TLinkedSocketDatabase &d) { d.SetAddress(value); });
}

QString TCLinkedSocketDatabase::GetHost()
{
    // Address and Host are two settings with their own accessors, and setting one here does not
    // touch the other.
    return Ask(As<TLinkedSocketDatabase>(Database()), QString(), [](TLinkedSocketDatabase &d) { return d.GetHost(); });
}

void TCLinkedSocketDatabase::SetHost(const QString &value)
{
    Modify(As<TLinkedSocketDatabase>(Database()), [&](TLinkedSocketDatabase &d) { d.SetHost(value); });
}

QString TCLinkedSocketDatabase::GetInterceptGuid()
{
    return Ask(As<TLinkedSocketDatabase>(Database()), QString(),
               [](TLinkedSocketDatabase &d) { return d.GetInterceptGuid(); });
}

void TCLinkedSocketDatabase::SetInterceptGuid(const QString &value)
{
    // The GUID travels as text in both directions; this twin does not parse it.
    Modify(As<TLinkedSocketDatabase>(Database()), [&](TLinkedSocketDatabase &d) { d.SetInterceptGuid(value); });
}

int TCLinkedSocketDatabase::GetPort()
{
    return Ask(As<TLinkedSocketDatabase>(Database()), 0, [](TLinkedSocketDatabase &d) { return d.GetPort(); });
}

void TCLinkedSocketDatabase::SetPort(int value)
{
    // No range check is made here, so a negative or too large port number reaches the database's
    // setter unchanged.
    Modify(As<TLinkedSocketDatabase>(Database()), [value](TLinkedSocketDatabase &d) { d.SetPort(value); });
}

QString TCLinkedWebDatabase::GetPassword()
{
    // Returns what the database's getter gives, without masking, so a script that can reach the
    // twin can read it.
    return Ask(As<TLinkedWebDatabase>(Database()), QString(), [](TLinkedWebDatabase &d) { return d.GetPassword(); });
}

void TCLinkedWebDatabase::SetPassword(const QString &value)
{
    Modify(As<TLinkedWebDatabase>(Database()), [&](TLinkedWebDatabase &d) { d.SetPassword(value); });
}

QString TCLinkedWebDatabase::GetProxy()
{
    return Ask(As<TLinkedWebDatabase>(Database()), QString(), [](TLinkedWebDatabase &d) { return d.GetProxy(); });
}

void TCLinkedWebDatabase::SetProxy(const QString &value)
{
    Modify(As<TLinkedWebDatabase>(Database()), [&](TLinkedWebDatabase &d) { d.SetProxy(value); });
}

QString TCLinkedWebDatabase::GetProxyByPass()
{
    // The exclusions are handled apart from the proxy itself, so changing Proxy leaves this value
    // to be set separately.
    return Ask(As<TLinkedWebDatabase>(Database()), QString(), [](TLinkedWebDatabase &d) { return d.GetProxyByPass(); });
}

void TCLinkedWebDatabase::SetProxyByPass(const QString &value)
{
    Modify(As<TLinkedWebDatabase>(Database()), [&](TLinkedWebDatabase &d) { d.SetProxyByPass(value); });
}

QString TCLinkedWebDatabase::GetURL()
{
    return Ask(As<TLinkedWebDatabase>(Database()), QString(), [](TLinkedWebDatabase &d) { return d.GetURL(); });
}

void TCLinkedWebDatabase::SetURL(const QString &value)
{
    Modify(As<TLinkedWebDatabase>(Database()), [&](TLinkedWebDatabase &d) { d.SetURL(value); });
}

QString TCLinkedWebDatabase::GetUserName()
{
    return Ask(As<TLinkedWebDatabase>(Database()), QString(), [](TLinkedWebDatabase &d) { return d.GetUserName(); });
}

void TCLinkedWebDatabase::SetUserName(const QString &value)
{
    Modify(As<TLinkedWebDatabase>(Database()), [&](TLinkedWebDatabase &d) { d.SetUserName(value); });
}

QString TCLinkedWebDatabase::GetAgent()
{
    return Ask(As<TLinkedWebDatabase>(Database()), QString(), [](TLinkedWebDatabase &d) { return d.GetAgent(); });
}

void TCLinkedWebDatabase::SetAgent(const QString &value)
{
    Modify(As<TLinkedWebDatabase>(Database()), [&](TLinkedWebDatabase &d) { d.SetAgent(value); });
}

QObject *TCLinkedRemoteDatabase::GetAppServer()
{
    // The cast gives the null pointer the type QObject *. A bare nullptr has the type
    // std::nullptr_t, which would not match the lambda's result.
    return Ask(As<TLinkedRemoteDatabase>(Database()), static_cast<QObject *>(nullptr),
               [](TLinkedRemoteDatabase &d) { return d.GetAppServer(); });
}

namespace {

template <typename Twin> TDatabaseTwinClass Make()
{
    // The return type is spelled out because make_shared yields a pointer to the concrete twin,
    // while one factory type has to serve them all. The twin is given the address of the database,
    // not a copy.
    return
        [](TLinkedDatabase &database) -> std::shared_ptr<TComAutoObject> { return std::make_shared<Twin>(&database); };
}

} // namespace

// Keys are database class names, without the C that the twin names carry. A key paired with the
// wrong twin would still compile, but the casts in that twin's methods would then give nil.
// Inserting replaces an entry already stored under the same key, and the order of the lines has no
// effect. A new twin needs a line here and a place in DataLayerInterfaces.
void AddBackEndDatabaseTwins(QHash<QString, TDatabaseTwinClass> &table)
{
    table.insert(QStringLiteral("TLinkedBDEDatabase"), Make<TCLinkedBDEDatabase>());
    table.insert(QStringLiteral("TLinkedADODatabase"), Make<TCLinkedADODatabase>());
    table.insert(QStringLiteral("TLinkedRDSDatabase"), Make<TCLinkedRDSDatabase>());
    table.insert(QStringLiteral("TLinkedDispatchDatabase"), Make<TCLinkedDispatchDatabase>());
    table.insert(QStringLiteral("TLinkedDCOMDatabase"), Make<TCLinkedDCOMDatabase>());
    table.insert(QStringLiteral("TLinkedOLEnterpriseDatabase"), Make<TCLinkedOLEnterpriseDatabase>());
    table.insert(QStringLiteral("TLinkedSocketDatabase"), Make<TCLinkedSocketDatabase>());
    table.insert(QStringLiteral("TLinkedWebDatabase"), Make<TCLinkedWebDatabase>());
    table.insert(QStringLiteral("TLinkedRemoteDatabase"), Make<TCLinkedRemoteDatabase>());
}
