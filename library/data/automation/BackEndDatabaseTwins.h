#pragma once

#include "library/data/automation/CLinkedDatabase.h"

#include <QObject>

// The twins of the back-ends' databases: each adds getter and setter pairs for its own
// settings after the linked-database methods, in the interface's order. The setters go
// through the database's own setters, so their reconnect rules hold.

class TCLinkedBDEDatabase : public TCLinkedDatabase
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080018-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDatabase::TCLinkedDatabase;
    QString GetDriverName();
    void SetDriverName(const QString &value);
    QString GetDirectory();
    void SetDirectory(const QString &value);
    // The parameter lines joined by ";".
    QString GetParams();
    void SetParams(const QString &value);
    QString GetAliasName();
    void SetAliasName(const QString &value);
};

class TCLinkedADODatabase : public TCLinkedDatabase
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008001C-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDatabase::TCLinkedDatabase;
    QString GetConnectionString();
    void SetConnectionString(const QString &value);
};

class TCLinkedRDSDatabase : public TCLinkedDatabase
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008001E-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDatabase::TCLinkedDatabase;
    QString GetComputerName();
    void SetComputerName(const QString &value);
    QString GetServerName();
    void SetServerName(const QString &value);
    int GetInternetTimeout();
    void SetInternetTimeout(int value);
};

class TCLinkedRemoteDatabase : public TCLinkedDatabase
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080020-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDatabase::TCLinkedDatabase;
    // No application server exists on this platform: the call fails.
    QObject *GetAppServer();
};

class TCLinkedDispatchDatabase : public TCLinkedRemoteDatabase
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080024-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedRemoteDatabase::TCLinkedRemoteDatabase;
    QString GetServerGuid();
    void SetServerGuid(const QString &value);
    QString GetServerName();
    void SetServerName(const QString &value);
};

class TCLinkedDCOMDatabase : public TCLinkedDispatchDatabase
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080026-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDispatchDatabase::TCLinkedDispatchDatabase;
    QString GetComputerName();
    void SetComputerName(const QString &value);
};

class TCLinkedOLEnterpriseDatabase : public TCLinkedDispatchDatabase
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60080028-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDispatchDatabase::TCLinkedDispatchDatabase;
    QString GetBrokerName();
    void SetBrokerName(const QString &value);
    QString GetComputerName();
    void SetComputerName(const QString &value);
};

class TCLinkedSocketDatabase : public TCLinkedDispatchDatabase
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008002A-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDispatchDatabase::TCLinkedDispatchDatabase;
    QString GetAddress();
    void SetAddress(const QString &value);
    QString GetHost();
    void SetHost(const QString &value);
    QString GetInterceptGuid();
    void SetInterceptGuid(const QString &value);
    int GetPort();
    void SetPort(int value);
};

class TCLinkedWebDatabase : public TCLinkedDispatchDatabase
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008002C-170B-11D7-A13A-0050BF5A903A}");
    using TCLinkedDispatchDatabase::TCLinkedDispatchDatabase;
    // The plain password.
    QString GetPassword();
    void SetPassword(const QString &value);
    QString GetProxy();
    void SetProxy(const QString &value);
    QString GetProxyByPass();
    void SetProxyByPass(const QString &value);
    QString GetURL();
    void SetURL(const QString &value);
    QString GetUserName();
    void SetUserName(const QString &value);
    QString GetAgent();
    void SetAgent(const QString &value);
};
