/*
 * Turns a mask string into a list of positions and formats, reads, checks and edits texts against
 * it. The constructor reads the trailing fields and parses the part before them; after that the
 * methods are const and take the text as an argument, so one mask can serve many texts.
 * FitEditText is the common ground: formatting, reading and the editing steps pass through it and
 * can then index the text by position. Single characters go through Accept, whose null result
 * means refused, and the caret steps over literals with NextInputPosition and
 * PreviousInputPosition.
 */
#include "platform/ui/controls/EditMask.h"

#include "platform/base/FormatSettings.h"

#include <algorithm>

namespace {

const QChar FieldSeparator = QLatin1Char(';');
const QChar Escape = QLatin1Char('\\');
const QChar Space = QLatin1Char(' ');

bool IsAsciiDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// The input class of a mask character, or Literal when it is none.
MaskCharClass ClassOf(QChar ch)
{
    // Case matters: among the letters, upper case gives a required class and lower case an
    // optional one. Parse handles "!", "<", ">" and "\" before it asks here.
    switch (ch.unicode()) {
    case '0': return MaskCharClass::Digit;
    case '9': return MaskCharClass::DigitOptional;
    case '#': return MaskCharClass::DigitOrSign;
    case 'L': return MaskCharClass::Letter;
    case 'l': return MaskCharClass::LetterOptional;
    case 'A': return MaskCharClass::AlphaNumeric;
    case 'a': return MaskCharClass::AlphaNumericOptional;
    case 'C': return MaskCharClass::AnyChar;
    case 'c': return MaskCharClass::AnyCharOptional;
    default: return MaskCharClass::Literal;
    }
}

// The character a literal of the mask shows.
QChar LiteralOf(QChar ch)
{
    switch (ch.unicode()) {
    // The separators are read while the mask is parsed, so an EditMask keeps the ones in force
    // when it was built.
    case ':': return CurrentFormatSettings().TimeSeparator;
    case '/': return CurrentFormatSettings().DateSeparator;
    case '_': return Space;
    default: return ch;
    }
}

// Required and optional classes take the same characters; they differ only in IsRequired, when a
// position is left blank. Digits are ASCII only, while letters follow Unicode, so "L" also takes
// accented or Cyrillic ones.
bool ClassTakes(MaskCharClass charClass, QChar ch)
{
    switch (charClass) {
    case MaskCharClass::Literal:
        return false;
    case MaskCharClass::Digit:
    case MaskCharClass::DigitOptional:
        return IsAsciiDigit(ch);
    case MaskCharClass::DigitOrSign:
        return IsAsciiDigit(ch) || ch == QLatin1Char('+') || ch == QLatin1Char('-');
    case MaskCharClass::Letter:
    case MaskCharClass::LetterOptional:
        return ch.isLetter();
    case MaskCharClass::AlphaNumeric:
    case MaskCharClass::AlphaNumericOptional:
        return ch.isLetter() || IsAsciiDigit(ch);
    case MaskCharClass::AnyChar:
    case MaskCharClass::AnyCharOptional:
        return ch.isPrint();
    }
    return false;
}

QChar Converted(MaskCase caseConversion, QChar ch)
{
    switch (caseConversion) {
    case MaskCase::Upper: return ch.toUpper();
    case MaskCase::Lower: return ch.toLower();
    case MaskCase::None: return ch;
    }
    return ch;
}

// The trailing fields of a mask (after its field separator), empty when it has none.
QString TrailingFields(const QString &mask)
{
    // For "000;0;*" the separator is at 3 and the result is "0;*".
    const int separator = MaskGetFldSeparator(mask);
    return separator < 0 ? QString() : mask.mid(separator + 1);
}

} // namespace

bool MaskPosition::IsRequired() const
{
    switch (charClass) {
    case MaskCharClass::Digit:
    case MaskCharClass::Letter:
    case MaskCharClass::AlphaNumeric:
    case MaskCharClass::AnyChar:
        return true;
    // "#" ends up here together with the lower case classes, so it may stay blank.
    default:
        return false;
    }
}

