/*
 * Reads typed values from a row's named columns and reruns a query with one bound parameter for
 * single lookups.
 */
#include "import/engine/SourceRow.h"

#include "platform/data/dataset/DataSet.h"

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

bool OpenSourceRow(TCustomQuery &query, const QString &sql, const QString &parameter, const QVariant &value)
{
    // Closing comes first because the query may still be open from an earlier lookup; the
    // parameter is bound after the new text, which brings it.
    query.Close();
    query.SetSQL(sql);
    query.ParamByName(parameter).SetValue(value);
    query.Open();
    return !query.IsEmpty();
}
