#pragma once

#include <QStringList>

// A list shown and edited as one line: the lines joined with ";", nothing quoted.
QString JoinStringsWithSemicolon(const QStringList &strings);
// The reverse: every ";" outside double quotes ends a line; the quotes stay in the text.
void SetStringsFromSemicolonText(QStringList &strings, const QString &text);
