/*
 * Declares a database class that adds a computer name and a broker name, both kept in its
 * connection object, to the dispatch settings.
 */
#pragma once

#include "library/data/remote/LinkedRemoteDatabase.h"

class TOLEnterpriseConnection;

// An application server reached through an OLEnterprise broker.
class TLinkedOLEnterpriseDatabase : public TLinkedDispatchDatabase
{
public:
    static const TLinkedDatabaseClass &Class();

    explicit TLinkedOLEnterpriseDatabase(TDatabaseInterface &document);

    TOLEnterpriseConnection &GetOLEnterpriseConnection() const;
    QString GetComputerName() const;
    QString GetBrokerName() const;
    // Both setters disconnect and reconnect, even when the value is unchanged.
    void SetComputerName(const QString &value);
    void SetBrokerName(const QString &value);

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
};
