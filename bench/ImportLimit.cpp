/*
 * Loads all rows of one database into memory, empties the tables of the same names in a second one
 * and times only the inserts that fill them again. InsertLikeTheImport reads the source through
 * TableNames and ReadTable, and TitleOfRows then finds the title behind each row of the rd_
 * tables, so that rows can be grouped by title before the clock starts. PlainInserter writes the
 * remaining tables in one transaction and each group in its own. The groups hold pointers into the
 * loaded tables, which must therefore stay unchanged until the last insert.
 */
#include "bench/ImportLimit.h"

#include "platform/data/ado/ADOConnection.h"
#include "platform/data/dialects/SqlDialect.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <ctime>
#include <map>

namespace {

// The value at position i of a row belongs to Columns[i]; lookups by name and the generated insert
// both rest on this.
struct TableRows
{
    QString Table;
    QStringList Columns;
    std::vector<QVector<QVariant>> Rows;
};

// The order counts: rows are appended to a title's group table by table in this sequence, so a
// title's own row is inserted before its nodes, and objects before their properties. Tables not
// listed here are written in the first transaction.
const QStringList ownTables = {QStringLiteral("rd_title"),       QStringLiteral("rd_node"),
                               QStringLiteral("rd_object"),      QStringLiteral("rd_object_prop"),
                               QStringLiteral("rd_object_item"), QStringLiteral("rd_axis_point"),
                               QStringLiteral("rd_record"),      QStringLiteral("rd_record_prop")};

QStringList TableNames(TADOConnection &connection)
{
    // Only QPSQL gets the information_schema query; with any other driver the SQLite catalogue is
    // read.
    const bool postgres = connection.Database().driverName() == QStringLiteral("QPSQL");
    const QString sql = postgres ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = 'public'")
                                 : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'");
    QStringList names;
    for (const QVector<QVariant> &row : connection.Execute(sql, {}, true).Rows)
        names << row.front().toString();
    return names;
}

TableRows ReadTable(TADOConnection &connection, const QString &table)
{
    // There is no ORDER BY, so nothing may rely on the order of the rows; TitleOfRows sorts the
    // records itself.
    const FetchedResult result =
        connection.Execute(QStringLiteral("SELECT * FROM %1").arg(connection.Dialect().QuoteName(table)), {}, true);
    TableRows rows{table, {}, result.Rows};
    for (const FetchedResult::Column &column : result.Columns)
        rows.Columns << column.Name;
    return rows;
}

// Gives -1 for a column that is not there. Callers use the result as an index straight away, so
// the column must exist.
int ColumnIndex(const TableRows &rows, const char *column)
{
    return int(rows.Columns.indexOf(QLatin1String(column)));
}

// The title of every row of the system's own tables, found through the row's owner.
class TitleOfRows
{
public:
    explicit TitleOfRows(const std::map<QString, TableRows> &tables)
    {
        // The first column is taken as the row's key, here and for the records below.
        for (const QVector<QVariant> &row : tables.at(QStringLiteral("rd_object")).Rows)
            objectTitle[row[0].toInt()] = row[ColumnIndex(tables.at(QStringLiteral("rd_object")), "title_key")].toInt();
        // A record's owner is an object, or an event made before it.
        const TableRows &records = tables.at(QStringLiteral("rd_record"));
        std::vector<QVector<QVariant>> sorted = records.Rows;
        // Ascending keys make sure that an owning record has its title before the records it owns
        // ask for it. If object 2 has title 7 and owns record 5, and record 5 owns record 9, then
        // 5 gets 7 first and 9 copies it; in the reverse order 9 would get 0.
        std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a[0].toInt() < b[0].toInt(); });
        const int owner = ColumnIndex(records, "owner_key");
        for (const QVector<QVariant> &row : sorted) {
            const int key = row[owner].toInt();
            // An object with the owner's key wins over a record with the same key. An owner found
            // in neither map gives title 0.
            recordTitle[row[0].toInt()] = objectTitle.contains(key) ? objectTitle.value(key) : recordTitle.value(key);
        }
    }

    // Goes from the row to its title by the shortest link its table has: the row itself, a
    // title_key column, or a key looked up in one of the two maps. A key missing from the maps
    // gives 0, so such rows gather in one group under 0.
    int Of(const TableRows &table, const QVector<QVariant> &row) const
    {
        const QString &name = table.Table;
        if (name == QStringLiteral("rd_title"))
            return row[0].toInt();
        if (name == QStringLiteral("rd_object") || name == QStringLiteral("rd_node"))
            return row[ColumnIndex(table, "title_key")].toInt();
        if (name == QStringLiteral("rd_record"))
            return recordTitle.value(row[0].toInt());
        if (name == QStringLiteral("rd_record_prop"))
            return recordTitle.value(row[ColumnIndex(table, "record_key")].toInt());
        if (name == QStringLiteral("rd_axis_point"))
            return objectTitle.value(row[ColumnIndex(table, "segment_key")].toInt());
        // What is left of ownTables here is rd_object_prop and rd_object_item, which both point to
        // their object.
        return objectTitle.value(row[ColumnIndex(table, "object_key")].toInt());
    }