int MaskGetFldSeparator(const QString &mask)
{
    for (int i = 0; i < mask.size(); ++i) {
        // Skips the escaped character: in "\;0;1" the result is 3, not 1. A "\" at the very end
        // moves i past the size and ends the loop.
        if (mask[i] == Escape)
            ++i;
        else if (mask[i] == FieldSeparator)
            return i;
    }
    return -1;
}

bool MaskGetMaskSave(const QString &mask)
{
    if (MaskGetFldSeparator(mask) < 0)
        return true;
    // An empty second field, as in "00;;*", keeps the literals too.
    return !TrailingFields(mask).startsWith(QLatin1Char('0'));
}

QChar MaskGetMaskBlank(const QString &mask)
{
    const QString fields = TrailingFields(mask);
    // The fields begin with the save flag, so the blank stands after the next ";": in "0;*" that
    // is index 1, and the blank is at 2. An empty third field, as in "0;", falls back to "_".
    const int separator = fields.indexOf(FieldSeparator);
    if (separator < 0 || separator + 1 >= fields.size())
        return QLatin1Char('_');
    return fields[separator + 1];
}

QString FormatMaskText(const QString &mask, const QString &value)
{
    // The mask is parsed anew on each call. An empty mask has no positions and gives an empty
    // text, whatever the value.
    return EditMask(mask).FormatText(value);
}

// The flag and the blank come from the whole mask string, but Parse gets only the part before the
// separator; otherwise the trailing fields would become positions.
EditMask::EditMask(const QString &mask)
    : saveLiterals(MaskGetMaskSave(mask)), blank(MaskGetMaskBlank(mask))
{
    const int separator = MaskGetFldSeparator(mask);
    Parse(separator < 0 ? mask : mask.left(separator));
}

void EditMask::Parse(const QString &maskProper)
{
    // Stays in force until the next directive, and each position stores the one current when it is
    // added: in ">L<l" the first letter turns upper case, the second lower case.
    MaskCase caseConversion = MaskCase::None;
    for (int i = 0; i < maskProper.size(); ++i) {
        const QChar ch = maskProper[i];
        if (ch == QLatin1Char('!')) {
            // Holds for the whole mask wherever it stands, and adds no position.
            blanksLead = true;
        } else if (ch == QLatin1Char('<') && maskProper.mid(i + 1, 1) == QLatin1String(">")) {
            // Tested before the lone "<", which would otherwise leave the ">" to switch to upper
            // case. At the end of the mask mid gives an empty string, so looking ahead stays in
            // bounds.
            caseConversion = MaskCase::None;
            ++i;
        } else if (ch == QLatin1Char('<')) {
            caseConversion = MaskCase::Lower;
        } else if (ch == QLatin1Char('>')) {
            caseConversion = MaskCase::Upper;
        } else if (ch == Escape) {
            // A trailing "\" has nothing to escape and stands for itself.
            const QChar literal = i + 1 < maskProper.size() ? maskProper[++i] : Escape;
            // Stored without ClassOf or LiteralOf: "\0" shows a zero and "\_" an underscore
            // instead of a space.
            positions.push_back({MaskCharClass::Literal, literal, caseConversion});
        } else {
            const MaskCharClass charClass = ClassOf(ch);
            const QChar literal = charClass == MaskCharClass::Literal ? LiteralOf(ch) : QChar();
            positions.push_back({charClass, literal, caseConversion});
        }
    }
}

int EditMask::InputCount() const
{
    int count = 0;
    for (const MaskPosition &position : positions)
        count += position.IsLiteral() ? 0 : 1;
    return count;
}

QChar EditMask::Accept(int index, QChar ch) const
{
    // TypeChar relies on this: it passes on the -1 that NextInputPosition returns when no input
    // position is left.
    if (index < 0 || index >= Length())
        return QChar();
    const MaskPosition &position = Position(index);
    if (!ClassTakes(position.charClass, ch))
        return QChar();
    return Converted(position.caseConversion, ch);
}

