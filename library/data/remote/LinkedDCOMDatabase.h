/*
 * Declares a database class that adds a computer name, kept in its connection object, to the
 * dispatch settings.
 */
#pragma once

#include "library/data/remote/LinkedRemoteDatabase.h"

// A forward declaration is enough for the reference returned below; using its fields needs
// RemoteConnections.h.
class TDCOMConnection;

// An application server reached over DCOM on a named computer.
class TLinkedDCOMDatabase : public TLinkedDispatchDatabase
{
public:
    static const TLinkedDatabaseClass &Class();

    explicit TLinkedDCOMDatabase(TDatabaseInterface &document);

    TDCOMConnection &GetDCOMConnection() const;
    QString GetComputerName() const;
    void SetComputerName(const QString &value);

    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;
};
