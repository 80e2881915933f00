/*
 * Routes the import's questions to modal forms unless a scope object has installed another set of
 * prompts. ImportPrompts() reads one shared pointer on each call, so a replacement takes effect
 * from the next call on.
 */
#include "import/dictionaries/PromptSeam.h"

#include "import/dictionaries/AlwaysAddConfirmationForm.h"
#include "platform/ui/forms/ConnectionStringDialog.h"
#include "import/dictionaries/SelectSinonimForm.h"

namespace {

// The prompts of the program: each shows its modal form.
class TFormPrompts : public TImportPrompts
{
public:
    TSinonimAnswer SelectSinonim(const TSinonimQuestion &question) override
    {
        return ShowSelectSinonimForm(question);
    }

    TAlwaysAddAnswer ConfirmAlwaysAdd() override { return ShowAlwaysAddConfirmation(); }

    QString PromptDataSource(const QString &connectionString) override
    {
        return ShowConnectionStringDialog(connectionString);
    }
};

TImportPrompts *installed = nullptr;

} // namespace

TImportPrompts &ImportPrompts()
{
    static TFormPrompts forms;
    return installed ? *installed : forms;
}

TImportPromptsScope::TImportPromptsScope(TImportPrompts &prompts) : previous(installed)
{
    installed = &prompts;
}

TImportPromptsScope::~TImportPromptsScope()
{
    // Nested scopes must end in reverse order of their creation, since each puts back the pointer
    // it found.
    installed = previous;
}
