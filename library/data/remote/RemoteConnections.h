#pragma once

#include "platform/data/dataset/CustomConnection.h"

#include <QString>
#include <QStringList>

// The settings of an application-server connection. This system has no application servers:
// the settings are kept, and connecting, asking for the providers or for the server's
// interface fails at once, without touching the network.
class TRemoteConnection : public TCustomConnection
{
public:
    // kind names the connection in the failure message.
    explicit TRemoteConnection(const QString &kind, QObject *owner = nullptr);

    const QString &Kind() const { return kind; }
    // Each raises EDatabaseError "Соединение «kind» недоступно на этой платформе".
    void Open();
    QObject *AppServer();
    QStringList ProviderNames();

private:
    [[noreturn]] void RaiseUnavailable() const;
    QString kind;
};

// A connection that names its server by registered name and class GUID.
class TDispatchConnection : public TRemoteConnection
{
public:
    using TRemoteConnection::TRemoteConnection;

    QString ServerName;
    QString ServerGuid;

    // The application servers registered on this computer: none on this system.
    QStringList GetServerList() const { return {}; }
};

class TDCOMConnection : public TDispatchConnection
{
public:
    TDCOMConnection() : TDispatchConnection(QStringLiteral("DCOM")) {}
    QString ComputerName;
};

class TOLEnterpriseConnection : public TDispatchConnection
{
public:
    TOLEnterpriseConnection() : TDispatchConnection(QStringLiteral("OLEnterprise")) {}
    QString ComputerName;
    QString BrokerName;
};

class TSocketConnection : public TDispatchConnection
{
public:
    TSocketConnection() : TDispatchConnection(QStringLiteral("Socket")) {}
    QString Host;
    QString Address;
    int Port = 0;
    QString InterceptGuid;
};

class TWebConnection : public TDispatchConnection
{
public:
    TWebConnection() : TDispatchConnection(QStringLiteral("Web")) {}
    QString URL;
    QString UserName;
    QString Password;
    QString Proxy;
    QString ProxyByPass;
    QString Agent;
};
