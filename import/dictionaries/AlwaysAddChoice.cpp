/*
 * Keeps one choice for the whole program in a file-level variable, which ConfirmAddToDictionary
 * fills from the first answer that is not Cancel.
 */
#include "import/dictionaries/AlwaysAddChoice.h"

namespace {

TAlwaysAddChoice choice = TAlwaysAddChoice::Undecided;

} // namespace

TAlwaysAddChoice AlwaysAddChoice()
{
    return choice;
}

void SetAlwaysAddChoice(TAlwaysAddChoice newChoice)
{
    choice = newChoice;
}

bool ConfirmAddToDictionary()
{
    // AlwaysAsk passes here too: the question is whether to remember the action, not whether to
    // add this value.
    if (choice != TAlwaysAddChoice::Undecided)
        return true;
    switch (ImportPrompts().ConfirmAlwaysAdd()) {
    case TAlwaysAddAnswer::AddAlways:
        choice = TAlwaysAddChoice::AlwaysAdd;
        return true;
    case TAlwaysAddAnswer::AskAlways:
        choice = TAlwaysAddChoice::AlwaysAsk;
        return true;
    case TAlwaysAddAnswer::Cancel:
        // The choice stays Undecided, so the next call asks again.
        break;
    }
    return false;
}
