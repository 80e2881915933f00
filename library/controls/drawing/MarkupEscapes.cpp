/*
 * Reads the dollar-sign escapes in marked-up text and reduces such text to plain text.
 * ReadMarkupEscape looks at the letter after the dollar, takes the argument that letter needs, and
 * returns the kind, the length and whatever the escape draws or changes. A caller moves on by that
 * length, as the loop in MarkupToPlainText does, keeping only the plain part. Arguments cut short
 * by the end of the text are used as far as they go, and the length counts only characters that
 * are there.
 */
#include "library/controls/drawing/MarkupEscapes.h"

namespace {

// Plain is a string because it may be longer than one character or empty: the ellipsis becomes
// three dots, the per mille sign nothing.
struct SymbolEscape
{
    char16_t Letter;
    char16_t Drawn;
    const char16_t *Plain;
};

// Symbols drawn as one character; the plain text is a look-alike, or nothing.
constexpr SymbolEscape Symbols[] = {
    {u'$', u'$', u"$"},    {u'p', u'.', u"."},     {u'e', u'\u2026', u"..."}, {u'g', u'\u00B0', u"\u00B0"},
    {u'r', u'\u00AE', u"\u00AE"}, {u't', u'\u00A9', u"\u00A9"}, {u'm', u'\u2219', u"*"},
    {u'n', u'\u2116', u"N"}, {u'=', u'\u2248', u"="}, {u'%', u'\u2030', u""},
    {u'o', u'\u03A9', u"\u041E\u043C"}, {u's', u'\u00B1', u"\u00B1"}, {u'-', u'\u2013', u"-"},
    {u'<', u'(', u"("},    {u'>', u')', u")"},     {u'd', u'\u2206', u"d"},
};

// The up to Count characters after the escape letter; fewer at the end of the text.
QString Argument(const QString &text, int position, int count)
{
    // The 2 skips the dollar and the escape letter. At the end of the text the result is empty.
    return text.mid(position + 2, count);
}

MarkupEscape Escape(EscapeKind kind, int length)
{
    MarkupEscape escape;
    escape.Kind = kind;
    escape.Length = length;
    return escape;
}

MarkupEscape SymbolOf(int length, const QString &drawn, const QString &plain)
{
    MarkupEscape escape = Escape(EscapeKind::Symbol, length);
    escape.Drawn = drawn;
    escape.Plain = plain;
    return escape;
}

MarkupEscape IndexDigit(QChar digit, IndexPosition position)
{
    MarkupEscape escape = Escape(EscapeKind::IndexDigit, 2);
    escape.Position = position;
    escape.Drawn = digit;
    // A subscript 0 vanishes from plain text while 1 to 3 stay as digits: "m$2" becomes "m2", but
    // "x$0" becomes "x".
    escape.Plain = digit == u'0' ? QString() : QString(digit);
    return escape;
}

MarkupEscape PositionOf(IndexPosition position)
{
    MarkupEscape escape = Escape(EscapeKind::Position, 2);
    escape.Position = position;
    return escape;
}

MarkupEscape StyleSwitch(EscapeKind kind, const QString &letter)
{
    MarkupEscape escape = Escape(kind, 2 + int(letter.size()));
    // With no letter left in the text, Style keeps its initial value and the length is 2.
    if (!letter.isEmpty())
        escape.Style = letter[0];
    return escape;
}

MarkupEscape CharacterEscape(const QString &text, int position, int digits)
{
    const QString code = Argument(text, position, digits);
    const QString character = HexCodeToChar(code);
    // The length counts the digits found, not the digits wanted: "$x41" is an "A" of length 4,
    // while "$x4" at the end of the text has length 3.
    return SymbolOf(2 + int(code.size()), character, character);
}

} // namespace

int HexDigitValue(QChar Digit)
{
    const char16_t c = Digit.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    // Other characters count as 0, so a caller cannot tell a bad digit from a real zero.
    return 0;
}

QString HexCodeToChar(const QString &Code)
{
    // Pads on the left and keeps the last four digits, so "41" becomes "0041", which is 65. Four
    // digits also keep the value within one char16_t.
    const QString digits = (QStringLiteral("0000") + Code).right(4);
    int value = 0;
    for (QChar digit : digits)
        value = value * 16 + HexDigitValue(digit);
    // Codes below 32 are control characters and give an empty string.
    return value < 32 ? QString() : QString(QChar(char16_t(value)));
}

QString FractionChar(const QString &Digits)
{
    // Brings the input to exactly two characters: a single "4" is looked up as "04", which matches
    // no fraction and gives an empty string.
    const QString pair = (QStringLiteral("00") + Digits).right(2);
    static const struct
    {
        const char *Pair;
        char16_t Fraction;
    } fractions[] = {{"12", u'\u00BD'}, {"14", u'\u00BC'}, {"34", u'\u00BE'}, {"18", u'\u215B'},
                     {"38", u'\u215C'}, {"58", u'\u215D'}, {"78", u'\u215E'}};
    for (const auto &fraction : fractions)
        if (pair == QLatin1String(fraction.Pair))
            return QString(QChar(fraction.Fraction));
    return {};
}

