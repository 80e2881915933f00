#pragma once

#include "library/data/databases/LinkedDatabase.h"

class TADOConnection;

// A linked database reached through an ADO connection configured by one connection string.
// Its page shows the string, a button to edit it and one row per part of it.
class TLinkedADODatabase : public TLinkedDatabase
{
public:
    static const TLinkedDatabaseClass &Class();

    explicit TLinkedADODatabase(TDatabaseInterface &document);

    TADOConnection &GetConnection() const;
    QString GetConnectionString() const;
    // Disconnects, stores the text and connects again, also when it was not connected.
    void SetConnectionString(const QString &text);
    // The "Изменить..." button: the edited string, or the same one when cancelled, is set.
    void EditConnectionString();

    // Offers the connection's tables in the item-selection dialog and makes a table
    // definition in folder for each chosen name.
    bool SelectItems(TLinkedDatabaseFolder &folder) override;
    bool GetConnected() const override;
    void FillProperties(TProperties &properties) override;
    void PropertyChanged(TProperty &property) override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;

protected:
    void SetConnectionConnected(bool value) override;
};
