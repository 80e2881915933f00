/*
 * Sends the layer's dialogs through one shared runner, which a scope object swaps and later puts
 * back.
 */
#include "library/data/dialogs/DialogRunner.h"

#include <QDialog>

namespace {

DataDialogRunner &CurrentRunner()
{
    static DataDialogRunner runner;
    return runner;
}

} // namespace

int RunDataDialog(QDialog &dialog)
{
    if (CurrentRunner())
        return CurrentRunner()(dialog);
    return dialog.exec();
}

DataDialogRunnerScope::DataDialogRunnerScope(DataDialogRunner runner) : previous(std::move(CurrentRunner()))
{
    CurrentRunner() = std::move(runner);
}

// Nested scopes must end in reverse order to restore the right runner.
DataDialogRunnerScope::~DataDialogRunnerScope()
{
    CurrentRunner() = std::move(previous);
}
