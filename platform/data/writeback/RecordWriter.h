#pragma once

#include "platform/data/dataset/FetchedResult.h"
#include "platform/data/writeback/SelectSource.h"

#include <QSet>
#include <QStringList>

// What the database says of a table: its key, its required columns and the columns it fills
// itself (auto-increment, identity, serial).
struct TTableMetadata
{
    bool Found = false;
    QStringList KeyColumns;
    QSet<QString> Required;
    QSet<QString> Generated;
    // Columns with a default value, which the database fills when an insert leaves them out.
    QSet<QString> Defaulted;
};

// How a query's back-end writes a record back: statements with "?" markers and bound values,
// names quoted by the back-end.
class TRecordWriter
{
public:
    virtual ~TRecordWriter();
    virtual QString QuoteName(const QString &name) const = 0;
    // The table's name as the database stores it (an unquoted name folded to its case).
    virtual QString StoredName(const TSelectSource &table) const = 0;
    virtual TTableMetadata ReadTable(const TSelectSource &table) = 0;
    virtual FetchedResult Run(const QString &sql, const QVector<QVariant> &values, bool wantRows) = 0;
    // Inserts the row and gives the value of keyColumn the database stored.
    virtual QVariant InsertReturningKey(const QString &table, const QString &keyColumn, const QStringList &columns,
                                        const QVector<QVariant> &values) = 0;
    // Makes the written change last (Firebird commits retaining its transaction).
    virtual void Finish() {}
};

struct TRecordChange;
struct TFieldDef;

// Writes one posted or deleted record of a query over the table: only changed columns, the
// key in the WHERE clause, the generated key and the stored row read back. An update or
// delete that touches no row raises EDatabaseError.
void WriteRecordChange(TRecordWriter &writer, const TSelectSource &table, const TTableMetadata &metadata,
                       const std::vector<TFieldDef> &columns, TRecordChange &change);