// A refused character turns into a blank instead of being dropped, so the characters after it keep
// their positions.
QChar EditMask::BlankOrAccepted(int index, QChar ch) const
{
    const QChar accepted = Accept(index, ch);
    return accepted.isNull() ? blank : accepted;
}

QString EditMask::EmptyText() const
{
    return FitEditText(QString());
}

QString EditMask::FitEditText(const QString &value) const
{
    // Starting from blanks covers a short value, and the loop bound cuts a long one. Under "00-00"
    // the value "1x/34" becomes "1_-34".
    QString text(Length(), blank);
    for (int i = 0; i < Length(); ++i) {
        // A character equal to the blank does not go through Accept: a blank "x" under ">" would
        // be stored as "X" and no longer count as blank.
        if (Position(i).IsLiteral())
            text[i] = Position(i).literal;
        else if (i < value.size() && value[i] != blank)
            text[i] = BlankOrAccepted(i, value[i]);
    }
    return text;
}

QString EditMask::FormatText(const QString &value) const
{
    if (saveLiterals) {
        // This value counts the literals, so it is padded to Length() and not to the number of
        // inputs: under "!999" the value "12" becomes " 12" and then "_12".
        QString padded = value;
        if (blanksLead && padded.size() < Length())
            padded.prepend(QString(Length() - padded.size(), Space));
        // Spaces turn into blanks before the fitting, because "C" and "c" would take a space as an
        // entered character.
        return FitEditText(padded.replace(Space, blank));
    }
    const int inputs = InputCount();
    const QString entered = value.left(inputs);
    // Index into entered, negative while the leading blanks of a short value last: for "!999;0"
    // and "12" it starts at 2 - 3 = -1, so the first position stays blank and the text is "_12".
    int next = blanksLead ? int(entered.size()) - inputs : 0;
    QString text = EmptyText();
    for (int i = 0; i < Length(); ++i) {
        if (Position(i).IsLiteral())
            continue;
        if (next >= 0 && next < entered.size() && entered[next] != Space)
            text[i] = BlankOrAccepted(i, entered[next]);
        // Literals do not get this far, as the value has no characters for them: "1234" under
        // "00-00;0" gives "12-34".
        ++next;
    }
    return text;
}

QString EditMask::Text(const QString &editText) const
{
    return saveLiterals ? TextWithLiterals(editText) : TextWithoutLiterals(editText);
}

QString EditMask::TextWithLiterals(const QString &editText) const
{
    QString text = FitEditText(editText);
    // Literals are left out because one may look like the blank, as "\_" does with the default
    // blank.
    for (int i = 0; i < Length(); ++i)
        if (!Position(i).IsLiteral() && text[i] == blank)
            text[i] = Space;
    return text;
}

QString EditMask::TextWithoutLiterals(const QString &editText) const
{
    const QString fitted = FitEditText(editText);
    QString text;
    for (int i = 0; i < Length(); ++i)
        if (!Position(i).IsLiteral())
            text += fitted[i] == blank ? Space : fitted[i];
    if (blanksLead) {
        // Inner spaces stay, so that FormatText can align the value to the right again. When all
        // are spaces, first is the end and the result is empty.
        const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c != Space; });
        return text.mid(int(first - text.cbegin()));
    }
    // "1_-3_" under "00-00;0" reads as "1 3"; the inner space lets FormatText put the 3 back in
    // its place.
    while (text.endsWith(Space))
        text.chop(1);
    return text;
}

int EditMask::FirstInvalidPosition(const QString &editText) const
{
    for (int i = 0; i < Length(); ++i) {
        if (Position(i).IsLiteral())
            continue;
        // Checks the text as it stands: fitting it first would blank a refused character, and an
        // optional position would then pass.
        const QChar ch = i < editText.size() ? editText[i] : blank;
        if (ch == blank ? Position(i).IsRequired() : Accept(i, ch).isNull())
            return i;
    }
    return -1;
}

