/*
 * Reads a narrow, common shape of XML straight from the bytes into a table: a fixed declaration,
 * then elements with double-quoted attributes and nothing but blanks between tags. PlainReader
 * moves one position, at, forward through the input; Read checks the frame, ReadElements keeps the
 * stack of open elements, and ReadAttribute stores values, using Decode only where needed. False
 * means "not this shape" as well as "malformed", so the caller needs a general reader to tell them
 * apart. Nodes added before a failure stay in the table.
 */
#include "library/core/streams/XmlPlainReader.h"

#include "library/core/streams/XmlElementTable.h"

#include <QString>
#include <cstring>
#include <vector>

namespace {

// Compared byte for byte, so a declaration with other quotes, spacing or letter case makes Read
// return false.
const char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// ASCII only and without a colon: a name with a prefix or an accented letter stops short at that
// character, and the tag is then refused.
bool IsNameChar(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

int DigitValue(char c, int base)
{
    // 36 is above both bases in use, so a character that is no digit fails the last test. So does
    // a digit too large for the base: "a" is 10, which base 10 refuses.
    int value = 36;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Holds pointers into the bytes and a reference to the table, so both must outlive it.
class PlainReader
{
public:
    PlainReader(const QByteArray &bytes, int maxDepth, TXmlElementTable &table)
        : at(bytes.constData()), end(bytes.constData() + bytes.size()), maxDepth(maxDepth),
          table(table)
    {
    }

    bool Read()
    {
        // Less one for the terminating zero, which the input does not have at this point.
        const std::size_t declaration = sizeof Declaration - 1;
        if (std::size_t(end - at) < declaration || std::memcmp(at, Declaration, declaration) != 0)
            return false;
        at += declaration;
        SkipBlanks();
        if (at == end || *at != '<' || !ReadElements())
            return false;
        SkipBlanks();
        // Blanks may follow the root element; a comment or a second root makes the read fail.
        return at == end;
    }

private:
    // An element whose end tag is still to come. The name points into the input, so matching the
    // end tag needs no copy.
    struct Open
    {
        int element;
        const char *name;
        qsizetype length;
    };

    void SkipBlanks()
    {
        while (at < end && IsBlank(*at))
            ++at;
    }

    // An ASCII name at the position; empty when there is none.
    QLatin1String Name()
    {
        const char *start = at;
        if (at < end && IsNameStart(*at))
            for (++at; at < end && IsNameChar(*at); ++at) {
            }
        return QLatin1String(start, at - start);
    }

    // The root element and everything in it, from its "<" to its end tag.
    bool ReadElements()
    {
        std::vector<Open> open;
        int parent = TXmlElementTable::Document;
        // Runs at least once because the stack is empty before the root is read; after that, an
        // empty stack means the root is closed.
        do {
            SkipBlanks();
            // Needs one more byte after "<", as the next test reads it. Text between tags fails
            // here, since something other than "<" follows the blanks.
            if (at + 1 >= end || *at != '<')
                return false;
            ++at;
            if (*at == '/') {
                ++at;
                if (open.empty() || !ReadEndTag(open.back()))
                    return false;
                open.pop_back();
                parent = open.empty() ? TXmlElementTable::Document : open.back().element;
                // In a do-while loop this jumps to the condition, so the root's end tag ends the
                // loop.
                continue;
            }
            const QLatin1String name = Name();
            // Comments, CDATA and processing instructions fail here, as "!" and "?" start no name.
            // The stack holds the ancestors: with maxDepth 2 and two elements open, a third is
            // refused.
            if (name.isEmpty() || int(open.size()) >= maxDepth)
                return false;
            const int element = table.AddElement(parent, name);
            bool empty = false;
            if (!ReadAttributes(element, empty))
                return false;
            // A tag that closes itself is not pushed and leaves parent alone; if it is the root,
            // the stack stays empty and the loop ends.
            if (!empty) {
                open.push_back({element, name.data(), name.size()});
                parent = element;
            }
        } while (!open.empty());
        return true;
    }

    bool ReadEndTag(const Open &element)
    {
        const QLatin1String name = Name();
        if (name != QLatin1String(element.name, element.length))
            return false;
        SkipBlanks();
        if (at == end || *at != '>')
            return false;
        ++at;
        return true;
    }

    // The attributes up to the end of the start tag; empty tells a tag that closes itself.
    bool ReadAttributes(int element, bool &empty)
    {
        while (at < end) {
            // Remembered to tell whether blanks came before the next attribute, which XML
            // requires: a="1"b="2" is refused.
            const char *beforeBlanks = at;
            SkipBlanks();
            if (at == end)
                return false;
            if (*at == '>') {
                ++at;
                return true;
            }
            if (*at == '/') {
                empty = true;
                // The slash must be followed directly by ">".
                return ++at < end && *at++ == '>';
            }
            if (at == beforeBlanks || !ReadAttribute(element))
                return false;
        }
        return false;
    }

    bool ReadAttribute(int element)
    {
        const QLatin1String name = Name();
        // Namespace declarations are left to the general reader. A repeated name is not
        // well-formed XML and would also break the rule that AddAttribute gets a new name.
        if (name.isEmpty() || name.startsWith(QLatin1String("xmlns")) ||
            table.Attribute(element, name))
            return false;
        SkipBlanks();
        if (at == end || *at++ != '=')
            return false;
        SkipBlanks();
        if (at == end || *at++ != '"')
            return false;
        const char *start = at;
        // Stays true while the raw bytes are the value itself, which can then be stored without
        // decoding.
        bool ascii = true;
        for (; at < end && *at != '"'; ++at) {
            const auto c = static_cast<unsigned char>(*at);
            // A literal tab or line break in a value would have to be turned into a space, so it
            // is refused along with the other control characters.
            if (c < 0x20 || c == '<')
                return false;
            if (c >= 0x80 || c == '&')
                ascii = false;
        }
        if (at == end)
            return false;
        const QLatin1String raw(start, at - start);
        ++at;
        if (ascii)
            table.AddAttribute(element, name, raw);
        else if (Decode(raw))
            table.AddAttribute(element, name, QStringView(decoded));
        else
            return false;
        return true;
    }

    // The value's UTF-8 and references into decoded.
    bool Decode(QLatin1String raw)
    {
        // The buffer is shared by all values of the document, so what the last one left must go
        // first.
        decoded.resize(0);
        const char *p = raw.data();
        const char *stop = p + raw.size();
        while (p < stop) {
            char32_t c = static_cast<unsigned char>(*p);
            if (c == '&') {
                if (!DecodeReference(p, stop, c))
                    return false;
            } else if (c >= 0x80) {
                if (!DecodeUtf8(p, stop, c))
                    return false;
            } else {
                ++p;
            }
            // Checks references as well as plain characters: &#0; and &#xD800; are read as numbers
            // and refused here.
            if (!IsXmlChar(c))
                return false;
            // QString holds UTF-16, so a character from U+10000 up takes two units.
            if (c >= 0x10000) {
                decoded += QChar::highSurrogate(c);
                decoded += QChar::lowSurrogate(c);
            } else {
                decoded += QChar(char16_t(c));
            }
        }
        return true;
    }

    static bool DecodeReference(const char *&p, const char *stop, char32_t &c)
    {
        const char *semicolon = static_cast<const char *>(std::memchr(p, ';', stop - p));
        if (!semicolon)
            return false;
        // The text between "&" and ";". For &#x41; it is "#x41": base 16, digits from index 2, 4 *
        // 16 + 1 = 65, which is "A".
        const QLatin1String name(p + 1, semicolon - p - 1);
        p = semicolon + 1;
        static const std::pair<QLatin1String, char32_t> named[] = {
            {QLatin1String("lt"), '<'},   {QLatin1String("gt"), '>'},
            {QLatin1String("amp"), '&'},  {QLatin1String("quot"), '"'},
            {QLatin1String("apos"), '\''},
        };
        for (const auto &[entity, value] : named)
            if (name == entity) {
                c = value;
                return true;
            }
        // Eight characters leave at most seven decimal or six hexadecimal digits, so the sum below
        // cannot overflow 32 bits. Whether the number is a valid character is left to Decode.
        if (name.size() < 2 || name.size() > 8 || name[0] != QLatin1Char('#'))
            return false;
        const bool hex = name[1] == QLatin1Char('x');
        const int base = hex ? 16 : 10;
        const qsizetype first = hex ? 2 : 1;
        // "#x" alone has no digits and would otherwise give 0.
        if (first >= name.size())
            return false;
        c = 0;
        for (qsizetype i = first; i < name.size(); ++i) {
            const int digit = DigitValue(name.data()[i], base);
            if (digit < 0)
                return false;
            c = c * base + char32_t(digit);
        }
        return true;
    }

    // A strict UTF-8 sequence: no overlong forms, no surrogates, nothing beyond U+10FFFF.
    static bool DecodeUtf8(const char *&p, const char *stop, char32_t &c)
    {
        const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(p[i]); };
        const unsigned char lead = byte(0);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // C0 and C1 are missing because they could only start overlong forms; 80 to BF are
        // continuation bytes and cannot lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
            // The second byte's range is narrowed for certain leads: E0 needs A0 or more, else two
            // bytes would do, and ED stops at 9F, before the surrogates at U+D800. F0 and F4 below
            // do the same for overlong forms and for the limit U+10FFFF.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // Keeps a sequence cut off by the closing quote from being read past the value.
        if (stop - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            const unsigned char next = byte(i);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
                return false;
            // Each further byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives 0xE9.
            c = c << 6 | (next & 0x3F);
        }
        p += length;
        return true;
    }

    const char *at;
    const char *end;
    int maxDepth;
    TXmlElementTable &table;
    QString decoded;
};

} // namespace

// Adds below the table's document node without clearing it first, so the caller passes an empty
// table and discards what a false result leaves.
bool ReadPlainXmlDocument(const QByteArray &bytes, int maxDepth, TXmlElementTable &table)
{
    return PlainReader(bytes, maxDepth, table).Read();
}
