/*
 * Checks a string against the XML name rules one code point at a time: the first must satisfy
 * IsNameStart, later ones the wider IsNameChar.
 */
#include "library/core/streams/XmlName.h"

namespace {

bool InRange(char32_t c, char32_t from, char32_t to)
{
    return c >= from && c <= to;
}

bool IsNameStart(char32_t c)
{
    // The colon is left out on purpose of the header's rule, so "a:b" fails in either position.
    return InRange(c, 'A', 'Z') || InRange(c, 'a', 'z') || c == '_' || InRange(c, 0xC0, 0xD6) ||
           InRange(c, 0xD8, 0xF6) || InRange(c, 0xF8, 0x2FF) || InRange(c, 0x370, 0x37D) ||
           InRange(c, 0x37F, 0x1FFF) || InRange(c, 0x200C, 0x200D) ||
           InRange(c, 0x2070, 0x218F) || InRange(c, 0x2C00, 0x2FEF) ||
           InRange(c, 0x3001, 0xD7FF) || InRange(c, 0xF900, 0xFDCF) ||
           InRange(c, 0xFDF0, 0xFFFD) || InRange(c, 0x10000, 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
    return IsNameStart(c) || c == '-' || c == '.' || InRange(c, '0', '9') || c == 0xB7 ||
           InRange(c, 0x300, 0x36F) || InRange(c, 0x203F, 0x2040);
}

} // namespace

bool IsValidXmlName(const QString &text)
{
    if (text.isEmpty())
        return false;
    bool first = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A pair counts as one character: D800 DC00 becomes U+10000, which the last range accepts.
        // A lone half makes the name invalid.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (text[i].isSurrogate())
            return false;
        if (!(first ? IsNameStart(c) : IsNameChar(c)))
            return false;
        // Thus "a1" passes while "1a" fails on its first character.
        first = false;
    }
    return true;
}
