/*
 * Each helper looks the column up by name in the row's current record and converts the field;
 * IsNullIn tells a null from a real 0 or empty text.
 */
#include "import/SourceRow.h"

#include "platform/data/DataSet.h"

double FloatOf(TCustomQuery &row, const char *column)
{
    return row.FieldByName(QLatin1String(column)).AsFloat();
}

int IntegerOf(TCustomQuery &row, const char *column)
{
    return row.FieldByName(QLatin1String(column)).AsInteger();
}

QString TextOf(TCustomQuery &row, const char *column)
{
    return row.FieldByName(QLatin1String(column)).AsString();
}

bool IsNullIn(TCustomQuery &row, const char *column)
{
    return row.FieldByName(QLatin1String(column)).IsNull();
}
