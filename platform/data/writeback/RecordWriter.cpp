/*
 * Turns one changed record into an INSERT, UPDATE or DELETE with bound values, leaving quoting and
 * execution to a TRecordWriter. WriteRecordChange picks the operation by the kind of change and
 * calls Finish once it succeeds. Inserts and updates then select the row again and put the stored
 * values into NewRecord. Column definitions, the Changed bits and the record values share one
 * index, so they must keep the same order. The metadata must name at least one key column.
 */
#include "platform/data/writeback/RecordWriter.h"

#include "platform/data/dataset/DataSetBase.h"

namespace {

// The values stand in the order of the "?" markers in sql.
struct KeyCondition
{
    QString sql;
    QVector<QVariant> values;
};

// Gives -1 when no column has the name; case is ignored.
int ColumnIndex(const std::vector<TFieldDef> &columns, const QString &name)
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Builds the condition from the key values in the given record, so the caller chooses the old or
// the new key. Key columns ROAD and KM give WHERE "ROAD" = ? AND "KM" = ? with two values. With an
// empty KeyColumns the text would end in a bare WHERE.
KeyCondition KeyOf(TRecordWriter &writer, const TTableMetadata &metadata, const std::vector<TFieldDef> &columns,
                   const TDataRecord &record)
{
    KeyCondition condition;
    QStringList parts;
    for (const QString &key : metadata.KeyColumns) {
        parts << writer.QuoteName(key) + QStringLiteral(" = ?");
        condition.values << record.Values.value(ColumnIndex(columns, key));
    }
    condition.sql = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return condition;
}

QString TableSql(TRecordWriter &writer, const TSelectSource &table)
{
    return writer.QuoteName(writer.StoredName(table));
}

[[noreturn]] void RaiseRecordGone(const QString &table)
{
    throw EDatabaseError(QStringLiteral("Запись таблицы %1 не найдена: она удалена или изменена другим пользователем")
                             .arg(table));
}

// Reads the stored row again, so that values the database set (defaults, triggers) show.
void ReadBack(TRecordWriter &writer, const TSelectSource &table, const TTableMetadata &metadata,
              const std::vector<TFieldDef> &columns, TDataRecord &record)
{
    QStringList names;
    // Selecting the columns by name in definition order lets the result replace the record's
    // values by position.
    for (const TFieldDef &column : columns)
        names << writer.QuoteName(column.Name);
    const KeyCondition key = KeyOf(writer, metadata, columns, record);
    const FetchedResult stored =
        writer.Run(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                       TableSql(writer, table) + key.sql,
                   key.values, true);
    // Without exactly one row of the expected width, the record keeps the values it was posted
    // with.
    if (stored.Rows.size() == 1 && stored.Rows[0].size() == record.Values.size())
        record.Values = TRecordValues(stored.Rows[0].begin(), stored.Rows[0].end());
}

void Insert(TRecordWriter &writer, const TSelectSource &table, const TTableMetadata &metadata,
            const std::vector<TFieldDef> &columns, TRecordChange &change)
{
    QStringList names;
    QVector<QVariant> values;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QVariant &value = change.NewRecord->Values[int(i)];
        const QString &name = columns[i].Name;
        // A null is left out when the user did not set it or when the database can fill the
        // column. An empty generated ID is therefore omitted, while a plain column the user
        // cleared is sent as NULL. Values that are not null are sent whether or not their Changed
        // bit is set.
        if (value.isNull() && (!change.Changed.testBit(int(i)) || metadata.Generated.contains(name) ||
                               metadata.Defaulted.contains(name)))
            continue;
        names << columns[i].Name;
        values << value;
    }
    // Only the first key column is asked back; for a composite key the others must already be in
    // the record.
    const QString &keyColumn = metadata.KeyColumns.first();
    const QVariant key = writer.InsertReturningKey(writer.StoredName(table), keyColumn, names, values);
    const int keyIndex = ColumnIndex(columns, keyColumn);
    // Has to come before ReadBack, which finds the new row by this value.
    if (keyIndex >= 0 && !key.isNull())
        change.NewRecord->Values[keyIndex] = key;
    ReadBack(writer, table, metadata, columns, *change.NewRecord);
}

void Update(TRecordWriter &writer, const TSelectSource &table, const TTableMetadata &metadata,
            const std::vector<TFieldDef> &columns, TRecordChange &change)
{
    QStringList assignments;
    QVector<QVariant> values;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!change.Changed.testBit(int(i)))
            continue;
        assignments << writer.QuoteName(columns[i].Name) + QStringLiteral(" = ?");
        values << change.NewRecord->Values[int(i)];
    }
    // With nothing changed no statement is run, though WriteRecordChange still calls Finish.
    if (assignments.isEmpty())
        return;
    // The stored row still has its old key at this point. If the key itself was edited from 7 to
    // 8, the update looks for 7 and ReadBack then looks for 8 through NewRecord.
    const KeyCondition key = KeyOf(writer, metadata, columns, *change.OldRecord);
    // SET markers come before the WHERE markers, so the new values are bound first and the key
    // values last.
    const FetchedResult result = writer.Run(QStringLiteral("UPDATE ") + TableSql(writer, table) + QStringLiteral(" SET ") +
                                                assignments.join(QStringLiteral(", ")) + key.sql,
                                            values + key.values, false);
    if (result.RowsAffected == 0)
        RaiseRecordGone(table.Name);
    ReadBack(writer, table, metadata, columns, *change.NewRecord);
}

void Delete(TRecordWriter &writer, const TSelectSource &table, const TTableMetadata &metadata,
            const std::vector<TFieldDef> &columns, TRecordChange &change)
{
    const KeyCondition key = KeyOf(writer, metadata, columns, *change.OldRecord);
    const FetchedResult result = writer.Run(QStringLiteral("DELETE FROM ") + TableSql(writer, table) + key.sql, key.values, false);
    if (result.RowsAffected == 0)
        RaiseRecordGone(table.Name);
}

} // namespace

TRecordWriter::~TRecordWriter() = default;

void WriteRecordChange(TRecordWriter &writer, const TSelectSource &table, const TTableMetadata &metadata,
                       const std::vector<TFieldDef> &columns, TRecordChange &change)
{
    // Insert needs NewRecord, Delete needs OldRecord and Update needs both, as they are
    // dereferenced unchecked.
    switch (change.kind) {
    case TRecordChange::Insert:
        Insert(writer, table, metadata, columns, change);
        break;
    case TRecordChange::Update:
        Update(writer, table, metadata, columns, change);
        break;
    case TRecordChange::Delete:
        Delete(writer, table, metadata, columns, change);
        break;
    }
    // An exception above skips this, so a failed change is not finished here.
    writer.Finish();
}
