#include "import/engine/ImportEngineContext.h"

#include "import/wizard/ImportDBModule.h"
#include "import/engine/TargetConnectionLoss.h"
#include "platform/base/Application.h"
#include "platform/data/dialects/SqlDialect.h"

namespace {

// A row's error goes to the application's handler, unless the target connection is lost:
// then it ends the run, and the later rows are not tried.
void HandleRowError(const TImportEngineContext &context, const Exception &error)
{
    if (std::unique_ptr<ETargetConnectionLost> lost = AsTargetConnectionLoss(context.Module.ADOConnectionDest, error))
        throw *lost;
    if (TApplication *application = Application())
        application->HandleException(context.Sender, error);
}

} // namespace

bool RunRowGuarded(const TImportEngineContext &context, const std::function<void()> &row)
{
    try {
        row();
        return true;
    } catch (const ETargetConnectionLost &) {
        throw;
    } catch (const EAbort &) {
        return false;
    } catch (const Exception &error) {
        HandleRowError(context, error);
    } catch (const std::exception &error) {
        HandleRowError(context, Exception(QString::fromLocal8Bit(error.what())));
    }
    return false;
}

QString DistrictFilter(int districtKey)
{
    return QStringLiteral(" AND (Код_района = %1)").arg(districtKey);
}
