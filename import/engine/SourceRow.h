#pragma once

#include <QString>
#include <QVariant>

class TCustomQuery;

// Reading the columns of a source row by name: a null number reads as 0 and a null text as
// empty; a column the row lacks raises.
double FloatOf(TCustomQuery &row, const char *column);
int IntegerOf(TCustomQuery &row, const char *column);
QString TextOf(TCustomQuery &row, const char *column);
bool IsNullIn(TCustomQuery &row, const char *column);

// Runs a lookup of one parameter on a source query and leaves it open on its first row; gives
// whether it found one.
bool OpenSourceRow(TCustomQuery &query, const QString &sql, const QString &parameter, const QVariant &value);
