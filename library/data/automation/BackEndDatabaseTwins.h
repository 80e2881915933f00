/*
 * Declares the script-facing classes for the back-ends' databases, as thin layers over
 * TCLinkedDatabase. The BDE, ADO and RDS twins extend it directly, while the others form a chain
 * through the remote and dispatch twins, so shared settings are declared once. The declarations
 * double as the interface description: the meta-object supplies class names, parents and methods,
 * and InterfaceId supplies the GUID.
 */
#pragma once

#include "library/data/automation/CLinkedDatabase.h"

#include <QObject>

// The twins of the back-ends' databases: each adds getter and setter pairs for its own
// settings after the linked-database methods, in the interface's order. The setters go
// through the database's own setters, so their reconnect rules hold.

class TCLinkedBDEDatabase : public TCLinkedDatabase
{
    Q_OBJECT

public:
    // Each twin must declare its own InterfaceId. Without one, the name would resolve to an
    // inherited constant where a base has it, and the table would list two interfaces under one
    // GUID.
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080018-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDatabase::TCLinkedDatabase;
    // Q_INVOKABLE puts the method into the meta-object, in declaration order. Moving a line or
    // inserting one in the middle changes the order clients rely on.
    Q_INVOKABLE QString GetDriverName();
    Q_INVOKABLE void SetDriverName(const QString &value);
    Q_INVOKABLE QString GetDirectory();
    Q_INVOKABLE void SetDirectory(const QString &value);
    // The parameter lines joined by ";".
    Q_INVOKABLE QString GetParams();
    Q_INVOKABLE void SetParams(const QString &value);
    Q_INVOKABLE QString GetAliasName();
    Q_INVOKABLE void SetAliasName(const QString &value);
};

class TCLinkedADODatabase : public TCLinkedDatabase
{
    Q_OBJECT

public:
    // The GUID identifies the interface to clients, so it has to stay as it is even if the class
    // is renamed.
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008001C-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDatabase::TCLinkedDatabase;
    Q_INVOKABLE QString GetConnectionString();
    Q_INVOKABLE void SetConnectionString(const QString &value);
};

class TCLinkedRDSDatabase : public TCLinkedDatabase
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008001E-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDatabase::TCLinkedDatabase;
    Q_INVOKABLE QString GetComputerName();
    Q_INVOKABLE void SetComputerName(const QString &value);
    Q_INVOKABLE QString GetServerName();
    Q_INVOKABLE void SetServerName(const QString &value);
    Q_INVOKABLE int GetInternetTimeout();
    Q_INVOKABLE void SetInternetTimeout(int value);
};

// Stands between TCLinkedDatabase and the dispatch twins, so its single method comes ahead of
// theirs in the method order of every descendant.
class TCLinkedRemoteDatabase : public TCLinkedDatabase
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080020-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDatabase::TCLinkedDatabase;
    // No application server exists on this platform: the call fails.
    Q_INVOKABLE QObject *GetAppServer();
};

// Common base of the four twins below. Adding a method here moves all of theirs: after
// TCLinkedDatabase's methods come GetAppServer, then these four, so a descendant's own methods
// start at the sixth place.
class TCLinkedDispatchDatabase : public TCLinkedRemoteDatabase
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080024-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedRemoteDatabase::TCLinkedRemoteDatabase;
    Q_INVOKABLE QString GetServerGuid();
    Q_INVOKABLE void SetServerGuid(const QString &value);
    Q_INVOKABLE QString GetServerName();
    Q_INVOKABLE void SetServerName(const QString &value);
};

class TCLinkedDCOMDatabase : public TCLinkedDispatchDatabase
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080026-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDispatchDatabase::TCLinkedDispatchDatabase;
    // Sixth and seventh after TCLinkedDatabase's methods, counting GetAppServer and the four
    // dispatch methods first.
    Q_INVOKABLE QString GetComputerName();
    Q_INVOKABLE void SetComputerName(const QString &value);
};

class TCLinkedOLEnterpriseDatabase : public TCLinkedDispatchDatabase
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080028-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDispatchDatabase::TCLinkedDispatchDatabase;
    // The broker pair comes before the computer pair, so ComputerName does not have the same place
    // here as in the DCOM twin. Clients must not carry a position over from one to the other.
    Q_INVOKABLE QString GetBrokerName();
    Q_INVOKABLE void SetBrokerName(const QString &value);
    Q_INVOKABLE QString GetComputerName();
    Q_INVOKABLE void SetComputerName(const QString &value);
};

class TCLinkedSocketDatabase : public TCLinkedDispatchDatabase
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008002A-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDispatchDatabase::TCLinkedDispatchDatabase;
    Q_INVOKABLE QString GetAddress();
    Q_INVOKABLE void SetAddress(const QString &value);
    Q_INVOKABLE QString GetHost();
    Q_INVOKABLE void SetHost(const QString &value);
    Q_INVOKABLE QString GetInterceptGuid();
    Q_INVOKABLE void SetInterceptGuid(const QString &value);
    // The only integer setting among the dispatch twins; the rest are exchanged as strings.
    Q_INVOKABLE int GetPort();
    Q_INVOKABLE void SetPort(int value);
};

class TCLinkedWebDatabase : public TCLinkedDispatchDatabase
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008002C-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDispatchDatabase::TCLinkedDispatchDatabase;
    // The plain password.
    Q_INVOKABLE QString GetPassword();
    Q_INVOKABLE void SetPassword(const QString &value);
    Q_INVOKABLE QString GetProxy();
    Q_INVOKABLE void SetProxy(const QString &value);
    Q_INVOKABLE QString GetProxyByPass();
    Q_INVOKABLE void SetProxyByPass(const QString &value);
    Q_INVOKABLE QString GetURL();
    Q_INVOKABLE void SetURL(const QString &value);
    Q_INVOKABLE QString GetUserName();
    Q_INVOKABLE void SetUserName(const QString &value);
    // Last pair of the longest twin, whose twelve methods take places six to seventeen after
    // TCLinkedDatabase's.
    Q_INVOKABLE QString GetAgent();
    Q_INVOKABLE void SetAgent(const QString &value);
};
