/*
 * Answers import prompts with values a test sets beforehand, keeping the SelectSinonim questions
 * and counting the confirmations for the test to check afterwards.
 */
#pragma once

#include "import/dictionaries/AlwaysAddChoice.h"
#include "import/dictionaries/PromptSeam.h"

#include <QList>
#include <deque>

// Prompts that give prepared answers in order and keep the questions asked; while one lives
// the always-add choice starts undecided again.
class ScriptedPrompts : public TImportPrompts
{
public:
    ScriptedPrompts() : scope(*this) { SetAlwaysAddChoice(TAlwaysAddChoice::Undecided); }
    ~ScriptedPrompts() override { SetAlwaysAddChoice(TAlwaysAddChoice::Undecided); }

    TSinonimAnswer SelectSinonim(const TSinonimQuestion &question) override
    {
        questions << question;
        // With no answers left a default one is given; the question has been recorded by then, so
        // the test can still see it.
        if (sinonimAnswers.empty())
            return {};
        const TSinonimAnswer answer = sinonimAnswers.front();
        sinonimAnswers.pop_front();
        return answer;
    }

    TAlwaysAddAnswer ConfirmAlwaysAdd() override
    {
        ++confirmations;
        return confirmation;
    }

    QString PromptDataSource(const QString &connectionString) override { return connectionString; }

    std::deque<TSinonimAnswer> sinonimAnswers;
    QList<TSinonimQuestion> questions;
    TAlwaysAddAnswer confirmation = TAlwaysAddAnswer::Cancel;
    int confirmations = 0;

private:
    // Declared last, so it is built after the answers and questions and destroyed before them.
    TImportPromptsScope scope;
};
