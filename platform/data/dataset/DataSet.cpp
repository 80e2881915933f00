/*
 * Turns SQL with ":Name" parameters into statements with "?" markers and runs them as queries.
 * Setting the text parses it, rebuilds the parameter list and drops what was known of the source
 * table. Opening reads that table's description first, then binds one value per marker, opens the
 * cursor and attaches the query to its connection until the cursor closes. The description decides
 * whether the query is updatable, which CanModify and ApplyRecordChange depend on.
 */
#include "platform/data/dataset/DataSet.h"

#include "platform/data/dataset/CustomConnection.h"

namespace {

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Skips a quoted text or a comment starting at position; gives the position after it, or the
// position itself when nothing is skipped there.
qsizetype SkipQuotedOrComment(const QString &sql, qsizetype position)
{
    const QChar c = sql[position];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype end = position + 1;
        while (end < sql.size()) {
            if (sql[end] == c) {
                // A doubled quote is part of the text: 'it''s' is skipped as one piece. Without a
                // closing quote the rest of the statement is skipped.
                if (end + 1 < sql.size() && sql[end + 1] == c) {
                    end += 2;
                    continue;
                }
                return end + 1;
            }
            ++end;
        }
        return sql.size();
    }
    if (sql.mid(position, 2) == QLatin1String("--")) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), position);
        return end < 0 ? sql.size() : end;
    }
    if (sql.mid(position, 2) == QLatin1String("/*")) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), position + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return position;
}

} // namespace

// "A = :Id or B = ':x' or C = :Id" becomes "A = ? or B = ':x' or C = ?" with the markers Id, Id: a
// repeated name is listed each time it occurs.
PositionalStatement ToPositionalStatement(const QString &sql)
{
    PositionalStatement statement;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype skipped = SkipQuotedOrComment(sql, i);
        if (skipped != i) {
            statement.Sql += sql.mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        // Both colons are taken together; otherwise the second one in "A::int" would start a
        // parameter named int.
        if (c == QLatin1Char(':') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char(':')) {
            statement.Sql += QLatin1String("::");
            i += 2;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < sql.size() && IsNameChar(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < sql.size() && IsNameChar(sql[end]))
                ++end;
            statement.Markers << sql.mid(i + 1, end - i - 1);
            statement.Sql += QLatin1Char('?');
            i = end;
            continue;
        }
        statement.Sql += c;
        ++i;
    }
    return statement;
}

