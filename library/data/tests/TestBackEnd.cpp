/*
 * Implements a linked database and its query over the ADO classes and registers them with the data
 * layer. The class descriptors carry the factories: the layer creates a TTestDatabase or
 * TTestQuery through Create, and the query's DatasetClass builds a TADOQuery on the connection of
 * its database. The connection string is the one setting added to what the base class saves and
 * loads. Tests call EnsureTestLayer before they use any of this.
 */
#include "library/data/tests/TestBackEnd.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/data/documents/PropertyTexts.h"
#include "library/data/registry/DataLayerStartup.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADOQuery.h"

const TLinkedDatabaseClass &TTestDatabase::Class()
{
    // Built on the first call and kept for the whole run, so other descriptors can hold its
    // address and the order of static initialisation across files doesn't matter.
    static const TLinkedDatabaseClass databaseClass{
        .ClassName = QStringLiteral("TLinkedTestDatabase"),
        .Parent = &TLinkedDatabase::Class(),
        .ShortCaption = QStringLiteral("Тест"),
        .LongCaption = QStringLiteral("Тестовая база"),
        .QueryClass = &TTestQuery::Class(),
        .Create = [](TDatabaseInterface &document) -> TLinkedDatabase * { return new TTestDatabase(document); }};
    return databaseClass;
}

TTestDatabase::TTestDatabase(TDatabaseInterface &document, const TLinkedDatabaseClass &databaseClass)
    : TLinkedDatabase(document, databaseClass)
{
    auto connection = std::make_unique<TADOConnection>();
    connection->SetLoginPrompt(false);
    SetConnection(std::move(connection));
}

TADOConnection &TTestDatabase::AdoConnection() const
{
    // The cast holds because the constructor installs a TADOConnection; a connection of another
    // type must not be put in its place.
    return *static_cast<TADOConnection *>(Connection());
}

QString TTestDatabase::ConnectionString() const
{
    return AdoConnection().ConnectionString();
}

void TTestDatabase::SetConnectionString(const QString &text)
{
    // Disconnects first, so the new text isn't set on an open connection.
    Disconnect();
    AdoConnection().SetConnectionString(text);
}

bool TTestDatabase::GetConnected() const
{
    return AdoConnection().Connected();
}

void TTestDatabase::SetConnectionConnected(bool value)
{
    AdoConnection().SetConnected(value);
}

void TTestDatabase::SaveToPropertyStream(TPropertyStream &ps)
{
    TLinkedDatabase::SaveToPropertyStream(ps);
    WriteText(ps, QStringLiteral("ConnectionString"), ConnectionString());
}

void TTestDatabase::LoadFromPropertyStream(TPropertyStream &ps)
{
    // The base part is read first, as it is written first in SaveToPropertyStream.
    TLinkedDatabase::LoadFromPropertyStream(ps);
    SetConnectionString(ReadText(ps, QStringLiteral("ConnectionString")));
}

void TTestDatabase::ReadOldFormat(TStream &stream)
{
    // The calls follow the layout of the stream: version, base class part, then the connection
    // string as an ANSI string. Changing their order would read the wrong bytes.
    std::int32_t version = 0;
    ReadVersion(stream, version, 1, ClassType().ClassName);
    TLinkedDatabase::ReadOldFormat(stream);
    QString text;
    ReadAnsiString(stream, text);
    SetConnectionString(text);
}

const TLinkedItemClass &TTestQuery::Class()
{
    static const TLinkedItemClass itemClass{
        .ClassName = QStringLiteral("TLinkedTestQuery"),
        .Parent = &TLinkedDataset::Class(),
        .ImageIndex = 430,
        .TypeCaption = QStringLiteral("Набор данных"),
        .HasSQL = true,
        .FilterSupport = 2,
        .Create = [](TLinkedDatabase &database, TLinkedDatabaseFolder *folder) -> TLinkedDatabaseItem * {
            return new TTestQuery(database, folder);
        }};
    return itemClass;
}

TTestQuery::TTestQuery(TLinkedDatabase &database, TLinkedDatabaseFolder *folder)
    : TLinkedDataset(database, folder, Class())
{
    // Makes the live dataset for a definition. It casts the definition's database to
    // TTestDatabase, so the query may only be used in such a database; the SQL is taken as it
    // stands at the time of the call.
    DatasetClass = [](TLinkedDataset &definition, QObject *owner) -> TDataSet * {
        auto *query = new TADOQuery(owner);
        query->SetConnection(&static_cast<TTestDatabase &>(definition.Database()).AdoConnection());
        query->SetSQL(definition.SQL());
        return query;
    };
}

// Shares the C++ class TTestDatabase but has its own descriptor, which Create hands to the
// constructor; the layer thus sees a different kind of database with the same behaviour.
const TLinkedDatabaseClass &OtherTestDatabaseClass()
{
    static const TLinkedDatabaseClass databaseClass{
        .ClassName = QStringLiteral("TLinkedOtherDatabase"),
        .Parent = &TLinkedDatabase::Class(),
        .ShortCaption = QStringLiteral("Другая"),
        .Create = [](TDatabaseInterface &document) -> TLinkedDatabase * {
            return new TTestDatabase(document, OtherTestDatabaseClass());
        }};
    return databaseClass;
}

void EnsureTestLayer()
{
    // The initialiser of a static local runs once, so repeated calls register nothing twice. The
    // database class is registered before the dataset class that refers to it, and both before the
    // layer starts.
    static const bool done = [] {
        RegisterLinkedDatabaseClass(TTestDatabase::Class());
        RegisterLinkedDatasetClass(TTestDatabase::Class(), TTestQuery::Class());
        RegisterLinkedDatabaseClass(OtherTestDatabaseClass());
        InitializeDataLayer();
        return true;
    }();
    (void)done;
}
