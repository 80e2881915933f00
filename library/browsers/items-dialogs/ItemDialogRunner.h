#pragma once

#include <functional>

class QWidget;

// Runs one of the item dialogs modally and tells whether the user confirmed it: a QDialog is
// executed, a TForm shown modally until its modal result is OK.
using ItemDialogRunner = std::function<bool(QWidget &dialog)>;

bool RunItemDialog(QWidget &dialog);

// Replaces the runner for its lifetime (tests answer the dialogs without a screen).
class ItemDialogRunnerScope
{
public:
    explicit ItemDialogRunnerScope(ItemDialogRunner runner);
    ~ItemDialogRunnerScope();
    ItemDialogRunnerScope(const ItemDialogRunnerScope &) = delete;
    ItemDialogRunnerScope &operator=(const ItemDialogRunnerScope &) = delete;

private:
    ItemDialogRunner previous;
};
