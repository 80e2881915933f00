#pragma once

#include "library/data/remote/LinkedRemoteDatabase.h"

class TWebConnection;

// An application server reached over HTTP: address, credentials, proxy and agent. The
// password is stored encrypted for the current user.
class TLinkedWebDatabase : public TLinkedDispatchDatabase
{
public:
    static const TLinkedDatabaseClass &Class();

    explicit TLinkedWebDatabase(TDatabaseInterface &document);

    TWebConnection &GetWebConnection() const;
    QString GetURL() const;
    QString GetUserName() const;
    QString GetPassword() const;
    QString GetProxy() const;
    QString GetProxyByPass() const;
    QString GetAgent() const;
    void SetURL(const QString &value);
    void SetUserName(const QString &value);
    void SetPassword(const QString &value);
    void SetProxy(const QString &value);
    void SetProxyByPass(const QString &value);
    void SetAgent(const QString &value);

    // The password row shows one "*" per character and takes a new password when edited.
    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
};
