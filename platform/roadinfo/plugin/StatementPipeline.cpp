#include "platform/roadinfo/plugin/StatementPipeline.h"

#include "platform/data/statements/QtStatement.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <charconv>
#include <libpq-fe.h>
#include <vector>

namespace {

// A value as PostgreSQL reads it: a number as the shortest text that reads back as the same
// double, a text in UTF-8.
QByteArray ParameterText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double) {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.toDouble()).ptr;
        return QByteArray(buffer, int(end - buffer));
    }
    return value.toString().toUtf8();
}

// The statement with PostgreSQL's numbered markers in place of "?" (outside quotes). The
// texts are made once: the same few statements run for every save.
const QByteArray &NumberedMarkers(const QString &sql)
{
    static QHash<QString, QByteArray> texts;
    auto found = texts.constFind(sql);
    if (found != texts.constEnd())
        return *found;
    QString numbered;
    QChar quote;
    int marker = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            numbered += QLatin1Char('$') + QString::number(++marker);
            continue;
        }
        numbered += c;
    }
    return *texts.insert(sql, numbered.toUtf8());
}

PGconn *LibpqConnection(const QSqlDatabase &database)
{
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    // Qt names the type by the structure behind libpq's typedef.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.data());
}

[[noreturn]] void RaiseFailure(const QString &cause, const QString &code, const QString &sql)
{
    throw EStatementError(QSqlError(QString(), cause.trimmed(), QSqlError::StatementError, code), sql);
}

// The server's types that come back as numbers; every other value comes as text.
QVariant Value(const PGresult *result, int row, int column)
{
    if (PQgetisnull(result, row, column))
        return QVariant();
    const char *text = PQgetvalue(result, row, column);
    switch (PQftype(result, column)) {
    case 20: // int8
        return QByteArray(text).toLongLong();
    case 21: // int2
    case 23: // int4
        return QByteArray(text).toInt();
    case 700: // float4
    case 701: // float8
    case 1700: // numeric
        return QByteArray(text).toDouble();
    default:
        return QString::fromUtf8(text);
    }
}

FetchedResult Rows(const PGresult *result)
{
    FetchedResult rows;
    const int columns = PQnfields(result);
    for (int column = 0; column < columns; ++column)
        rows.Columns.push_back({QString::fromUtf8(PQfname(result, column)), ftUnknown, 0});
    for (int row = 0; row < PQntuples(result); ++row) {
        QVector<QVariant> values;
        values.reserve(columns);
        for (int column = 0; column < columns; ++column)
            values << Value(result, row, column);
        rows.Rows.push_back(std::move(values));
    }
    return rows;
}

// The first failure among the answers: its cause, the server's code and the statement.
TStatementPipeline::TFailureAt FailureOf(PGconn *connection, const PGresult *result, int statement)
{
    TStatementPipeline::TFailureAt failure{QString::fromUtf8(PQresultErrorMessage(result)),
                     QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)), statement};
    if (failure.Cause.trimmed().isEmpty())
        failure.Cause = QString::fromUtf8(PQerrorMessage(connection));
    return failure;
}

// Reads what is left up to the pipeline's sync.
void ReadToSync(PGconn *connection)
{
    while (PGresult *result = PQgetResult(connection)) {
        const bool synced = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
        PQclear(result);
        if (synced)
            break;
    }
}

} // namespace

void TStatementPipeline::AddQuery(const QString &sql, const QVector<QVariant> &values)
{
    Add(sql, values);
    statements.back().WantsRows = true;
}

void TStatementPipeline::Add(const QString &sql, const QVector<QVariant> &values)
{
    TStatement statement{NumberedMarkers(sql), {}, {}};
    for (const QVariant &value : values) {
        statement.Nulls << value.isNull();
        statement.Values << (value.isNull() ? QByteArray() : ParameterText(value));
    }
    statements << std::move(statement);
}

