/*
 * Resolves a source value to a dictionary key in steps, each tried when the one before gives none.
 * GetDictionaryKey looks for the exact name through the key cache and the database, then for a
 * substitution through FindSinonimIn, and at last inserts a row. One TDictionaryTable serves all
 * the steps, so the filter is translated once and every search uses the same text.
 * TTargetDictionaryLookup offers this behind the lookup interface and picks the connection.
 */
#include "import/dictionaries/DictionaryResolution.h"

#include "import/dictionaries/DictionaryFilter.h"
#include "import/dictionaries/DictionaryKeyCache.h"
#include "import/wizard/ImportDBModule.h"
#include "import/dictionaries/SelectSinonim.h"
#include "import/dictionaries/SinonimStore.h"
#include "platform/data/ado/ADOConnection.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/dialects/SqlDialect.h"

#include <optional>

namespace {

// One dictionary table with the caller's filter, as the statements on it need it.
class TDictionaryTable
{
public:
    // filterSql is initialised through Dialect(), which reads the connection member, so connection
    // must stay declared before filterSql. An empty filter saves reading the table's columns.
    TDictionaryTable(TADOConnection &connection, const QString &table, const QString &keyField,
                     const QString &nameField, const QString &filter)
        : connection(connection), table(table), keyField(keyField), nameField(nameField),
          filterSql(filter.isEmpty() ? QString() : DictionaryFilterSql(filter, connection.TableColumns(table), Dialect()))
    {
    }

    // The key of the first row named exactly so within the filter.
    std::optional<int> FindKey(const QString &name)
    {
        // The key names everything that can change the result, so equal names in other tables,
        // filters or connections stay apart. The separator keeps neighbouring parts from running
        // together: "ab", "c" and "a", "bc" would otherwise give the same text.
        const QString lookup = QStringList{connection.ConnectionName(), connection.ConnectionString(), table, keyField,
                                           nameField, filterSql, name}
                                   .join(QChar(0x1f));
        if (const std::optional<int> kept = TDictionaryKeyCache::Find(lookup))
            return kept;
        const std::optional<int> key = ReadKey(name);
        // A miss is not remembered, since a row with this name may be added later in the run.
        if (key)
            TDictionaryKeyCache::Remember(lookup, *key);
        return key;
    }

private:
    std::optional<int> ReadKey(const QString &name)
    {
        TADOQuery query;
        query.SetConnection(&connection);
        // The filter brings its own " AND", so it follows the name condition directly, and an
        // empty one adds nothing. The four-argument arg() fills all places in one pass, so a
        // percent sign in a name is not taken for a placeholder.
        query.SetSQL(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 = :name%4")
                         .arg(Q(keyField), Q(nameField), Q(table), filterSql));
        query.ParamByName(QStringLiteral("name")).SetValue(name);
        query.Open();
        for (; !query.Eof(); query.Next()) {
            // The database may compare more loosely than QString does, for instance ignoring case
            // under some collations. The rows are therefore compared again here, and the loop goes
            // on past a row that differs, as "знак" does from "Знак".
            if (query.Field(1).AsString() == name)
                return query.Field(0).AsInteger();
        }
        return std::nullopt;
    }

public:
    // The names within the filter, for the operator to choose from.
    void OpenNames(TADOQuery &query)
    {
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(Q(nameField), Q(table));
        // Here the filter is the first condition, so its leading "AND" has to go.
        if (!filterSql.isEmpty())
            sql += QStringLiteral(" WHERE ") + FilterAsCondition(filterSql);
        query.SetConnection(&connection);
        query.SetSQL(sql);
        query.Open();
    }

    int Insert(const QString &name, const TInsertFieldsCallback &insertCallback,
               const std::shared_ptr<IRoadObject> &object, const QString &sourceFilter)
    {
        // Columns and values are parallel lists that begin with the name; the callback must keep
        // them equal in length and order. The filter is not applied to the new row, so a column
        // that it tests has to come from the callback or the table's default for later look-ups to
        // find the row.
        QStringList columns{nameField};
        QVector<QVariant> values{name};
        if (insertCallback)
            insertCallback(columns, values, name, object, sourceFilter);
        // The new key is not put in the cache here; the next FindKey for the name reads the row
        // and remembers it.
        return connection.InsertReturningKey(table, keyField, columns, values).toInt();
    }

private:
    const SqlDialect &Dialect() { return connection.Dialect(); }
    QString Q(const QString &name) { return Dialect().QuoteName(name); }

