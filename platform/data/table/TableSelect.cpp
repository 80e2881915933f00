/*
 * Writes the select of a table and ties a detail table to its master. The text holds only named
 * parameters for the master's values, and BindMasterValues fills them later; both take the names
 * from MasterParamName, so they must go on counting from 0 in the same order.
 */
#include "platform/data/table/TableSelect.h"

#include "platform/data/dataset/DataSet.h"
#include "platform/data/dialects/SqlDialect.h"

namespace {

QString MasterParamName(int index)
{
    return QStringLiteral("Master") + QString::number(index);
}

} // namespace

QStringList SplitFieldNames(const QString &names)
{
    QStringList list;
    for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!name.trimmed().isEmpty())
            list.append(name.trimmed());
    return list;
}

QString QuotedTableName(const SqlDialect &dialect, const QString &name)
{
    QStringList parts;
    for (const QString &part : name.split(QLatin1Char('.')))
        parts.append(dialect.QuoteName(part));
    return parts.join(QLatin1Char('.'));
}

QString TableSelectText(const SqlDialect &dialect, const QString &tableName, const QStringList &indexFields,
                        int masterCount)
{
    if (tableName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Не задано имя таблицы (TableName)"));
    // The loop below takes one index field for each master field and would read past the end of
    // the list.
    if (masterCount > indexFields.size())
        throw EDatabaseError(QStringLiteral("Полей индекса (IndexFieldNames) меньше, чем полей главного набора данных"));
    QString text = QStringLiteral("select * from ") + QuotedTableName(dialect, tableName);
    // With double quotes as the dialect's quoting, table sections, index fields road and km and
    // one master field give: select * from "sections" where "road" = :Master0 order by "road",
    // "km".
    for (int i = 0; i < masterCount; ++i)
        text += (i == 0 ? QStringLiteral(" where ") : QStringLiteral(" and ")) + dialect.QuoteName(indexFields[i]) +
                QStringLiteral(" = :") + MasterParamName(i);
    QStringList order;
    for (const QString &field : indexFields)
        order.append(dialect.QuoteName(field));
    if (!order.isEmpty())
        text += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return text;
}

void BindMasterValues(TParams &params, TDataSet *master, const QStringList &masterFields)
{
    for (int i = 0; i < masterFields.size(); ++i) {
        // Bof and Eof together mean an open data set without rows.
        const bool hasRecord = master && master->Active() && !(master->Bof() && master->Eof());
        params.ParamByName(MasterParamName(i))
            .SetValue(hasRecord ? master->FieldByName(masterFields[i]).Value() : QVariant());
    }
}

bool DetailShouldRequery(const TDataSet &detail, const TDataSet *master, bool hasMasterFields)
{
    if (!detail.Active() || detail.State() != dsBrowse || !hasMasterFields)
        return false;
    // A missing or closed master does not hold the detail back: it reads again, with nulls bound.
    return !(master && master->Active() && master->State() != dsBrowse);
}
