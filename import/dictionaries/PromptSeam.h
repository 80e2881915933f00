#pragma once

#include <QString>
#include <QStringList>

// What the substitution dialog is asked: the source value not found, the dictionary with the
// caption suffix of its object kind, the dictionary's names and the one pre-selected (-1 for
// none).
struct TSinonimQuestion
{
    QString Value;
    QString DictionaryName;
    QString CaptionSuffix;
    QStringList Choices;
    int PreselectedIndex = -1;
};

// How the substitution dialog closed: "Заменить", "Добавить в словарь", or Cancel (the close
// box).
enum class TSinonimOutcome { Replace, AddToDictionary, Cancel };

struct TSinonimAnswer
{
    TSinonimOutcome Outcome = TSinonimOutcome::Cancel;
    // "Запомнить эту замену".
    bool Remember = true;
    // With Replace: the chosen dictionary name or the typed value.
    QString Chosen;
};

// The always-add confirmation: Cancel, or OK with one of its two radio buttons.
enum class TAlwaysAddAnswer { Cancel, AddAlways, AskAlways };

// The dialogs the import asks the operator through. The program shows its forms; tests put
// scripted answers in their place.
class TImportPrompts
{
public:
    virtual ~TImportPrompts() = default;
    virtual TSinonimAnswer SelectSinonim(const TSinonimQuestion &question) = 0;
    virtual TAlwaysAddAnswer ConfirmAlwaysAdd() = 0;
    // The connection string edited by the operator; the string unchanged when cancelled.
    virtual QString PromptDataSource(const QString &connectionString) = 0;
};

// The prompts in use: those installed, else the forms.
TImportPrompts &ImportPrompts();

// Puts prompts in place of the forms while it lives.
class TImportPromptsScope
{
public:
    explicit TImportPromptsScope(TImportPrompts &prompts);
    ~TImportPromptsScope();
    TImportPromptsScope(const TImportPromptsScope &) = delete;
    TImportPromptsScope &operator=(const TImportPromptsScope &) = delete;

private:
    TImportPrompts *previous;
};
