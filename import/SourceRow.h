#pragma once

#include <QString>

class TCustomQuery;

// Reading the columns of a source row by name: a null number reads as 0 and a null text as
// empty; a column the row lacks raises.
double FloatOf(TCustomQuery &row, const char *column);
int IntegerOf(TCustomQuery &row, const char *column);
QString TextOf(TCustomQuery &row, const char *column);
bool IsNullIn(TCustomQuery &row, const char *column);
