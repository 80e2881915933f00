/*
 * Tests and upper-cases only the 52 basic Latin letters by UTF-16 code unit, so Cyrillic and
 * accented letters pass through unchanged.
 */
#include "library/core/texts/LatinLetters.h"

bool IsLatinLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QString UpperCaseLatin(const QString &text)
{
    QString result = text;
    // Subtracting the fixed distance between the cases maps u'q' to u'Q', independent of locale.
    for (QChar &c : result)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return result;
}
