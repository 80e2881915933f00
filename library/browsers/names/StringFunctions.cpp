/*
 * Supplies the calculator's text functions. Each one checks the number and kinds of its arguments
 * with HasKinds, returns false without touching the result when they do not fit, and otherwise
 * stores a string or an integer and returns true. Positions are 1-based for the user and turned
 * into Qt's 0-based ones inside Copy and FoundPosition, which MIDDLE and POS share. Counts that
 * are out of range are clamped rather than refused, except for a repetition that would grow too
 * long, which throws.
 */
#include "library/browsers/calculator/CalculatorMessages.h"
#include "library/browsers/names/BuiltinFunctionTable.h"

namespace {

// The longest text STRING makes.
constexpr qint64 MaxRepeatedLength = qint64(1) << 24;
// RIGHT and the searched part of POS take at most this many characters.
constexpr qsizetype MaxPartLength = 32767;

// Callers read arguments[0] only after this has returned true.
bool IsOneString(const TArgumentDynArray &arguments)
{
    return HasKinds(arguments, {erString});
}

bool Length(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!IsOneString(arguments))
        return false;
    // The size counts UTF-16 units, so a character outside the basic plane counts as two.
    // Positions and counts in the other functions use the same units.
    result = IntegerResult(qint32(arguments[0].StrValue.size()));
    return true;
}

bool IsBlank(QChar c)
{
    // Takes in the space and the control characters below it, such as tab and line breaks. A
    // no-break space, code 160, is not blank here.
    return c.unicode() <= 32;
}

// For "  ab " begin moves to 2 and end to 4, which leaves the two characters "ab". In a text of
// blanks begin and end meet, and the bound in each loop keeps them from crossing, so the result is
// empty.
template <bool Leading, bool Trailing>
bool Trim(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!IsOneString(arguments))
        return false;
    const QString &text = arguments[0].StrValue;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (Leading && begin < end && IsBlank(text[begin]))
        ++begin;
    while (Trailing && end > begin && IsBlank(text[end - 1]))
        --end;
    result = StringResult(text.mid(begin, end - begin));
    return true;
}

bool Left(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!HasKinds(arguments, {erString, erInteger}))
        return false;
    // QString::left returns the whole text for a negative count, so the count is raised to 0 first
    // to give an empty text.
    result = StringResult(arguments[0].StrValue.left(std::max(arguments[1].IntValue, 0)));
    return true;
}

bool Right(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!HasKinds(arguments, {erString, erInteger}))
        return false;
    // As in Left, a negative count must become 0, because QString::right would also return the
    // whole text.
    const qsizetype count = std::min<qsizetype>(std::max(arguments[1].IntValue, 0), MaxPartLength);
    result = StringResult(arguments[0].StrValue.right(count));
    return true;
}

// Count characters from the 1-based Start; a start before the text counts from its beginning.
QString Copy(const QString &text, qint64 start, qint64 count)
{
    // Only the start moves, the count is not shortened: start -1 with count 2 gives the first two
    // characters.
    start = std::max<qint64>(start, 1);
    if (count <= 0 || start > text.size())
        return QString();
    // The count is cut to what remains: in a text of 5 characters, start 4 with count 10 takes 2.
    return text.mid(start - 1, std::min<qint64>(count, text.size() - start + 1));
}

bool Middle(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!HasKinds(arguments, {erString, erInteger, erInteger}))
        return false;
    result = StringResult(Copy(arguments[0].StrValue, arguments[1].IntValue, arguments[2].IntValue));
    return true;
}

bool Repeat(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!HasKinds(arguments, {erString, erInteger}))
        return false;
    const QString &text = arguments[0].StrValue;
    // Zero and negative counts give the text once, not an empty text.
    const qint64 times = std::max(arguments[1].IntValue, 1);
    // Tested before the memory is requested, and in 64 bits so that the product cannot wrap. Two
    // characters repeated 8388608 times make exactly 16777216 and still pass.
    if (text.size() * times > MaxRepeatedLength)
        throw ECalculatorError(CalculatorMessages::OutOfMemory());
    result = StringResult(text.repeated(times));
    return true;
}

qint32 FoundPosition(const QString &sub, const QString &text)
{
    // indexOf finds an empty text at 0, which would be reported as position 1; here it counts as
    // not found.
    if (sub.isEmpty())
        return 0;
    // indexOf gives -1 when there is no match, so adding 1 yields both the 1-based position and 0
    // for not found. The search is case-sensitive.
    return qint32(text.indexOf(sub) + 1);
}

bool Pos(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (HasKinds(arguments, {erString, erString})) {
        result = IntegerResult(FoundPosition(arguments[0].StrValue, arguments[1].StrValue));
        return true;
    }
    if (!HasKinds(arguments, {erString, erString, erInteger}))
        return false;
    const qint32 start = std::max(arguments[2].IntValue, 1);
    // With a start, a match must lie wholly within the 32767 characters from there. The form with
    // two arguments searches the entire text.
    const qint32 found = FoundPosition(arguments[0].StrValue, Copy(arguments[1].StrValue, start, MaxPartLength));
    // Shifts the position back to the full text: "a" in "banana" from 3 is found at 2 in "nana",
    // and 2 + 3 - 1 is 4. Zero is kept apart, or a failed search would give 2.
    result = IntegerResult(found == 0 ? 0 : found + start - 1);
    return true;
}

bool UpCase(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!IsOneString(arguments))
        return false;
    // The length can change, as "ß" becomes "SS".
    result = StringResult(arguments[0].StrValue.toUpper());
    return true;
}

bool LoCase(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!IsOneString(arguments))
        return false;
    result = StringResult(arguments[0].StrValue.toLower());
    return true;
}

bool Chr(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!HasKinds(arguments, {erInteger}))
        return false;
    // The cast keeps the low 16 bits of the code, so 65601, which is 65536 + 65, gives "A".
    result = StringResult(QString(QChar(char16_t(arguments[0].IntValue))));
    return true;
}

// Lower case, then a capital for each letter that starts the text or follows a character
// that is neither a letter nor a digit.
bool WordCase(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!IsOneString(arguments))
        return false;
    QString text = arguments[0].StrValue.toLower();
    bool wordStart = true;
    for (QChar &c : text) {
        // "O'NEIL 2ND" becomes "O'Neil 2nd": the apostrophe starts a new word, while the digit
        // does not, so the n after it stays small.
        if (c.isLetter() && wordStart)
            c = c.toUpper();
        wordStart = !c.isLetterOrNumber();
    }
    result = StringResult(text);
    return true;
}

} // namespace

void AddStringFunctions(BuiltinFunctionTable &table)
{
    table.insert(QStringLiteral("LENGTH"), Length);
    // The flags stand for leading and trailing blanks, in that order.
    table.insert(QStringLiteral("TRIM"), Trim<true, true>);
    table.insert(QStringLiteral("TRIMLEFT"), Trim<true, false>);
    table.insert(QStringLiteral("TRIMRIGHT"), Trim<false, true>);
    table.insert(QStringLiteral("LEFT"), Left);
    table.insert(QStringLiteral("RIGHT"), Right);
    table.insert(QStringLiteral("MIDDLE"), Middle);
    table.insert(QStringLiteral("STRING"), Repeat);
    table.insert(QStringLiteral("POS"), Pos);
    table.insert(QStringLiteral("UPCASE"), UpCase);
    table.insert(QStringLiteral("LOCASE"), LoCase);
    table.insert(QStringLiteral("CHR"), Chr);
    table.insert(QStringLiteral("WORDCASE"), WordCase);
}
