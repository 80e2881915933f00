/*
 * Rewrites SQL with ":Name" parameters into SQL with "?" marks and runs it as a query that keeps
 * its result in memory. SetSQL finds the parameters, the caller gives them values, and Open or
 * ExecSQL passes one value for each mark. Open takes over all rows at once; First, Next, Prior and
 * Last then move current and load that record into the fields. While moving forward, eof comes
 * only with a Next that finds no further row, so a loop until eof sees the last record too.
 */
#include "platform/data/DataSet.h"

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
                // A doubled quote belongs to the text: in 'it''s :x' the text goes on after it,
                // and :x is no parameter.
                if (end + 1 < sql.size() && sql[end + 1] == c) {
                    end += 2;
                    continue;
                }
                return end + 1;
            }
            ++end;
        }
        // A quote that is never closed takes in the rest of the statement.
        return sql.size();
    }
    if (sql.mid(position, 2) == QLatin1String("--")) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), position);
        // The line break itself is not skipped; the caller copies it as a plain character, so the
        // comment still ends there.
        return end < 0 ? sql.size() : end;
    }
    if (sql.mid(position, 2) == QLatin1String("/*")) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), position + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return position;
}

} // namespace

// Markers gets one name for each "?", in order and with repeats: "a = :Id or b = :Id" gives "a = ?
// or b = ?" with Id twice. Quoted texts and comments are copied whole, so a colon inside them
// starts no parameter.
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
        // "::" is PostgreSQL's cast, and both colons are taken together. One at a time, the second
        // would start a parameter, and x::int would become x:? instead.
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

// Makes one parameter for each name, compared without case: Id, ID and Name give Id and Name. A
// name that was there before keeps its value, so a changed text does not lose what the caller has
// set.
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
        // FindParam searches the old items, which is why they are replaced only after the loop.
        if (const TParam *old = FindParam(name))
            param.SetValue(old->Value());
        rebuilt.push_back(param);
    }
    items = std::move(rebuilt);
}

// The pointer leads into items, so it must not be used after a Rebuild.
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

TCustomQuery::TCustomQuery(QObject *owner) : QObject(owner)
{
}

TCustomQuery::~TCustomQuery() = default;

void TCustomQuery::SetSQL(const QString &text)
{
    Close();
    sql = text;
    params.Rebuild(ToPositionalStatement(text).Markers);
}

// A name used twice gives its value twice, since the marks are filled by position.
QVector<QVariant> TCustomQuery::BoundValues(const PositionalStatement &statement)
{
    QVector<QVariant> values;
    for (const QString &name : statement.Markers)
        values << params.ParamByName(name).Value();
    return values;
}

void TCustomQuery::Open()
{
    // The old fields have to go first, as the new ones are appended below. If Execute throws, the
    // query stays closed.
    Close();
    const PositionalStatement statement = ToPositionalStatement(sql);
    FetchedResult result = Execute(statement, BoundValues(statement), true);
    for (const FetchedResult::Column &column : result.Columns)
        fields.push_back(std::make_unique<TField>(column.Name, column.Type, column.Size));
    rows = std::move(result.Rows);
    // First checks that the query is active, so this has to be set before the call.
    active = true;
    First();
}

void TCustomQuery::Close()
{
    active = false;
    fields.clear();
    rows.clear();
    current = -1;
    // With both flags set, a loop until eof or bof ends at once on a closed query.
    eof = bof = true;
}

qint64 TCustomQuery::ExecSQL()
{
    Close();
    const PositionalStatement statement = ToPositionalStatement(sql);
    return Execute(statement, BoundValues(statement), false).RowsAffected;
}

void TCustomQuery::CheckActive() const
{
    if (!active)
        throw EDatabaseError(QStringLiteral("Операция не может быть выполнена на закрытом наборе данных"));
}

void TCustomQuery::LoadCurrentRecord()
{
    // Without a current record the fields get null, so no values of an earlier record stay behind.
    const bool onRecord = current >= 0 && current < int(rows.size());
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetValue(onRecord ? rows[current].value(int(i)) : QVariant());
}

void TCustomQuery::First()
{
    CheckActive();
    // An empty result has no current record, marked by -1, and is at both ends at once.
    current = rows.empty() ? -1 : 0;
    bof = true;
    eof = rows.empty();
    LoadCurrentRecord();
}

void TCustomQuery::Next()
{
    CheckActive();
    bof = false;
    if (current + 1 < int(rows.size())) {
        ++current;
        LoadCurrentRecord();
    } else {
        // current and the fields stay on the last record. With 2 rows, the first Next after First
        // goes to the second row, and the next one only sets eof.
        eof = true;
    }
}

void TCustomQuery::Prior()
{
    CheckActive();
    eof = false;
    if (current > 0) {
        --current;
        LoadCurrentRecord();
    } else {
        // On the first record nothing moves and the fields keep their values; bof alone tells that
        // the start was reached.
        bof = true;
    }
}

void TCustomQuery::Last()
{
    CheckActive();
    // For an empty result this gives -1, the same mark for no record that First uses.
    current = int(rows.size()) - 1;
    eof = true;
    bof = rows.empty();
    LoadCurrentRecord();
}

// Names are compared without case, and the first match wins when two columns have the same name.
// The pointer is good until Close, which destroys the fields.
TField *TCustomQuery::FindField(const QString &name)
{
    for (auto &field : fields)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField &TCustomQuery::FieldByName(const QString &name)
{
    if (TField *field = FindField(name))
        return *field;
    throw EDatabaseError(QStringLiteral("Поле '%1' не найдено").arg(name));
}
