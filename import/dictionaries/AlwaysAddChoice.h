#pragma once

#include "import/dictionaries/PromptSeam.h"

// Whether a value missing from a dictionary is added without asking: undecided until the
// operator first answers the always-add confirmation, then kept for the rest of the program.
enum class TAlwaysAddChoice { Undecided, AlwaysAdd, AlwaysAsk };

TAlwaysAddChoice AlwaysAddChoice();
void SetAlwaysAddChoice(TAlwaysAddChoice choice);

// "Добавить в словарь" in the substitution dialog: true when the dialog closes with the add
// result. An undecided choice asks the confirmation first; its Cancel keeps the dialog open.
bool ConfirmAddToDictionary();