TColor HexToColor(const QString &Digits)
{
    // Short input is filled with zeros on the right and long input is cut, so the two indexes in
    // byte() stay in range. "80FF" becomes "80FF00": red 128, green 255, blue 0, with red in the
    // lowest byte of the TColor.
    const QString rrggbb = Digits.leftJustified(6, u'0', true);
    const auto byte = [&](int at) { return HexDigitValue(rrggbb[at]) * 16 + HexDigitValue(rrggbb[at + 1]); };
    return TColor(byte(0) | byte(2) << 8 | byte(4) << 16);
}

TColor ColorLetterToColor(QChar Letter, bool &UseStartColor)
{
    using namespace Colors;
    // The order is fixed by the hex digit used as the index: "c" is 12, clRed.
    static const TColor letterColors[] = {clBlack, clNavy, clGreen, clTeal, clMaroon, clPurple,
                                       clOlive, clGray, clSilver, clBlue, clLime, clAqua,
                                       clRed, clFuchsia, clYellow, clWhite};
    UseStartColor = false;
    const char16_t c = Letter.unicode();
    // Capital A to F are not accepted here, although HexDigitValue would read them; they reach the
    // default below.
    if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))
        return letterColors[HexDigitValue(Letter)];
    switch (c) {
    case u'g': return clGrayText;
    case u'h': return clHighlightText;
    case u'i': return clInfoText;
    case u'm': return clMenuText;
    case u'p': return clCaptionText;
    case u't': return clBtnText;
    case u'w': return clWindowText;
    default:
        // The 0 returned here is no colour choice, so callers must check UseStartColor before
        // using it.
        UseStartColor = true;
        return 0;
    }
}

MarkupEscape ReadMarkupEscape(const QString &Text, int Position)
{
    // A lone dollar at the end has length 1, as no letter follows it.
    if (Position + 1 >= Text.size())
        return Escape(EscapeKind::Nothing, 1);
    const char16_t letter = Text[Position + 1].unicode();
    // Symbols are looked up before the switch, so a letter in the table never reaches a case
    // below. A double dollar is found here with length 2, which keeps the second dollar from
    // opening another escape.
    for (const SymbolEscape &symbol : Symbols)
        if (symbol.Letter == letter)
            return SymbolOf(2, QString(QChar(symbol.Drawn)), QString::fromUtf16(symbol.Plain));
    switch (letter) {
    case u'&': {
        MarkupEscape escape = Escape(EscapeKind::Accelerator, 2);
        escape.Plain = QStringLiteral("&");
        return escape;
    }
    case u'1': case u'2': case u'3': return IndexDigit(QChar(letter), IndexPosition::Superscript);
    case u'0': return IndexDigit(QChar(letter), IndexPosition::Subscript);
    case u'^': return PositionOf(IndexPosition::Superscript);
    case u'_': return PositionOf(IndexPosition::Subscript);
    case u'~': return PositionOf(IndexPosition::Normal);
    case u'.': return Escape(EscapeKind::Gap, 2);
    case u'c': {
        const QString digits = Argument(Text, Position, 6);
        MarkupEscape escape = Escape(EscapeKind::Color, 2 + int(digits.size()));
        escape.Color = HexToColor(digits);
        return escape;
    }
    case u'i': {
        const QString letterText = Argument(Text, Position, 1);
        MarkupEscape escape = Escape(EscapeKind::Color, 2 + int(letterText.size()));
        // A missing letter reads as "0", which is black.
        escape.Color = ColorLetterToColor(letterText.isEmpty() ? QChar(u'0') : letterText[0],
                                          escape.UseStartColor);
        return escape;
    }
    case u'+': return StyleSwitch(EscapeKind::StyleOn, Argument(Text, Position, 1));
    case u'*': return StyleSwitch(EscapeKind::StyleOff, Argument(Text, Position, 1));
    case u'x': return CharacterEscape(Text, Position, 2);
    case u'u': return CharacterEscape(Text, Position, 4);
    case u'f': {
        const QString digits = Argument(Text, Position, 2);
        const QString fraction = FractionChar(digits);
        // An unknown pair draws nothing, but its digits are still consumed.
        return SymbolOf(2 + int(digits.size()), fraction, fraction);
    }
    // An unknown letter is swallowed together with its dollar.
    default: return Escape(EscapeKind::Nothing, 2);
    }
}

QString MarkupToPlainText(const QString &Text, bool DropAmpersandEscape)
{
    QString plain;
    int position = 0;
    while (position < Text.size()) {
        const int dollar = Text.indexOf(u'$', position);
        if (dollar < 0) {
            plain += Text.mid(position);
            break;
        }
        plain += Text.mid(position, dollar - position);
        const MarkupEscape escape = ReadMarkupEscape(Text, dollar);
        // "a$&b" becomes "a&b", or "ab" when DropAmpersandEscape is set.
        if (escape.Kind != EscapeKind::Accelerator || !DropAmpersandEscape)
            plain += escape.Plain;
        // Length is at least 1, so the loop moves forward on every escape.
        position = dollar + escape.Length;
    }
    return plain;
}
