#pragma once

#include "library/data/databases/LinkedDatabase.h"

class QObject;
class TDispatchConnection;
class TRemoteConnection;

// Any database reached through an application-server connection. Never created by itself.
class TLinkedRemoteDatabase : public TLinkedDatabase
{
public:
    static const TLinkedDatabaseClass &Class();

    TLinkedRemoteDatabase(TDatabaseInterface &document, const TLinkedDatabaseClass &databaseClass);

    TRemoteConnection &GetConnection() const;
    // The application server's interface; the connection connects first (and fails here).
    QObject *GetAppServer();

    bool GetConnected() const override;

protected:
    void SetConnectionConnected(bool value) override;
};

// A remote database whose server is named by registered name and class GUID.
class TLinkedDispatchDatabase : public TLinkedRemoteDatabase
{
public:
    static const TLinkedDatabaseClass &Class();

    using TLinkedRemoteDatabase::TLinkedRemoteDatabase;

    TDispatchConnection &GetDispatchConnection() const;
    QString GetServerName() const;
    QString GetServerGuid() const;
    // These two neither disconnect nor reconnect.
    void SetServerName(const QString &value);
    void SetServerGuid(const QString &value);
    // The sorted names of the application servers registered on this computer, under the
    // hourglass cursor.
    void FillServerNames(QStringList &list);

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;

protected:
    // Disconnects, applies change to the connection and connects again, even when nothing
    // changes: the concrete kinds' setters all go this way.
    template <typename Change> void ChangeAndReconnect(Change change)
    {
        Disconnect();
        change();
        Reconnect();
    }
};
