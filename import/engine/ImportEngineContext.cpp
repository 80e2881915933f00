#include "import/engine/ImportEngineContext.h"

#include "import/wizard/ImportDBModule.h"
#include "platform/base/Application.h"
#include "platform/data/SqlDialect.h"

bool RunRowGuarded(const TImportEngineContext &context, const std::function<void()> &row)
{
    bool done = false;
    RunHandled(context.Sender, [&] {
        row();
        done = true;
    });
    return done;
}

QString DistrictFilter(int districtKey)
{
    return QStringLiteral(" AND (Код_района = %1)").arg(districtKey);
}