private:
    QHash<int, int> objectTitle;
    QHash<int, int> recordTitle;
};

// One prepared insert per table, kept for the whole run.
class PlainInserter
{
public:
    explicit PlainInserter(TADOConnection &connection) : connection(connection), database(connection.Database()) {}

    void Insert(const TableRows &table, const QVector<QVariant> &row)
    {
        // Values are bound by position, which works because Prepared lists the columns in the
        // order of the row's values.
        QSqlQuery &query = Prepared(table);
        for (int i = 0; i < row.size(); ++i)
            query.bindValue(i, row[i]);
        if (!query.exec())
            qFatal("the limit's insert failed: %s", qPrintable(query.lastError().text()));
    }

    void Begin()
    {
        if (!database.transaction())
            qFatal("no transaction: %s", qPrintable(database.lastError().text()));
    }

    void Commit()
    {
        if (!database.commit())
            qFatal("no commit: %s", qPrintable(database.lastError().text()));
    }

private:
    QSqlQuery &Prepared(const TableRows &table)
    {
        // The statement is built at the table's first row and found by table name from then on.
        auto found = statements.find(table.Table);
        if (found != statements.end())
            return found->second;
        QStringList names;
        QStringList markers;
        for (const QString &column : table.Columns) {
            names << connection.Dialect().QuoteName(column);
            markers << QStringLiteral("?");
        }
        // The query is put into the map first and prepared in place. Nodes of a std::map do not
        // move, so the returned reference stays valid when other tables add theirs. Two columns
        // give a text ending in VALUES (?,?).
        QSqlQuery &query = statements.emplace(table.Table, QSqlQuery(database)).first->second;
        if (!query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(connection.Dialect().QuoteName(table.Table), names.join(QLatin1Char(',')),
                                    markers.join(QLatin1Char(',')))))
            qFatal("the limit's insert does not prepare: %s", qPrintable(query.lastError().text()));
        return query;
    }

    TADOConnection &connection;
    QSqlDatabase database;
    std::map<QString, QSqlQuery> statements;
};

} // namespace

double ProcessorSeconds()
{
    timespec now{};
    // Counts the processor time of all threads of this process, so it can exceed the time on the
    // clock. The work of a database server in another process is not in it.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

TLimitTimes InsertLikeTheImport(const QString &importedString, const QString &freshString)
{
    // The inner block ends the source connection's life before the target is opened; from there on
    // the rows exist only in memory.
    std::map<QString, TableRows> tables;
    {
        TADOConnection imported;
        imported.SetConnectionString(importedString);
        for (const QString &table : TableNames(imported))
            tables.emplace(table, ReadTable(imported, table));
    }
    TADOConnection fresh;
    fresh.SetConnectionString(freshString);
    for (const auto &[name, rows] : tables)
        fresh.Execute(QStringLiteral("DELETE FROM %1").arg(fresh.Dialect().QuoteName(name)), {}, false);
    if (fresh.Database().driverName() == QStringLiteral("QSQLITE")) {
        fresh.Execute(QStringLiteral("PRAGMA journal_mode=WAL"), {}, true);
        fresh.Execute(QStringLiteral("PRAGMA synchronous=NORMAL"), {}, false);
    }
    const TitleOfRows titles(tables);
    // The rows of each title, in table order, keyed by the title.
    std::map<int, std::vector<std::pair<const TableRows *, const QVector<QVariant> *>>> byTitle;
    // tables.at throws when one of the listed tables was not in the source.
    for (const QString &name : ownTables)
        for (const QVector<QVariant> &row : tables.at(name).Rows)
            byTitle[titles.Of(tables.at(name), row)].emplace_back(&tables.at(name), &row);

    QElapsedTimer timer;
    timer.start();
    const double processor = ProcessorSeconds();
    // Created after the clock has started, so preparing the statements is part of the measured
    // time.
    PlainInserter inserter(fresh);
    inserter.Begin();
    for (const auto &[name, rows] : tables)
        if (!ownTables.contains(name))
            for (const QVector<QVariant> &row : rows.Rows)
                inserter.Insert(rows, row);
    inserter.Commit();
    // The map is ordered, so titles are written by ascending key.
    for (const auto &[title, rows] : byTitle) {
        inserter.Begin();
        for (const auto &[table, row] : rows)
            inserter.Insert(*table, *row);
        inserter.Commit();
    }
    return {timer.nsecsElapsed() / 1e9, ProcessorSeconds() - processor};
}
