/*
 * Runs bare statements on the target database and builds the two tables behind the dictionary
 * substitutions, so that the database tests share one schema.
 */
#include "import/tests/SubstitutionTables.h"

#include "platform/data/ado/ADOQuery.h"

void ExecuteTarget(TADOConnection &connection, const QString &sql)
{
    TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQL(sql);
    query.ExecSQL();
}

void CreateSubstitutionTables(TADOConnection &connection, const QString &generatedKeyType)
{
    // The %1 takes the back-end's own definition of a generated key, so one statement serves both
    // SQLite and PostgreSQL.
    ExecuteTarget(connection, QStringLiteral("CREATE TABLE \"Справочник_справочников\" (\"Код_справочника\" %1, "
                                             "\"Имя_справочника\" VARCHAR(255))")
                                  .arg(generatedKeyType));
    ExecuteTarget(connection, QStringLiteral("CREATE TABLE \"Синонимы\" (\"Код_синонима\" %1, \"Наименование\" "
                                             "VARCHAR(255), \"Код_справочника\" INTEGER, \"Синоним\" VARCHAR(255))")
                                  .arg(generatedKeyType));
}
