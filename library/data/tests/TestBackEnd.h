#pragma once

#include "library/data/databases/LinkedDatabase.h"
#include "library/data/items/LinkedDataset.h"

#include <QString>

class TADOConnection;

// A back-end that only the tests register: a linked database over TADOConnection (SQLite
// files) and a query definition with SQL text and full filter support.
class TTestDatabase : public TLinkedDatabase
{
public:
    static const TLinkedDatabaseClass &Class();
    explicit TTestDatabase(TDatabaseInterface &document, const TLinkedDatabaseClass &databaseClass = Class());

    TADOConnection &AdoConnection() const;
    QString ConnectionString() const;
    void SetConnectionString(const QString &text);

    bool GetConnected() const override;
    void SaveToPropertyStream(TPropertyStream &ps) override;
    void LoadFromPropertyStream(TPropertyStream &ps) override;
    void ReadOldFormat(TStream &stream) override;

protected:
    void SetConnectionConnected(bool value) override;
};

class TTestQuery : public TLinkedDataset
{
public:
    static const TLinkedItemClass &Class();
    TTestQuery(TLinkedDatabase &database, TLinkedDatabaseFolder *folder);
};

// A second back-end with the same query class, registered without it: pasting items into it
// is refused.
const TLinkedDatabaseClass &OtherTestDatabaseClass();

// Registers the layer's start-up and the test back-end once per process.
void EnsureTestLayer();
