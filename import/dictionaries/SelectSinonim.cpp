/*
 * Settles what to do with a source value that a dictionary lacks. The names are read from the
 * query, the nearest one by letter counts is marked, and the prompt is shown unless always-add is
 * in force. The answer is then spread over the result and the three output parameters.
 */
#include "import/dictionaries/SelectSinonim.h"

#include "import/dictionaries/AlwaysAddChoice.h"
#include "platform/data/dataset/DataSet.h"

#include <QHash>
#include <QLocale>
#include <cstdlib>

namespace {

constexpr int closeEnoughDistance = 9;

QStringList ReadNames(TCustomQuery &choices)
{
    QStringList names;
    for (choices.First(); !choices.Eof(); choices.Next())
        names << choices.Field(0).AsString();
    return names;
}

} // namespace

int ValueDistance(const QString &a, const QString &b)
{
    // Letter order plays no part: "ABC" and "CAB" are 0 apart, while "ABC" and "ABD" are 2 apart,
    // one for the C and one for the D.
    const QLocale locale;
    QHash<QChar, int> difference;
    for (QChar c : locale.toUpper(a))
        ++difference[c];
    for (QChar c : locale.toUpper(b))
        --difference[c];
    int distance = 0;
    for (int count : std::as_const(difference))
        distance += std::abs(count);
    return distance;
}

int PreselectedChoice(const QString &value, const QStringList &names)
{
    int closest = -1;
    int closestDistance = 0;
    for (int i = 0; i < names.size(); ++i) {
        const int distance = ValueDistance(value, names[i]);
        // The strict comparison keeps the earlier name on a tie.
        if (closest < 0 || distance < closestDistance) {
            closest = i;
            closestDistance = distance;
        }
    }
    // The length limit stops short values from matching unrelated names: for "AB" a distance of 2
    // is already too far. An empty value never gets a pre-selection.
    if (closest < 0 || closestDistance >= closeEnoughDistance || closestDistance >= value.size())
        return -1;
    return closest;
}

bool SelectSinonim(const QString &value, const QString &dictionaryName, TCustomQuery &choices,
                   const QString &captionSuffix, bool &cancelled, bool &remember, QString &chosen)
{
    chosen.clear();
    TSinonimQuestion question;
    question.Value = value;
    question.DictionaryName = dictionaryName;
    question.CaptionSuffix = captionSuffix;
    question.Choices = ReadNames(choices);
    question.PreselectedIndex = PreselectedChoice(value, question.Choices);

    TSinonimAnswer answer;
    if (AlwaysAddChoice() == TAlwaysAddChoice::AlwaysAdd)
        answer.Outcome = TSinonimOutcome::AddToDictionary;
    else
        answer = ImportPrompts().SelectSinonim(question);

    // With always-add no dialog sets this, so it keeps the default of true.
    remember = answer.Remember;
    cancelled = answer.Outcome == TSinonimOutcome::Cancel;
    if (answer.Outcome == TSinonimOutcome::AddToDictionary)
        chosen = value;
    else if (answer.Outcome == TSinonimOutcome::Replace)
        chosen = answer.Chosen;
    // False covers both adding and cancelling, so the caller has to look at cancelled to tell them
    // apart.
    return answer.Outcome == TSinonimOutcome::Replace;
}
