/*
 * Exercises EditMask, which reads a mask string and applies it to formatting, typing, deletion,
 * pasting and validation. The tests are mostly tables of mask, input and expected result, and the
 * failure text names the row. Editing operations take a MaskEditState of text, selection start and
 * selection length and return a new one. The fixture sets the date and time separators first,
 * since masks with an unescaped slash or colon show those instead.
 */
#include "platform/ui/controls/EditMask.h"

#include "platform/base/FormatSettings.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Russian separators differ from the mask's own ":" and "/", which shows that they are taken
// from the settings.
class EditMaskTest : public ::testing::Test
{
protected:
    static FormatSettings Separators()
    {
        FormatSettings settings;
        settings.DateSeparator = QLatin1Char('.');
        settings.TimeSeparator = QLatin1Char('-');
        return settings;
    }

    // Held as a member so that the separators are in force before a test body builds its first
    // mask and are released with the fixture.
    FormatSettingsScope separators{Separators()};
};

QString Q(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST_F(EditMaskTest, ReadsTheFieldsOfAMask)
{
    struct Case { const char *mask; int separator; bool save; char blank; const char *empty; };
    // The separator is the index of the semicolon that ends the mask part, -1 without one; an
    // escaped semicolon is a literal, so \;00;0;_ gives 4 and not 1. An empty save field counts as
    // saving, and the blank defaults to an underscore. A final backslash stands for itself, an
    // unescaped underscore shows a space, and the signs for case and direction take no position.
    const Case cases[] = {
        {"000", -1, true, '_', "___"},
        {"000;0;_", 3, false, '_', "___"},
        {"000;1;*", 3, true, '*', "***"},
        {"000;0", 3, false, '_', "___"},
        {"000;;#", 3, true, '#', "###"},
        {"000;0; ", 3, false, ' ', "   "},
        {"\\;00;0;_", 4, false, '_', ";__"},
        {"!000-00-00;1;_", 10, true, '_', "___-__-__"},
        {"99/99/00", -1, true, '_', "__.__.__"},
        {"90:00", -1, true, '_', "__-__"},
        {"\\0\\9_\\:", -1, true, '_', "09 :"},
        {">LL<ll<>cc!", -1, true, '_', "______"},
        {"aa\\", -1, true, '_', "__\\"},
        {"", -1, true, '_', ""},
    };
    for (const Case &c : cases) {
        const QString mask = Q(c.mask);
        const EditMask editMask(mask);
        EXPECT_EQ(MaskGetFldSeparator(mask), c.separator) << c.mask;
        EXPECT_EQ(MaskGetMaskSave(mask), c.save) << c.mask;
        EXPECT_EQ(MaskGetMaskBlank(mask), QLatin1Char(c.blank)) << c.mask;
        EXPECT_EQ(editMask.SavesLiterals(), c.save) << c.mask;
        EXPECT_EQ(editMask.EmptyText(), Q(c.empty)) << c.mask;
    }
    EXPECT_TRUE(EditMask(QStringLiteral("!0")).BlanksLead());
    EXPECT_FALSE(EditMask(QStringLiteral("0")).BlanksLead());
    // Fields without a mask part in front still count as no mask.
    EXPECT_TRUE(EditMask(QStringLiteral(";1;_")).IsEmpty());
}

TEST_F(EditMaskTest, AcceptsCharactersByClassAndCase)
{
    // position -1 in expected: refused.
    struct Case { const char *mask; int position; const char *typed; const char *stored; };
    // An empty stored text means the character is refused. Letters include Cyrillic ones, # adds
    // the signs to the digits, and C takes a space where a does not. A > or < sets the case until
    // the other sign or <>, so >L<>L keeps a typed y. Literal positions and positions past the end
    // refuse too.
    const Case cases[] = {
        {"0", 0, "5", "5"}, {"0", 0, "a", ""}, {"0", 0, "+", ""}, {"0", 0, " ", ""},
        {"9", 0, "0", "0"}, {"9", 0, "x", ""},
        {"#", 0, "7", "7"}, {"#", 0, "+", "+"}, {"#", 0, "-", "-"}, {"#", 0, "*", ""},
        {"L", 0, "q", "q"}, {"L", 0, "Ж", "Ж"}, {"L", 0, "1", ""},
        {"l", 0, "z", "z"}, {"l", 0, "_", ""},
        {"A", 0, "b", "b"}, {"A", 0, "4", "4"}, {"A", 0, "-", ""},
        {"a", 0, "щ", "щ"}, {"a", 0, " ", ""},
        {"C", 0, "-", "-"}, {"C", 0, " ", " "},
        {"c", 0, "%", "%"}, {"c", 0, "\t", ""},
        {">L", 0, "ж", "Ж"}, {">C", 0, "b", "B"}, {"<A", 0, "Q", "q"}, {">0", 0, "3", "3"},
        {">L<L", 1, "Y", "y"}, {">L<>L", 1, "y", "y"}, {"<L>L", 1, "q", "Q"},
        {"0-0", 1, "-", ""}, {"0", 1, "1", ""},
    };
    for (const Case &c : cases) {
        const QChar stored = EditMask(Q(c.mask)).Accept(c.position, Q(c.typed).front());
        // A null QChar is mapped to an empty string by hand, because a QString built from it would
        // hold one character.
        EXPECT_EQ(stored.isNull() ? QString() : QString(stored), Q(c.stored))
            << c.mask << " " << c.position << " " << c.typed;
    }
}

TEST_F(EditMaskTest, FormatsAndReadsTextsUnderTheSaveFlag)
{
    struct Case { const char *mask; const char *written; const char *editText; const char *text; };
    // With ! the value fills from the right, so 1234 gives ___-12-34, else 123-4_-__. Under save 0
    // the value has no literals, and an inner blank reads as a space, so 1_3 reads 1 3. Under save
    // 1 literals count as characters: in 12 x5 the x falls on the dash's place and 5 lands in the
    // second group.
    const Case cases[] = {
        {"!000-00-00;0;_", "1550437", "155-04-37", "1550437"},
        {"!000-00-00;0;_", "1234", "___-12-34", "1234"},
        {"000-00-00;0;_", "1234", "123-4_-__", "1234"},
        {"000-00-00;0;_", "", "___-__-__", ""},
        {"000;0;_", "12345", "123", "123"},
        {"000;0;_", "1a3", "1_3", "1 3"},
        {"000;0;*", "1 3", "1*3", "1 3"},
        {"!999;0;_", "1  ", "1__", "1  "},
        {"000-00-00;1;_", "123-45-67", "123-45-67", "123-45-67"},
        {"000-00-00;1;_", "", "___-__-__", "   -  -  "},
        {"000-00-00;1;_", "12 x5", "12_-5_-__", "12 -5 -  "},
        {"!000-00-00;1;_", "04-37", "___-04-37", "   -04-37"},
        {"000-00", "123-45", "123-45", "123-45"},
        {">LLL;0;_", "abc", "ABC", "ABC"},
        {"99/99/0000;1;_", "01.02.2003", "01.02.2003", "01.02.2003"},
        {"\\(000\\)_00;0; ", "12345", "(123) 45", "12345"},
    };
    for (const Case &c : cases) {
        const EditMask mask(Q(c.mask));
        EXPECT_EQ(mask.FormatText(Q(c.written)), Q(c.editText)) << c.mask << " " << c.written;
        // Reading starts from the expected text, not from FormatText's result, so each direction
        // fails alone.
        EXPECT_EQ(mask.Text(Q(c.editText)), Q(c.text)) << c.mask << " " << c.editText;
        EXPECT_EQ(FormatMaskText(Q(c.mask), Q(c.written)), Q(c.editText)) << c.mask;
    }
    // Both readings ignore the mask's own save flag of 0: one mask gives the text with and without
    // literals.
    const EditMask phone(QStringLiteral("!000-00-00;0;_"));
    EXPECT_EQ(phone.TextWithLiterals(QStringLiteral("___-04-37")), QStringLiteral("   -04-37"));
    EXPECT_EQ(phone.TextWithoutLiterals(QStringLiteral("___-04-37")), QStringLiteral("0437"));
}

TEST_F(EditMaskTest, FormatsTheSampleInputsThroughTheirMasks)
{
    struct Case { const char *mask; const char *sample; const char *display; };
    // Each sample has exactly as many characters as its mask has input positions, so no blank
    // appears; 011008 and 1927 show the fixture's dot and dash.
    const Case cases[] = {
        {"!000-00-00;0;_", "1550437", "155-04-37"},
        {"!\\(999\\)\\-000-0000;0;_", "4951550437", "(495)-155-0437"},
        {"!000\\-000-0000;0;_", "9131234567", "913-123-4567"},
        {"!00-00-00;0;_", "651386", "65-13-86"},
        {"!000000;0;_", "634000", "634000"},
        {"!99/99/00;0;_", "011008", "01.10.08"},
        {"!90:00;0;_", "1927", "19-27"},
        {"!90:00:00.000;0;_", "192728125", "19-27-28.125"},
        {"!0000 000000;0;_", "6900123456", "6900 123456"},
        {"!00 № 0000000;0;_", "621234567", "62 № 1234567"},
        {"!000 000 000 00;0;_", "70011122233", "700 111 222 33"},
        {"!000 000 000;0;_", "701234567", "701 234 567"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatMaskText(Q(c.mask), Q(c.sample)), Q(c.display)) << c.mask;
}

TEST_F(EditMaskTest, FitsATextWrittenDirectly)
{
    struct Case { const char *mask; const char *value; const char *fitted; };
    // Text is fitted place by place, not shifted past literals: in 12-34 the dash is refused as
    // the third digit, the 3 gives way to the literal and the 4 stays at index 4. Missing places
    // get blanks, here 0 for the time, and excess is cut.
    const Case cases[] = {
        {"99\\:99\\:99\\.9;0;0", "18:00", "18:00:00.0"},
        {"000-00", "12-34", "12_-4_"},
        {"000-00", "123-4567", "123-45"},
        {"000-00", "1x3", "1_3-__"},
        {">LL", "ab", "AB"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditMask(Q(c.mask)).FitEditText(Q(c.value)), Q(c.fitted)) << c.mask << " " << c.value;
}

TEST_F(EditMaskTest, TypesOverTheTextAndSkipsLiterals)
{
    struct Case {
        const char *mask; const char *before; int selStart; int selLength; const char *typed;
        const char *after; int caret; int selLength_after;
    };
    // An accepted character overwrites and the caret jumps to the next input position, so 3 typed
    // at 2 ends at 4, past the dash. Typing the literal under the caret just steps over it. A
    // selection is blanked before an accepted character goes in, but a refused one leaves text and
    // selection alone. A text shorter than the mask is completed with blanks.
    const Case cases[] = {
        {"000-00", "___-__", 0, 0, "1", "1__-__", 1, 0},
        {"000-00", "12_-__", 2, 0, "3", "123-__", 4, 0},
        {"000-00", "123-__", 3, 0, "4", "123-4_", 5, 0},
        {"000-00", "123-__", 3, 0, "-", "123-__", 4, 0},
        {"000-00", "123-45", 5, 0, "6", "123-46", 6, 0},
        {"000-00", "123-45", 6, 0, "6", "123-45", 6, 0},
        {"000-00", "___-__", 0, 0, "a", "___-__", 0, 0},
        {"000-00", "123-45", 1, 3, "9", "19_-45", 2, 0},
        {"000-00", "123-45", 1, 3, "x", "123-45", 1, 3},
        {"\\(000\\)", "(___)", 0, 0, "5", "(5__)", 2, 0},
        {"\\(000\\)", "(12_)", 3, 0, "3", "(123)", 4, 0},
        {">L<L", "__", 0, 0, "a", "A_", 1, 0},
        {">L<L", "A_", 1, 0, "B", "Ab", 2, 0},
        {"!000", "___", 0, 0, "7", "7__", 1, 0},
        {"00_00", "12 __", 2, 0, "3", "12 3_", 4, 0},
        {"00_00", "12 __", 2, 0, " ", "12 __", 3, 0},
        {"99\\:99;0;0", "1", 1, 0, "2", "12:00", 3, 0},
    };
    for (const Case &c : cases) {
        const MaskEditState after = EditMask(Q(c.mask)).TypeChar({Q(c.before), c.selStart, c.selLength},
                                                                 Q(c.typed).front());
        EXPECT_EQ(after, (MaskEditState{Q(c.after), c.caret, c.selLength_after}))
            << c.mask << " " << c.before << " at " << c.selStart << " typed " << c.typed << " gave "
            << after.text.toStdString() << " " << after.selStart;
    }
}

TEST_F(EditMaskTest, BackspaceAndDeleteLeaveBlanks)
{
    enum Key { Backspace, Delete };
    struct Case {
        Key key; const char *before; int selStart; int selLength; const char *after; int caret;
    };
    // Deleted characters turn into blanks and the rest stays in place. Backspace at 4 skips the
    // dash and blanks index 2, where the caret ends; Delete at 3 skips it forward, blanks index 4
    // and ends at 5. With a selection both blank its input positions and put the caret at its
    // start.
    const Case cases[] = {
        {Backspace, "123-45", 4, 0, "12_-45", 2},
        {Backspace, "123-45", 6, 0, "123-4_", 5},
        {Backspace, "123-45", 0, 0, "123-45", 0},
        {Backspace, "123-45", 1, 4, "1__-_5", 1},
        {Delete, "123-45", 0, 0, "_23-45", 1},
        {Delete, "123-45", 2, 0, "12_-45", 4},
        {Delete, "123-45", 3, 0, "123-_5", 5},
        {Delete, "123-45", 6, 0, "123-45", 6},
        {Delete, "123-45", 0, 6, "___-__", 0},
        {Delete, "12", 0, 0, "_2_-__", 1},
    };
    const EditMask mask(QStringLiteral("000-00"));
    for (const Case &c : cases) {
        const MaskEditState before{Q(c.before), c.selStart, c.selLength};
        const MaskEditState after = c.key == Backspace ? mask.Backspace(before) : mask.Delete(before);
        EXPECT_EQ(after, (MaskEditState{Q(c.after), c.caret, 0}))
            << (c.key == Backspace ? "Backspace " : "Delete ") << c.before << " at " << c.selStart
            << "+" << c.selLength << " gave " << after.text.toStdString() << " " << after.selStart;
    }
}

TEST_F(EditMaskTest, PastesThroughTheMask)
{
    struct Case {
        const char *mask; const char *before; int selStart; int selLength; const char *pasted;
        const char *after; int caret;
    };
    // Refused characters are skipped without using up a place, so 1a2b3 gives 123, and text with
    // or without literals pastes alike. What does not fit is dropped. Unlike a single refused key,
    // pasting x over a selection still blanks it.
    const Case cases[] = {
        {"!000-00-00;1;_", "___-__-__", 0, 0, "155-04-37", "155-04-37", 9},
        {"!000-00-00;1;_", "___-__-__", 0, 0, "1550437", "155-04-37", 9},
        {"000-00", "___-__", 0, 0, "1a2b3", "123-__", 4},
        {"000-00", "123-45", 0, 6, "9", "9__-__", 1},
        {"000-00", "123-45", 4, 0, "6789", "123-67", 6},
        {"000-00", "123-45", 0, 0, "abc", "123-45", 0},
        {"000-00", "123-45", 0, 2, "x", "__3-45", 0},
        {">LL-00", "__-__", 0, 0, "ab-12", "AB-12", 5},
        {"\\(000\\)000", "(___)___", 0, 0, "(495)1234", "(495)123", 8},
    };
    for (const Case &c : cases) {
        const MaskEditState after = EditMask(Q(c.mask)).TypeText({Q(c.before), c.selStart, c.selLength},
                                                                 Q(c.pasted));
        EXPECT_EQ(after, (MaskEditState{Q(c.after), c.caret, 0}))
            << c.mask << " pasted " << c.pasted << " gave " << after.text.toStdString() << " "
            << after.selStart;
    }
}

TEST_F(EditMaskTest, FindsTheFirstInvalidPosition)
{
    struct Case { const char *mask; const char *text; int invalid; };
    // The result is -1 for a valid text. A blank fails in 0, L, A and C but passes in 9, # and the
    // lower-case classes. Under 00:00 the text 12 ends before index 2, the literal, so the first
    // missing place is 3.
    const Case cases[] = {
        {"000-00", "123-45", -1},
        {"000-00", "123-4_", 5},
        {"000-00", "1_3-__", 1},
        {"099", "1__", -1},
        {"0LAC", "1aZ ", -1},
        {"0LAC", "1_Z-", 1},
        {"0LAC", "1a_-", 2},
        {"0LAC", "1aZ_", 3},
        {"laca9#", "______", -1},
        {"00:00", "12", 3},
        {"000", "1a3", 1},
        {"0000000 0000;1;_", "1234567 0001", -1},
        {"0000000 0000;1;_", "1234567 000_", 11},
        {"99\\:99;0;0", "00:00", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditMask(Q(c.mask)).FirstInvalidPosition(Q(c.text)), c.invalid) << c.mask << " " << c.text;
}
