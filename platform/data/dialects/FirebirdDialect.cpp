/*
 * Writes names in double quotes and has an insert return the new key through RETURNING.
 */
#include "platform/data/dialects/SqlDialect.h"

namespace {

class FirebirdDialect : public SqlDialect
{
public:
    QString QuoteName(const QString &name) const override
    {
        return Quoted(name, QLatin1Char('"'), QLatin1Char('"'));
    }

    QString InsertSql(const QString &table, const QString &keyColumn, const QStringList &columns) const override
    {
        // Table T, key ID and columns A, B give: INSERT INTO "T" ("A", "B") VALUES (?, ?)
        // RETURNING "ID".
        return QStringLiteral("%1 %2 RETURNING %3")
            .arg(InsertIntoSql(table, columns), ValuesSql(int(columns.size())), QuoteName(keyColumn));
    }
};

} // namespace

std::unique_ptr<SqlDialect> MakeFirebirdDialect()
{
    return std::make_unique<FirebirdDialect>();
}
