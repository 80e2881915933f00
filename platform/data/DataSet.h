#pragma once

#include "platform/data/Field.h"

#include <QObject>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

// A named parameter of a statement (":Name" in the SQL text).
class TParam
{
public:
    explicit TParam(const QString &name) : name(name) {}
    const QString &Name() const { return name; }
    const QVariant &Value() const { return value; }
    void SetValue(const QVariant &newValue) { value = newValue; }
    void Clear() { value = QVariant(); }

private:
    QString name;
    QVariant value;
};

// The parameters of a statement, in the order of their first appearance.
class TParams
{
public:
    void Rebuild(const QStringList &names);
    TParam *FindParam(const QString &name);
    // Raises EDatabaseError when there is no such parameter.
    TParam &ParamByName(const QString &name);
    int Count() const { return int(items.size()); }
    const TParam &operator[](int index) const { return items[index]; }

private:
    std::vector<TParam> items;
};

// A statement with its parameters turned into positional "?" markers.
struct PositionalStatement
{
    QString Sql;
    // The parameter name of each marker, in order; a name may repeat.
    QStringList Markers;
};

// Finds ":Name" parameters outside quoted texts and comments ("::" is left alone).
PositionalStatement ToPositionalStatement(const QString &sql);

// What a back-end gives back for a statement: its columns and, for a query, all its rows.
struct FetchedResult
{
    struct Column
    {
        QString Name;
        TFieldType Type = ftUnknown;
        int Size = 0;
    };
    std::vector<Column> Columns;
    std::vector<QVector<QVariant>> Rows;
    qint64 RowsAffected = -1;
};

// A query over a connection: the SQL text, its parameters, and the fetched records with a
// current record to walk. Back-ends give the statement's execution.
class TCustomQuery : public QObject
{
    Q_OBJECT
public:
    explicit TCustomQuery(QObject *owner = nullptr);
    ~TCustomQuery() override;

    // Setting the text closes the query and rebuilds the parameters (values of names that
    // stay are kept).
    void SetSQL(const QString &text);
    const QString &SQL() const { return sql; }
    TParams &Params() { return params; }
    TParam &ParamByName(const QString &name) { return params.ParamByName(name); }

    void Open();
    void Close();
    bool Active() const { return active; }
    // Runs a statement that returns no records; gives the number of rows it touched.
    qint64 ExecSQL();

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof; }
    bool Bof() const { return bof; }
    bool IsEmpty() const { return rows.empty(); }
    int RecordCount() const { return int(rows.size()); }
    int RecNo() const { return current + 1; }

    int FieldCount() const { return int(fields.size()); }
    TField &Field(int index) { return *fields.at(index); }
    TField *FindField(const QString &name);
    // Raises EDatabaseError when there is no such field.
    TField &FieldByName(const QString &name);

protected:
    virtual FetchedResult Execute(const PositionalStatement &statement,
                                  const QVector<QVariant> &values, bool wantRows) = 0;

private:
    QVector<QVariant> BoundValues(const PositionalStatement &statement);
    void LoadCurrentRecord();
    void CheckActive() const;

    QString sql;
    TParams params;
    bool active = false;
    std::vector<std::unique_ptr<TField>> fields;
    std::vector<QVector<QVariant>> rows;
    int current = -1;
    bool eof = true;
    bool bof = true;
};
