/*
 * Describes Firebird tables from the system tables and builds the SQL that writes their records.
 * It holds no connection: each statement goes through the run function given at construction, and
 * Finish calls the finish function. ReadTable and InsertReturningKey expect rows back, so they
 * pass true as the last argument of run. Names are quoted in the generated SQL, which makes their
 * case count, so a table name has to go through StoredName first.
 */
#include "platform/data/writeback/FirebirdRecordWriter.h"

namespace {

using Runner = std::function<FetchedResult(const QString &, const QVector<QVariant> &, bool)>;

// A null identity type becomes -1, so any value from 0 up marks an identity column. A default
// counts whether it stands on the column itself or on its domain.
const QString columnsSql = QStringLiteral(
    "select trim(f.RDB$FIELD_NAME), coalesce(f.RDB$NULL_FLAG, 0), coalesce(f.RDB$IDENTITY_TYPE, -1), "
    "iif(f.RDB$DEFAULT_SOURCE is null and d.RDB$DEFAULT_SOURCE is null, 0, 1) "
    "from RDB$RELATION_FIELDS f join RDB$FIELDS d on d.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE "
    "where f.RDB$RELATION_NAME = ? order by f.RDB$FIELD_POSITION");

// Segment order matters: the first key column listed is the one whose value an insert asks back.
const QString keySql = QStringLiteral(
    "select trim(s.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS c "
    "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
    "where c.RDB$RELATION_NAME = ? and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' order by s.RDB$FIELD_POSITION");

class FirebirdRecordWriter : public TRecordWriter
{
public:
    FirebirdRecordWriter(Runner run, std::function<void()> finish) : run(std::move(run)), finish(std::move(finish)) {}

    QString QuoteName(const QString &name) const override
    {
        // Doubling inner quotes keeps the name one identifier: my"road becomes "my""road".
        return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    }

    QString StoredName(const TSelectSource &table) const override
    {
        // Firebird folds unquoted names to upper case, so Roads is looked up as ROADS, while a
        // quoted name keeps its case.
        return table.Quoted ? table.Name : table.Name.toUpper();
    }

    TTableMetadata ReadTable(const TSelectSource &table) override
    {
        TTableMetadata metadata;
        const QString name = StoredName(table);
        for (const QVector<QVariant> &row : run(columnsSql, {name}, true).Rows) {
            metadata.Found = true;
            const QString column = row[0].toString();
            if (row[1].toInt() != 0)
                metadata.Required << column;
            // Generated wins over Defaulted, so a column lands in at most one of them; Required is
            // independent. A row of ID, 1, 0, 0 makes ID both required and generated.
            if (row[2].toInt() >= 0)
                metadata.Generated << column;
            else if (row[3].toInt() != 0)
                metadata.Defaulted << column;
        }
        for (const QVector<QVariant> &row : run(keySql, {name}, true).Rows)
            metadata.KeyColumns << row[0].toString();
        return metadata;
    }

    FetchedResult Run(const QString &sql, const QVector<QVariant> &values, bool wantRows) override
    {
        return run(sql, values, wantRows);
    }

    QVariant InsertReturningKey(const QString &table, const QString &keyColumn, const QStringList &columns,
                                const QVector<QVariant> &values) override
    {
        QStringList names;
        QStringList markers;
        for (const QString &column : columns) {
            names << QuoteName(column);
            markers << QStringLiteral("?");
        }
        // Table ROADS with columns NAME and KM and key ID gives INSERT INTO "ROADS" ("NAME", "KM")
        // VALUES (?, ?) RETURNING "ID". The one arg() call fills all places in a single pass, so a
        // name containing %1 is not expanded again.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                .arg(QuoteName(table), names.join(QLatin1String(", ")),
                                     markers.join(QLatin1String(", ")), QuoteName(keyColumn));
        const FetchedResult result = run(sql, values, true);
        // Checked before front(), which is undefined on an empty container.
        if (result.Rows.empty() || result.Rows.front().isEmpty())
            throw EDatabaseError(QStringLiteral("Добавление строки в таблицу \"%1\" не вернуло её ключ").arg(table));
        return result.Rows.front().front();
    }

    void Finish() override { finish(); }

private:
    Runner run;
    std::function<void()> finish;
};

} // namespace

std::unique_ptr<TRecordWriter> MakeFirebirdRecordWriter(Runner run, std::function<void()> finish)
{
    return std::make_unique<FirebirdRecordWriter>(std::move(run), std::move(finish));
}
