/*
 * Looks up and records substitutions, each tied to a dictionary by the numeric key under which its
 * table name is registered. Every search works in two steps: SQL narrows the rows by parameters,
 * then the code compares the returned texts itself. Storing first finds or creates the
 * dictionary's key, then checks for an existing row, and inserts only when there is none.
 */
#include "import/dictionaries/SinonimStore.h"

#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/dialects/SqlDialect.h"

namespace {

const QString sinonimTable = QStringLiteral("Синонимы");
const QString registryTable = QStringLiteral("Справочник_справочников");
const QString registryKey = QStringLiteral("Код_справочника");
const QString registryName = QStringLiteral("Имя_справочника");
const QString nameColumn = QStringLiteral("Наименование");
const QString sinonimColumn = QStringLiteral("Синоним");

QString Q(TADOConnection &connection, const QString &name)
{
    // Quoting depends on the back-end, so every table and column name in this code's SQL passes
    // through here, while values go in as parameters.
    return connection.Dialect().QuoteName(name);
}

std::optional<int> FindRegisteredKey(TADOConnection &connection, const QString &table)
{
    TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 = :tableName")
                     .arg(Q(connection, registryKey), Q(connection, registryName), Q(connection, registryTable)));
    query.ParamByName(QStringLiteral("tableName")).SetValue(table);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        // A case-insensitive collation may return "ABC" when "abc" was asked for. The loop passes
        // over such rows until one is equal character by character.
        if (query.Field(1).AsString() == table)
            return query.Field(0).AsInteger();
    }
    return std::nullopt;
}

int RegisteredKey(TADOConnection &connection, const QString &table)
{
    // The test is whether a key was found, not its value, so a key of 0 would count as registered.
    if (const std::optional<int> key = FindRegisteredKey(connection, table))
        return *key;
    // The new registry row holds just the table name; the database supplies the key that comes
    // back.
    return connection.InsertReturningKey(registryTable, registryKey, {registryName}, {table}).toInt();
}

bool SinonimExists(TADOConnection &connection, int dictionaryKey, const QString &sinonim)
{
    TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :dictionaryKey AND %1 = :sinonim")
                     .arg(Q(connection, sinonimColumn), Q(connection, sinonimTable), Q(connection, registryKey)));
    query.ParamByName(QStringLiteral("dictionaryKey")).SetValue(dictionaryKey);
    query.ParamByName(QStringLiteral("sinonim")).SetValue(sinonim);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        // Texts that differ only in case are different substitutions here, so one does not block
        // storing the other.
        if (query.Field(0).AsString() == sinonim)
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> FindStoredSinonim(TADOConnection &connection, const QString &table,
                                         const QString &sinonim)
{
    TADOQuery query;
    query.SetConnection(&connection);
    // The join leads from the table name to the substitution's row by the shared key column, %6.
    // The source text and table name are selected too, because the exact comparison below needs
    // them.
    query.SetSQL(QStringLiteral("SELECT S.%1, S.%2, D.%3 FROM %4 S JOIN %5 D ON S.%6 = D.%6 "
                                "WHERE D.%3 = :tableName AND S.%2 = :sinonim")
                     .arg(Q(connection, nameColumn), Q(connection, sinonimColumn), Q(connection, registryName),
                          Q(connection, sinonimTable), Q(connection, registryTable), Q(connection, registryKey)));
    query.ParamByName(QStringLiteral("tableName")).SetValue(table);
    query.ParamByName(QStringLiteral("sinonim")).SetValue(sinonim);
    query.Open();
    for (; !query.Eof(); query.Next()) {
        // Both texts must match exactly, since the collation may have loosened either condition.
        // The first such row wins.
        if (query.Field(1).AsString() == sinonim && query.Field(2).AsString() == table)
            return query.Field(0).AsString();
    }
    // No value means that nothing is stored; a row whose replacement is empty is still returned as
    // found.
    return std::nullopt;
}

void StoreSinonim(TADOConnection &connection, const QString &table, const QString &sinonim,
                  const QString &name)
{
    // Must come first: both the check and the insert need the key, and the row refers to the
    // dictionary by it.
    const int dictionaryKey = RegisteredKey(connection, table);
    // An existing substitution is kept, not updated: with "A" stored as "B", storing "A" as "C"
    // changes nothing.
    if (SinonimExists(connection, dictionaryKey, sinonim))
        return;
    TADOQuery insert;
    insert.SetConnection(&connection);
    insert.SetSQL(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (:name, :dictionaryKey, :sinonim)")
                      .arg(Q(connection, sinonimTable), Q(connection, nameColumn), Q(connection, registryKey),
                           Q(connection, sinonimColumn)));
    insert.ParamByName(QStringLiteral("name")).SetValue(name);
    insert.ParamByName(QStringLiteral("dictionaryKey")).SetValue(dictionaryKey);
    insert.ParamByName(QStringLiteral("sinonim")).SetValue(sinonim);
    insert.ExecSQL();
}