FetchedResult TStatementPipeline::Run(const QSqlDatabase &database)
{
    const QVector<TStatement> sent = std::exchange(statements, {});
    succeeded = 0;
    FetchedResult rows;
    if (sent.isEmpty())
        return rows;
    PGconn *connection = LibpqConnection(database);
    connectionLost = !connection || PQstatus(connection) == CONNECTION_BAD;
    if (!connection)
        RaiseFailure(QStringLiteral("нет соединения с сервером PostgreSQL"), {}, QString::fromUtf8(sent.front().Sql));
    // Qt leaves the end of a query it read to the end with its driver until its next query.
    while (PGresult *left = PQgetResult(connection))
        PQclear(left);
    if (PQenterPipelineMode(connection) != 1)
        RaiseFailure(QString::fromUtf8(PQerrorMessage(connection)), {}, QString::fromUtf8(sent.front().Sql));
    const std::vector<TAnswer> answers = Send(connection, sent);
    const bool synced = PQpipelineSync(connection) == 1;
    TFailureAt failure = ReadAnswers(connection, sent, answers, rows);
    ReadToSync(connection);
    PQexitPipelineMode(connection);
    connectionLost = PQstatus(connection) == CONNECTION_BAD;
    const int queued = answers.empty() ? 0 : answers.back().Statement + 1;
    if (failure.Statement < 0 && (queued < sent.size() || !synced))
        failure = {QString::fromUtf8(PQerrorMessage(connection)), {}, queued};
    succeeded = failure.Statement < 0 ? int(sent.size()) : failure.Statement;
    if (failure.Statement >= 0)
        RaiseFailure(failure.Cause, failure.Code,
                     QString::fromUtf8(sent[std::min<int>(failure.Statement, sent.size() - 1)].Sql));
    return rows;
}

// A statement with values is prepared on the server at its first run and run by name after
// that: the server reads and plans it once. Statements without values (the savepoints) run as
// they are.
std::vector<TStatementPipeline::TAnswer> TStatementPipeline::Send(PGconn *connection, const QVector<TStatement> &sent)
{
    std::vector<TAnswer> answers;
    for (int i = 0; i < sent.size(); ++i) {
        const TStatement &statement = sent[i];
        std::vector<const char *> values;
        for (int v = 0; v < statement.Values.size(); ++v)
            values.push_back(statement.Nulls[v] ? nullptr : statement.Values[v].constData());
        const int count = int(values.size());
        if (count == 0) {
            if (PQsendQueryParams(connection, statement.Sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
                break;
            answers.push_back({i, {}});
            continue;
        }
        QByteArray name = prepared.value(statement.Sql);
        if (name.isEmpty()) {
            name = "road_statement_" + QByteArray::number(++namesGiven);
            if (PQsendPrepare(connection, name.constData(), statement.Sql.constData(), count, nullptr) != 1)
                break;
            answers.push_back({i, name});
        }
        if (PQsendQueryPrepared(connection, name.constData(), count, values.data(), nullptr, nullptr, 0) != 1)
            break;
        answers.push_back({i, {}});
    }
    return answers;
}

// The answers in the order sent; a statement prepared here is known by its name from now on.
TStatementPipeline::TFailureAt TStatementPipeline::ReadAnswers(PGconn *connection, const QVector<TStatement> &sent,
                                                               const std::vector<TAnswer> &answers, FetchedResult &rows)
{
    TFailureAt failure;
    for (const TAnswer &answer : answers) {
        while (PGresult *result = PQgetResult(connection)) {
            const ExecStatusType status = PQresultStatus(result);
            const bool done = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
            if (done && !answer.Prepared.isEmpty())
                prepared.insert(sent[answer.Statement].Sql, answer.Prepared);
            if (done && answer.Prepared.isEmpty() && sent[answer.Statement].WantsRows)
                rows = Rows(result);
            if (!done && failure.Statement < 0)
                failure = FailureOf(connection, result, answer.Statement);
            PQclear(result);
            if (PQstatus(connection) == CONNECTION_BAD)
                return failure.Statement < 0 ? TFailureAt{QString::fromUtf8(PQerrorMessage(connection)), {}, answer.Statement}
                                             : failure;
        }
    }
    return failure;
}
