#pragma once

#include <QString>
#include <optional>

// The one table a plain query reads: "SELECT * | column, ... FROM table [WHERE ...]
// [ORDER BY ...]", the columns being plain names. Joins, several tables, DISTINCT, grouping,
// unions, computed columns and sub-queries in the column list or FROM give none: such a query
// cannot be written back without guessing.
struct TSelectSource
{
    // The name as written, quotes and all, for statements on the same database.
    QString Written;
    // The name itself, quotes removed.
    QString Name;
    bool Quoted = false;
};

std::optional<TSelectSource> PlainSelectSource(const QString &sql);