// Names differing only in case share one parameter, spelled as it first occurs. A parameter whose
// name was already in the list keeps its value, type, direction and size, so changing the text
// does not lose them.
void TParams::Rebuild(const QStringList &names)
{
    std::vector<TParam> rebuilt;
    for (const QString &name : names) {
        const bool seen = std::any_of(rebuilt.begin(), rebuilt.end(), [&](const TParam &p) {
            return p.Name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (seen)
            continue;
        TParam param(name);
        if (const TParam *old = FindParam(name)) {
            param.SetValue(old->Value());
            param.SetDataType(old->DataType());
            param.SetParamType(old->ParamType());
            param.SetSize(old->Size());
        }
        rebuilt.push_back(param);
    }
    items = std::move(rebuilt);
}

// Adds without looking for the same name, and FindParam gives the first match. The reference holds
// only until the list grows or is rebuilt.
TParam &TParams::AddParam(const QString &name)
{
    return items.emplace_back(name);
}

TParam *TParams::FindParam(const QString &name)
{
    for (TParam &param : items)
        if (param.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &param;
    return nullptr;
}

TParam &TParams::ParamByName(const QString &name)
{
    if (TParam *param = FindParam(name))
        return *param;
    throw EDatabaseError(QStringLiteral("Параметр '%1' не найден").arg(name));
}

TCustomQuery::TCustomQuery(QObject *owner) : TDataSet(owner)
{
}

TCustomQuery::~TCustomQuery()
{
    // Closed here, while CloseCursor still resolves to this class; from the base destructor its
    // override would no longer be reached.
    Close();
}

void TCustomQuery::SetSQL(const QString &text)
{
    Close();
    SetStatementText(text);
}

void TCustomQuery::SetStatementText(const QString &text)
{
    sql = text;
    positional = ToPositionalStatement(text);
    params.Rebuild(positional.Markers);
    source.reset();
    metadata.reset();
}

// Follows the markers, not the parameter list, so a name used twice gives its value twice and the
// values line up with the "?" marks. A marker without a parameter throws.
QVector<QVariant> TCustomQuery::BoundValues(const PositionalStatement &statement)
{
    QVector<QVariant> values;
    for (const QString &name : statement.Markers)
        values << params.ParamByName(name).Value();
    return values;
}

void TCustomQuery::Open()
{
    Close();
    TDataSet::Open();
}

qint64 TCustomQuery::ExecSQL()
{
    Close();
    return Execute(positional, BoundValues(positional), false).RowsAffected;
}

std::unique_ptr<TRecordCursor> TCustomQuery::OpenStatementCursor(const PositionalStatement &statement,
                                                                 const QVector<QVariant> &values)
{
    return std::make_unique<TFetchedResultCursor>(Execute(statement, values, true));
}

std::unique_ptr<TRecordCursor> TCustomQuery::OpenCursor()
{
    ReadSourceTable();
    std::unique_ptr<TRecordCursor> cursor = OpenStatementCursor(positional, BoundValues(positional));
    // Attached only once the cursor is open, so a failing statement leaves nothing on the
    // connection's list. The connection is remembered so that CloseCursor detaches from this same
    // one.
    attachedTo = CursorConnection();
    if (attachedTo)
        attachedTo->AttachDataSet(this);
    return cursor;
}

void TCustomQuery::CloseCursor()
{
    if (attachedTo)
        attachedTo->DetachDataSet(this);
    attachedTo = nullptr;
}

TRecordWriter *TCustomQuery::Writer()
{
    if (!writer)
        writer = MakeRecordWriter();
    return writer.get();
}

// A plain select of one table gets the table's description, read once per connection: its key decides whether the
// records can be written back, its required and generated columns what Post checks.
// It is read before the query's own cursor opens, so that reading it leaves that cursor alone.
void TCustomQuery::ReadSourceTable()
{
    if (!source)
        source = PlainSelectSource(sql);
    // Writer() makes the writer on first use, so writer is set past this test. A description
    // already read is reused when the query reopens.
    if (!source || metadata || !Writer())
        return;
    TCustomConnection *connection = CursorConnection();
    const QString table = writer->StoredName(*source);
    if (const TTableMetadata *kept = connection ? connection->KeptTableMetadata(table) : nullptr) {
        metadata = *kept;
        return;
    }
    metadata = writer->ReadTable(*source);
    // A table not found yet may be made later on the same connection.
    if (connection && metadata->Found)
        connection->KeepTableMetadata(table, *metadata);
}

void TCustomQuery::DescribeFieldDefs(std::vector<TFieldDef> &defs)
{
    updatable = false;
    if (!metadata || !metadata->Found || metadata->KeyColumns.isEmpty())
        return;
    bool keysSelected = true;
    // Every key column must be among the fields, with the name matching exactly: for a key of A
    // and B, selecting only A leaves the query read-only.
    for (const QString &key : metadata->KeyColumns)
        keysSelected &= std::any_of(defs.begin(), defs.end(), [&](const TFieldDef &d) { return d.Name == key; });
    updatable = keysSelected;
    for (TFieldDef &def : defs) {
        def.Generated = metadata->Generated.contains(def.Name);
        def.Defaulted = metadata->Defaulted.contains(def.Name);
        // A generated column is not marked required even when the table requires it.
        if (metadata->Required.contains(def.Name) && !def.Generated)
            def.Attributes |= faRequired;
    }
}

bool TCustomQuery::CanModify() const
{
    // updatable keeps its value after the query closes, hence the check of Active.
    return Active() && updatable;
}

void TCustomQuery::ApplyRecordChange(TRecordChange &change)
{
    if (!updatable || !writer)
        throw EDatabaseError(QStringLiteral("Невозможно изменить набор данных, доступный только для чтения"));
    WriteRecordChange(*writer, *source, *metadata, FieldDefs().Items(), change);
}
