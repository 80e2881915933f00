#pragma once

#include "library/data/databases/LinkedDatabase.h"

class TRDSConnection;

// A linked database reached through a remote data service: computer, server and timeout.
// The settings are kept and stored; connecting always fails on this system.
class TLinkedRDSDatabase : public TLinkedDatabase
{
public:
    static const TLinkedDatabaseClass &Class();

    explicit TLinkedRDSDatabase(TDatabaseInterface &document);

    TRDSConnection &GetConnection() const;
    QString GetComputerName() const;
    QString GetServerName() const;
    int GetInternetTimeout() const;
    // Each setter disconnects, stores the value and connects again.
    void SetComputerName(const QString &value);
    void SetServerName(const QString &value);
    void SetInternetTimeout(int value);

    bool GetConnected() const override;
    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;

protected:
    void SetConnectionConnected(bool value) override;
};
