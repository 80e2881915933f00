#include "platform/data/dialects/SqlDialect.h"

namespace {

// Brackets quote names whatever the session's QUOTED_IDENTIFIER setting.
class SqlServerDialect : public SqlDialect
{
public:
    QString QuoteName(const QString &name) const override
    {
        return Quoted(name, QLatin1Char('['), QLatin1Char(']'));
    }

    // The OUTPUT clause gives the key of this very row, unlike @@IDENTITY, which a trigger's
    // insert into another table changes.
    QString InsertSql(const QString &table, const QString &keyColumn,
                                  const QStringList &columns) const override
    {
        return QStringLiteral("%1 OUTPUT INSERTED.%2 %3")
            .arg(InsertIntoSql(table, columns), QuoteName(keyColumn), ValuesSql(int(columns.size())));
    }
};

} // namespace

std::unique_ptr<SqlDialect> MakeSqlServerDialect()
{
    return std::make_unique<SqlServerDialect>();
}
