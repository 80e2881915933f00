#pragma once

#include "library/data/remote/LinkedRemoteDatabase.h"

class TSocketConnection;

// An application server reached over a TCP socket: host, address, port and interceptor.
class TLinkedSocketDatabase : public TLinkedDispatchDatabase
{
public:
    static const TLinkedDatabaseClass &Class();

    explicit TLinkedSocketDatabase(TDatabaseInterface &document);

    TSocketConnection &GetSocketConnection() const;
    QString GetHost() const;
    QString GetAddress() const;
    int GetPort() const;
    QString GetInterceptGuid() const;
    void SetHost(const QString &value);
    void SetAddress(const QString &value);
    void SetPort(int value);
    void SetInterceptGuid(const QString &value);

    void FillProperties(TProperties &properties) override;
    // The port row takes only 0 to 65535; another value leaves the port as it was.
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
};
