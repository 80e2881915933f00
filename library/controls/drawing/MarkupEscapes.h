#pragma once

#include "platform/base/Color.h"

#include <QString>

// The "$" escapes of the caption markup, read one at a time. A caller scans the text for "$",
// treats the text before it as a literal run and hands the position of the "$" to
// ReadMarkupEscape, which tells what the escape does and how many characters it takes.
enum class EscapeKind {
    Nothing,     // unknown escapes and a "$" at the very end: no effect
    Symbol,      // characters that join the current run (Drawn), or plain text only (Plain)
    Accelerator, // "$&": nothing drawn, "&" in the plain text unless dropped
    IndexDigit,  // "$0" to "$3": a digit in subscript or superscript position
    Position,    // "$^", "$_", "$~"
    Gap,         // "$.": a one-pixel gap
    Color,       // "$c" and "$i"
    StyleOn,     // "$+"
    StyleOff,    // "$*"
};

enum class IndexPosition { Normal, Superscript, Subscript };

struct MarkupEscape
{
    EscapeKind Kind = EscapeKind::Nothing;
    int Length = 1;
    QString Drawn;
    QString Plain;
    IndexPosition Position = IndexPosition::Normal;
    // For Color: the colour, or UseStartColor for a letter without a colour of its own.
    TColor Color = 0;
    bool UseStartColor = false;
    // For StyleOn and StyleOff: 'b', 'i', 'u', 's', or a null character for no change.
    QChar Style;
};

// The escape whose "$" stands at Text[Position].
MarkupEscape ReadMarkupEscape(const QString &Text, int Position);

// The text with every escape replaced by its plain text: symbols by ASCII look-alikes where
// there are some, formatting dropped. With DropAmpersandEscape "$&" gives nothing, else "&".
QString MarkupToPlainText(const QString &Text, bool DropAmpersandEscape);

// The value of a hex digit; any other character counts as 0.
int HexDigitValue(QChar Digit);
// The character with the hex code (the last four digits of "0000" + Code); none below 32.
QString HexCodeToChar(const QString &Code);
// The vulgar fraction of a digit pair such as "12" or "78"; none for other pairs.
QString FractionChar(const QString &Digits);
// Six hex digits RRGGBB as a colour.
TColor HexToColor(const QString &Digits);
// The colour of a "$i" letter; UseStartColor for a letter without one.
TColor ColorLetterToColor(QChar Letter, bool &UseStartColor);
