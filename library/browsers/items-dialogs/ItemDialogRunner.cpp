/*
 * Sends each item dialog to the installed runner, or runs it modally itself when none is
 * installed. The runner is kept in one static object, which ItemDialogRunnerScope swaps out and
 * puts back.
 */
#include "library/browsers/items-dialogs/ItemDialogRunner.h"

#include "platform/ui/forms/Form.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QDialog>

namespace {

bool RunModally(QWidget &dialog)
{
    if (auto *form = qobject_cast<TForm *>(&dialog))
        return form->ShowModal() == mrOk;
    if (auto *box = qobject_cast<QDialog *>(&dialog))
        return box->exec() == QDialog::Accepted;
    // A widget of neither kind is not shown and counts as not confirmed.
    return false;
}

ItemDialogRunner &CurrentRunner()
{
    static ItemDialogRunner runner;
    return runner;
}

} // namespace

bool RunItemDialog(QWidget &dialog)
{
    // A copy: a runner may install another one while it answers a dialog.
    const ItemDialogRunner runner = CurrentRunner();
    return runner ? runner(dialog) : RunModally(dialog);
}

ItemDialogRunnerScope::ItemDialogRunnerScope(ItemDialogRunner runner)
    : previous(std::move(CurrentRunner()))
{
    CurrentRunner() = std::move(runner);
}

ItemDialogRunnerScope::~ItemDialogRunnerScope()
{
    // Scopes must end in the reverse order of their creation, since each puts back the runner it
    // found.
    CurrentRunner() = std::move(previous);
}
