/*
 * Answers requests to open, fetch the server or list providers with an EDatabaseError that names
 * the connection kind.
 */
#include "library/data/remote/RemoteConnections.h"

#include "platform/base/Format.h"
#include "platform/data/fields/Field.h"

TRemoteConnection::TRemoteConnection(const QString &kind, QObject *owner) : TCustomConnection(owner), kind(kind) {}

void TRemoteConnection::RaiseUnavailable() const
{
    throw EDatabaseError(Format(QStringLiteral("Соединение «%s» недоступно на этой платформе"), {kind}));
}

void TRemoteConnection::Open()
{
    RaiseUnavailable();
}

QObject *TRemoteConnection::AppServer()
{
    // No value is returned because RaiseUnavailable always throws.
    RaiseUnavailable();
}

QStringList TRemoteConnection::ProviderNames()
{
    RaiseUnavailable();
}
