#pragma once

#include "library/data/databases/LinkedDatabase.h"

class TDatabase;

// A linked database reached through a BDE database of its own: alias, driver, local
// directory and parameter lines. Logging in asks the document's holder, then the login
// dialog; the user name stays in the parameters, the password serves one connect only.
class TLinkedBDEDatabase : public TLinkedDatabase
{
public:
    static const TLinkedDatabaseClass &Class();

    explicit TLinkedBDEDatabase(TDatabaseInterface &document);

    TDatabase &GetDatabase() const;
    QString GetAliasName() const;
    QString GetDriverName() const;
    QString GetDirectory() const;
    const QStringList &GetParams() const;
    QString GetParamsText() const;
    // Each setter that changes the connection reconnects a database that was connected.
    void SetAliasName(const QString &value);
    void SetDriverName(const QString &value);
    void SetDirectory(const QString &value);
    void SetParams(const QStringList &lines);
    void SetParamsText(const QString &text);

    // The catalog's tables (opening the database, which may ask for a login); empty on any
    // error.
    void GetTableNames(bool systemTables, QStringList &list);
    // Connects first (raising when it cannot); the procedures, none when reading fails.
    void GetProcedureNames(bool systemProcedures, QStringList &list);
    // Offers the tables, system tables, procedures and system procedures and makes a
    // definition of each chosen name.
    bool SelectItems(TLinkedDatabaseFolder &folder) override;

    bool GetConnected() const override;
    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;

protected:
    void SetConnectionConnected(bool value) override;
    void AdjustErrorMessage(QString &message) override;

private:
    void DatabaseLogin(QStringList &loginParams);
    // Runs change with the database disconnected, connecting again when it was connected.
    template <typename Change> void WithReconnect(Change change);
};
