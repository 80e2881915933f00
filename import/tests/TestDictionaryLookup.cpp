#include "TestDictionaryLookup.h"

#include "platform/data/ADOConnection.h"
#include "platform/data/ADOQuery.h"
#include "platform/data/SqlDialect.h"

int TTestDictionaryLookup::LookupDictionaryKey(const QString &value, const QString &table, const QString &keyField,
                                               const QString &nameField, const TInsertFieldsCallback &insertCallback,
                                               const QString &filter, const std::shared_ptr<IRoadObject> &object,
                                               const QString &sourceFilter, const QString &)
{
    const QString name = value.isEmpty() ? QStringLiteral("неизвестно") : value;
    if (Refused.contains(name))
        throw Exception(QStringLiteral("Справочник не принимает значение ") + name);
    const SqlDialect &dialect = connection.Dialect();
    TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :VALUE%4")
                     .arg(dialect.QuoteName(keyField), dialect.QuoteName(table), dialect.QuoteName(nameField), filter));
    query.ParamByName(QStringLiteral("VALUE")).SetValue(name);
    query.Open();
    if (!query.IsEmpty())
        return query.Field(0).AsInteger();
    QStringList columns{nameField};
    QVector<QVariant> values{name};
    if (insertCallback)
        insertCallback(columns, values, name, object, sourceFilter);
    return connection.InsertReturningKey(table, keyField, columns, values).toInt();
}