    TADOConnection &connection;
    const QString table;
    const QString keyField;
    const QString nameField;
    const QString filterSql;
};

const QString unknownValue = QStringLiteral("неизвестно");

// The name the operator chose for the value, stored as a substitution when asked; empty when
// the operator chose none.
QString ChooseName(TADOConnection &connection, TDictionaryTable &dictionary, const QString &value,
                   const QString &table, const QString &sinonim, const QString &captionSuffix)
{
    TADOQuery names;
    dictionary.OpenNames(names);
    bool cancelled = false;
    bool remember = false;
    QString chosen;
    if (!SelectSinonim(value, table, names, captionSuffix, cancelled, remember, chosen))
        return QString();
    // Stored under the same text that FindStoredSinonim searches for, so the next look-up of this
    // value and filter needs no dialog.
    if (remember)
        StoreSinonim(connection, table, sinonim, chosen);
    return chosen;
}

// There are three outcomes: true with a key when the name is in the dictionary; false with
// chosenName set when the name has no row; false with an empty chosenName when there is no
// substitution.
bool FindSinonimIn(TADOConnection &connection, TDictionaryTable &dictionary, const QString &value,
                   const QString &table, int &key, const QString &filter, const QString &captionSuffix,
                   QString &chosenName)
{
    // The filter is part of the stored text exactly as the caller wrote it: stored
    // substitutions of earlier runs are found by it.
    const QString sinonim = value + filter;
    const std::optional<QString> stored = FindStoredSinonim(connection, table, sinonim);
    chosenName = stored ? *stored : ChooseName(connection, dictionary, value, table, sinonim, captionSuffix);
    // Set before the early return, so the caller gets 0 rather than an old value whenever the
    // result is false.
    key = 0;
    if (chosenName.isEmpty())
        return false;
    const std::optional<int> found = dictionary.FindKey(chosenName);
    key = found.value_or(0);
    return found.has_value();
}

} // namespace

bool FindSinonim(TADOConnection &connection, const QString &value, const QString &table,
                 const QString &keyField, const QString &nameField, int &key, const QString &filter,
                 const QString &captionSuffix, QString &chosenName)
{
    // Unlike GetDictionaryKey, this neither tries the value itself as an exact name first nor
    // inserts a row.
    TDictionaryTable dictionary(connection, table, keyField, nameField, filter);
    return FindSinonimIn(connection, dictionary, value, table, key, filter, captionSuffix, chosenName);
}

int GetDictionaryKey(TADOConnection &connection, const QString &value, const QString &table,
                     const QString &keyField, const QString &nameField,
                     const TInsertFieldsCallback &insertCallback, const QString &filter,
                     const std::shared_ptr<IRoadObject> &object, const QString &sourceFilter,
                     const QString &captionSuffix)
{
    // The replacement is used in every later step, so empty values share one row within a filter,
    // and the dialog shows this word too.
    const QString name = value.isEmpty() ? unknownValue : value;
    TDictionaryTable dictionary(connection, table, keyField, nameField, filter);
    if (const std::optional<int> key = dictionary.FindKey(name))
        return *key;
    int key = 0;
    QString chosenName;
    if (FindSinonimIn(connection, dictionary, name, table, key, filter, captionSuffix, chosenName))
        return key;
    // A substitution that names a value missing from the dictionary adds that value: the
    // stored substitution then finds it next time.
    return dictionary.Insert(chosenName.isEmpty() ? name : chosenName, insertCallback, object, sourceFilter);
}

int TTargetDictionaryLookup::LookupDictionaryKey(const QString &value, const QString &table,
                                                 const QString &keyField, const QString &nameField,
                                                 const TInsertFieldsCallback &insertCallback,
                                                 const QString &filter,
                                                 const std::shared_ptr<IRoadObject> &object,
                                                 const QString &sourceFilter,
                                                 const QString &captionSuffix)
{
    return GetDictionaryKey(Connection(), value, table, keyField, nameField, insertCallback, filter,
                            object, sourceFilter, captionSuffix);
}

TADOConnection &TTargetDictionaryLookup::Connection() const
{
    // A connection given to the constructor wins. Otherwise the module is looked up on each call,
    // so the lookup object may be created before the module, but the module must exist by the
    // first look-up.
    if (connection)
        return *connection;
    if (!ImportDBModule())
        throw EDatabaseError(QStringLiteral("Модуль данных импорта не создан"));
    return ImportDBModule()->ADOConnectionDest;
}
