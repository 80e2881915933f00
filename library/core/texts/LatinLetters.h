#pragma once

#include <QChar>
#include <QString>

// 'A'..'Z' and 'a'..'z' only.
bool IsLatinLetter(QChar c);
// The text with its Latin letters in upper case; every other character unchanged.
QString UpperCaseLatin(const QString &text);