int EditMask::NextInputPosition(int from) const
{
    for (int i = std::max(from, 0); i < Length(); ++i)
        if (!Position(i).IsLiteral())
            return i;
    return -1;
}

int EditMask::PreviousInputPosition(int before) const
{
    for (int i = std::min(before, Length()) - 1; i >= 0; --i)
        if (!Position(i).IsLiteral())
            return i;
    return -1;
}

int EditMask::CaretAfter(int index) const
{
    // Behind the last input position the caret stops right after it, before any closing literals:
    // in "(00)" index 2 gives 3.
    const int next = NextInputPosition(index + 1);
    return next < 0 ? index + 1 : next;
}

MaskEditState EditMask::Fitted(const MaskEditState &state) const
{
    // The start is clamped first, since the room for the length depends on it: start 3 and length
    // 9 on five positions give 3 and 2. ClearSelection needs this to stay inside the text.
    const int start = std::clamp(state.selStart, 0, Length());
    const int length = std::clamp(state.selLength, 0, Length() - start);
    return {FitEditText(state.text), start, length};
}

MaskEditState EditMask::ClearSelection(const MaskEditState &state) const
{
    MaskEditState result = Fitted(state);
    for (int i = result.selStart; i < result.selStart + result.selLength; ++i)
        if (!Position(i).IsLiteral())
            result.text[i] = blank;
    result.selLength = 0;
    return result;
}

MaskEditState EditMask::TypeChar(const MaskEditState &state, QChar ch) const
{
    const MaskEditState fitted = Fitted(state);
    const int caret = fitted.selStart;
    // In "12-__" with the caret at 2, typing "-" moves it to 3 and leaves the text alone.
    // Adjoining literals are stepped over together.
    if (caret < Length() && Position(caret).IsLiteral() && Position(caret).literal == ch) {
        MaskEditState result = ClearSelection(fitted);
        while (result.selStart < Length() && Position(result.selStart).IsLiteral())
            ++result.selStart;
        return result;
    }
    // The character is tested before anything changes, so a refused one returns the given state
    // with its selection intact. In "12-__" with the caret at 2, "3" goes to index 3 and the caret
    // to 4.
    const int target = NextInputPosition(caret);
    const QChar accepted = Accept(target, ch);
    if (accepted.isNull())
        return state;
    MaskEditState result = ClearSelection(fitted);
    result.text[target] = accepted;
    result.selStart = CaretAfter(target);
    return result;
}

MaskEditState EditMask::TypeText(const MaskEditState &state, const QString &text) const
{
    // The selection is gone even when every character is refused afterwards.
    MaskEditState result = ClearSelection(state);
    for (QChar ch : text) {
        if (result.selStart >= Length())
            break;
        // With "12-34" typed into "00-00", the "2" already takes the caret to 3, where the digit
        // position refuses "-"; then "34" follows.
        result = TypeChar(result, ch);
    }
    return result;
}

MaskEditState EditMask::Backspace(const MaskEditState &state) const
{
    const MaskEditState fitted = Fitted(state);
    if (fitted.selLength > 0)
        return ClearSelection(fitted);
    // In "12-34" with the caret at 3 this finds index 1, across the literal, and the result is
    // "1_-34". Nothing moves up to close the gap.
    const int target = PreviousInputPosition(fitted.selStart);
    if (target < 0)
        return fitted;
    MaskEditState result = fitted;
    result.text[target] = blank;
    result.selStart = target;
    return result;
}

MaskEditState EditMask::Delete(const MaskEditState &state) const
{
    const MaskEditState fitted = Fitted(state);
    if (fitted.selLength > 0)
        return ClearSelection(fitted);
    // In "12-34" with the caret at 2 this blanks index 3 and moves the caret to 4, so repeated
    // Delete blanks one character after another.
    const int target = NextInputPosition(fitted.selStart);
    if (target < 0)
        return fitted;
    MaskEditState result = fitted;
    result.text[target] = blank;
    result.selStart = CaretAfter(target);
    return result;
}
