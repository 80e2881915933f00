#pragma once

#include <QString>
#include <QStringList>

// The platform's comma text of a string list: the strings joined with ",", each one that is
// empty or holds a space, a comma, a quote or a control character put in double quotes (inner
// quotes doubled).
QString ListToCommaText(const QStringList &list);

// Reads a comma text back: strings are separated by commas and by unquoted blanks; a quoted
// string is taken up to its closing quote, with doubled quotes read as one.
QStringList CommaTextToList(const QString &text);
