#pragma once

#include <QChar>
#include <QString>
#include <vector>

// What a position of an edit mask takes: a fixed literal or one input character of a class.
enum class MaskCharClass {
    Literal,
    Digit,                // "0": digit required
    DigitOptional,        // "9": digit allowed
    DigitOrSign,          // "#": digit, "+" or "-" allowed
    Letter,               // "L": letter required
    LetterOptional,       // "l": letter allowed
    AlphaNumeric,         // "A": letter or digit required
    AlphaNumericOptional, // "a": letter or digit allowed
    AnyChar,              // "C": any character required
    AnyCharOptional       // "c": any character allowed
};

// The case conversion in force at a position (">" upper, "<" lower, "<>" none).
enum class MaskCase { None, Upper, Lower };

struct MaskPosition
{
    MaskCharClass charClass = MaskCharClass::Literal;
    QChar literal;
    MaskCase caseConversion = MaskCase::None;

    bool IsLiteral() const { return charClass == MaskCharClass::Literal; }
    bool IsRequired() const;
};

// The text of a masked edit and its selection, before or after one editing step.
struct MaskEditState
{
    QString text;
    int selStart = 0;
    int selLength = 0;

    friend bool operator==(const MaskEditState &, const MaskEditState &) = default;
};

// The platform's edit-mask notation: "mask;save-literals;blank". The mask proper is made of
// input classes (0 9 # L l A a C c), literals ("\x" makes any x a literal; ":" and "/" are the
// locale's time and date separators; "_" is a space) and directives ("!" puts the blanks of a
// short text first, ">" "<" "<>" switch the case conversion). The save flag "0" makes Text
// the entered characters only; "1" or nothing keeps the literals in it. The blank character
// (default "_") fills the empty input positions of the edit text.
//
// The edit text always has one character per position. Every operation first fits the text
// it is given to the mask, so a text written directly into an edit (shorter, or with wrong
// characters) is edited as the mask says.
class EditMask
{
public:
    explicit EditMask(const QString &mask = QString());

    bool IsEmpty() const { return positions.empty(); }
    int Length() const { return int(positions.size()); }
    const MaskPosition &Position(int index) const { return positions[std::size_t(index)]; }
    bool SavesLiterals() const { return saveLiterals; }
    bool BlanksLead() const { return blanksLead; }

    // The character as the position stores it (case converted), or a null character when the
    // position refuses it. Literal positions refuse everything.
    QChar Accept(int index, QChar ch) const;

    // All input positions blank.
    QString EmptyText() const;
    // An edit text written as is: each character to the position of the same index, literals
    // fixed, characters the position refuses left blank, missing ones blank.
    QString FitEditText(const QString &value) const;
    // A Text written: with the save flag the value holds the literals (position by position,
    // spaces as blanks, right-aligned with "!"), without it only the input characters.
    QString FormatText(const QString &value) const;

    // The edit text as Text reads it under the save flag.
    QString Text(const QString &editText) const;
    // The whole edit text with blanks as spaces.
    QString TextWithLiterals(const QString &editText) const;
    // The input characters with blanks as spaces, the blanks of the short side cut off
    // (trailing ones, or leading ones with "!").
    QString TextWithoutLiterals(const QString &editText) const;

    // The first position whose character is missing (required and blank) or refused, or -1.
    int FirstInvalidPosition(const QString &editText) const;

    // The first input position at or after from, or -1.
    int NextInputPosition(int from) const;
    // The last input position before before, or -1.
    int PreviousInputPosition(int before) const;

    // Overwrite typing. A selection is blanked first; the character goes to the first input
    // position from the caret, and the caret moves on past literals. A character equal to the
    // literal under the caret steps over it. A refused character changes nothing.
    MaskEditState TypeChar(const MaskEditState &state, QChar ch) const;
    // A paste: the selection is blanked, then each character is typed; refused ones are
    // skipped, and typing stops at the end of the mask.
    MaskEditState TypeText(const MaskEditState &state, const QString &text) const;
    // Blanks the selection, else the input character before the caret (the caret moves to it).
    MaskEditState Backspace(const MaskEditState &state) const;
    // Blanks the selection, else the first input character from the caret (the caret moves
    // past it).
    MaskEditState Delete(const MaskEditState &state) const;
    // Blanks the input positions of the selection; the caret goes to its start.
    MaskEditState ClearSelection(const MaskEditState &state) const;

private:
    void Parse(const QString &maskProper);
    int InputCount() const;
    QChar BlankOrAccepted(int index, QChar ch) const;
    int CaretAfter(int index) const;
    MaskEditState Fitted(const MaskEditState &state) const;

    std::vector<MaskPosition> positions;
    bool saveLiterals = true;
    bool blanksLead = false;
    QChar blank = QLatin1Char('_');
};

// Where the trailing fields of a mask begin: the index of its first ";" that no "\" escapes,
// or -1 when it has none.
int MaskGetFldSeparator(const QString &mask);
// The save-literals flag of a mask: false only when its second field starts with "0".
bool MaskGetMaskSave(const QString &mask);
// The blank character of a mask: the first character of its third field, else "_".
QChar MaskGetMaskBlank(const QString &mask);
// A value formatted through a mask (as the mask's Text write does).
QString FormatMaskText(const QString &mask, const QString &value);
