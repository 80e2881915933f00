/*
 * Checks the conversion between GUIDs and their braced text, at compile time for literals and at
 * run time for strings. One sample value is shared by the tests as the expected result and as a
 * contrast.
 */
#include "platform/com/ComErrors.h"
#include "platform/com/Guid.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Being constexpr, a literal that could not be parsed in a constant expression would stop the
// build.
constexpr TGUID entryClass = GUIDLiteral("{701DCE56-4B17-4E0E-8A42-B7D3C8A89889}");
static_assert(entryClass.D1 == 0x701DCE56 && entryClass.D2 == 0x4B17 && entryClass.D3 == 0x4E0E);
// D4 takes the last sixteen digits in text order: 8A42 fills bytes 0 and 1, and the final 89 lands
// in byte 7.
static_assert(entryClass.D4[0] == 0x8A && entryClass.D4[1] == 0x42 && entryClass.D4[7] == 0x89);
static_assert(TGUID{}.IsNull() && !entryClass.IsNull());

} // namespace

TEST(Guid, ReadsEitherCaseAndWritesUpperCase)
{
    const TGUID lower = StringToGUID(QStringLiteral("{701dce56-4b17-4e0e-8a42-b7d3c8a89889}"));
    EXPECT_EQ(lower, entryClass);
    EXPECT_EQ(GUIDToString(lower), QStringLiteral("{701DCE56-4B17-4E0E-8A42-B7D3C8A89889}"));
    // Leading zeros and the highest digits survive the round trip.
    for (const QString &text : {QStringLiteral("{00000001-0002-0003-0405-060708090A0B}"),
                               QStringLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}")}) {
        EXPECT_EQ(GUIDToString(StringToGUID(text)), text);
        // Guards against a parser that gives the same value for every text.
        EXPECT_NE(StringToGUID(text), entryClass);
    }
}

TEST(Guid, RejectsEveryTextThatIsNotTheBracedForm)
{
    // Apart from the null string, the texts are near misses: braces absent or replaced, a digit
    // too few or too many, a dash moved, a letter beyond F, a Cyrillic letter, a leading space,
    // and a plus sign that a lenient number parser would take.
    const QString malformed[] = {
        QString(),
        QStringLiteral("701DCE56-4B17-4E0E-8A42-B7D3C8A89889"),
        QStringLiteral("{701DCE56-4B17-4E0E-8A42-B7D3C8A8988}"),
        QStringLiteral("{701DCE56-4B17-4E0E-8A42-B7D3C8A898890}"),
        QStringLiteral("{701DCE56-4B174-E0E-8A42-B7D3C8A89889}"),
        QStringLiteral("{701DCE56-4B17-4E0E-8A42-B7D3C8A8988G}"),
        QStringLiteral("{701DCE56-4B17-4E0E-8A42-B7D3C8A8988Ж}"),
        QStringLiteral(" {701DCE56-4B17-4E0E-8A42-B7D3C8A89889}"),
        QStringLiteral("(701DCE56-4B17-4E0E-8A42-B7D3C8A89889)"),
        QStringLiteral("{+01DCE56-4B17-4E0E-8A42-B7D3C8A89889}"),
    };
    for (const QString &text : malformed) {
        SCOPED_TRACE(text.toStdString());
        // Both entry points must refuse: this one with an empty optional, the other with an
        // exception quoting the text.
        EXPECT_FALSE(TryStringToGUID(text).has_value());
        try {
            StringToGUID(text);
            ADD_FAILURE() << "no error";
        } catch (const EOleSysError &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Недопустимая строка класса: \"%1\"").arg(text));
        }
    }
}
