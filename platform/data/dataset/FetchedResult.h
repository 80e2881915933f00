#pragma once

#include "platform/data/fields/Field.h"

#include <QVariant>
#include <QVector>
#include <vector>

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
