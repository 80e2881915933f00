/*
 * Two helpers for the import engines: one runs the work on a row under the common error handling,
 * the other builds a key condition.
 */
#include "import/ImportEngineContext.h"

#include "import/ImportDBModule.h"
#include "platform/base/Application.h"
#include "platform/data/SqlDialect.h"

bool RunRowGuarded(const TImportEngineContext &context, const std::function<void()> &row)
{
    bool done = false;
    RunHandled(context.Sender, [&] {
        row();
        // Reached only when row() returns normally, so a row that throws leaves done false.
        done = true;
    });
    return done;
}

QString TargetKeyFilter(const TImportEngineContext &context, const QString &column, int key)
{
    const QString name = context.Module.ADOConnectionDest.Dialect().QuoteName(column);
    // The leading " AND" lets the text be appended to an existing condition.
    return QStringLiteral(" AND (%1 = %2)").arg(name).arg(key);
}
