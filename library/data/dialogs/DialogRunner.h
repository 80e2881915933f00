#pragma once

#include <functional>

class QDialog;

// Runs a dialog of this layer modally and gives its result (QDialog::Accepted or Rejected).
using DataDialogRunner = std::function<int(QDialog &dialog)>;

// Runs dialog through the runner in force: exec() unless a test replaced it.
int RunDataDialog(QDialog &dialog);

// Replaces the runner for its lifetime (tests answer the dialogs without a screen).
class DataDialogRunnerScope
{
public:
    explicit DataDialogRunnerScope(DataDialogRunner runner);
    ~DataDialogRunnerScope();
    DataDialogRunnerScope(const DataDialogRunnerScope &) = delete;
    DataDialogRunnerScope &operator=(const DataDialogRunnerScope &) = delete;

private:
    DataDialogRunner previous;
};
