#pragma once

#include "platform/data/fields/Field.h"
#include "platform/data/dataset/DataSetBase.h"
#include "platform/data/dataset/FetchedResult.h"
#include "platform/data/writeback/RecordWriter.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

// The direction of a parameter.
enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// A named parameter of a statement (":Name" in the SQL text).
class TParam
{
public:
    explicit TParam(const QString &name) : name(name) {}
    const QString &Name() const { return name; }
    const QVariant &Value() const { return value; }
    void SetValue(const QVariant &newValue) { value = newValue; }
    void Clear() { value = QVariant(); }
    bool IsNull() const { return value.isNull(); }
    TFieldType DataType() const { return dataType; }
    void SetDataType(TFieldType type) { dataType = type; }
    TParamType ParamType() const { return paramType; }
    void SetParamType(TParamType type) { paramType = type; }
    int Size() const { return size; }
    void SetSize(int newSize) { size = newSize; }

private:
    QString name;
    QVariant value;
    TFieldType dataType = ftUnknown;
    TParamType paramType = ptUnknown;
    int size = 0;
};

// The parameters of a statement, in the order of their first appearance.
class TParams
{
public:
    void Rebuild(const QStringList &names);
    TParam *FindParam(const QString &name);
    // Raises EDatabaseError when there is no such parameter.
    TParam &ParamByName(const QString &name);
    // Appends a parameter of that name, also when one of the name exists.
    TParam &AddParam(const QString &name);
    int Count() const { return int(items.size()); }
    const TParam &operator[](int index) const { return items[index]; }
    TParam &operator[](int index) { return items[index]; }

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

class TCustomConnection;

// A query over a connection: the SQL text with its parameters, as a dataset. Back-ends give
// the statement's execution and, where they can, a cursor that reads rows as needed and a
// writer for records. A plain select of one table with its primary key can be edited; any
// other query is read-only.
class TCustomQuery : public TDataSet
{
    Q_OBJECT
public:
    explicit TCustomQuery(QObject *owner = nullptr);
    ~TCustomQuery() override;

    // Setting the text closes the query and rebuilds the parameters (the values, types and
    // directions of names that stay are kept).
    void SetSQL(const QString &text);
    const QString &SQL() const { return sql; }
    TParams &Params() { return params; }
    TParam &ParamByName(const QString &name) { return params.ParamByName(name); }

    // Runs the query afresh, also when it is open.
    void Open();
    // Runs a statement that returns no records; gives the number of rows it touched.
    qint64 ExecSQL();

    bool CanModify() const override;

protected:
    // Replaces the text and rebuilds the parameters without closing: for a descendant that
    // writes its statement while it opens.
    void SetStatementText(const QString &text);
    virtual FetchedResult Execute(const PositionalStatement &statement, const QVector<QVariant> &values,
                                  bool wantRows) = 0;
    // By default the whole result of Execute.
    virtual std::unique_ptr<TRecordCursor> OpenStatementCursor(const PositionalStatement &statement,
                                                               const QVector<QVariant> &values);
    // The connection the query's open cursor belongs to, if any.
    virtual TCustomConnection *CursorConnection() const { return nullptr; }
    // The writer of records, none for a back-end that cannot write.
    virtual std::unique_ptr<TRecordWriter> MakeRecordWriter() { return nullptr; }

    std::unique_ptr<TRecordCursor> OpenCursor() override;
    void DescribeFieldDefs(std::vector<TFieldDef> &defs) override;
    void ApplyRecordChange(TRecordChange &change) override;
    void CloseCursor() override;

private:
    QVector<QVariant> BoundValues(const PositionalStatement &statement);
    TRecordWriter *Writer();
    void ReadSourceTable();

    QString sql;
    PositionalStatement positional;
    TParams params;
    std::unique_ptr<TRecordWriter> writer;
    std::optional<TSelectSource> source;
    std::optional<TTableMetadata> metadata;
    bool updatable = false;
    QPointer<TCustomConnection> attachedTo;
};
