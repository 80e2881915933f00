#pragma once

#include <QString>
#include <QStringList>

class SqlDialect;

// A caller's filter condition (" AND (Код_района = 5)") as the statement text of a dictionary
// table: every word that names one of the table's columns, in any case, becomes that column's
// own spelling, quoted, so that each column has one spelling in SQL whatever the caller wrote.
// Quoted names, texts and other words stay as they are.
QString DictionaryFilterSql(const QString &filter, const QStringList &columns, const SqlDialect &dialect);

// The filter as a WHERE condition of its own: trimmed, a leading "AND" (in any case) removed.
QString FilterAsCondition(const QString &filter);
