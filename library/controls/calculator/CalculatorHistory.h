#pragma once

#include <QString>
#include <QStringList>

// The expressions last computed in the calculator dialog, newest first, kept in the current
// user's registry: a subkey "History" of the key with the integer "Count" and the strings
// "Item 0", "Item 1", ...

// At most this many expressions are kept.
constexpr int CalculatorHistorySize = 30;

// The key used when the caller names none: the application's settings key and "Calculator".
QString DefaultCalculatorHistoryKey();

// Reads what is there; an absent key gives nothing, empty entries are skipped, and the reading
// ends with what was read at the first missing entry (whatever "Count" says) or a broken one.
QStringList ReadCalculatorHistory(const QString &registryKey);
// Replaces the stored history. Errors are ignored: the history is a convenience.
void WriteCalculatorHistory(const QString &registryKey, const QStringList &history);

// Puts Expression at the top, once, and drops what goes beyond the size.
void AddToCalculatorHistory(QStringList &history, const QString &expression);
