/*
 * Checks a dictionary that translates layer-like names, the display names made from file names
 * with its help, and the Latin letter helpers. Entries are NAME=translation lines in Windows-1251,
 * read from a fixture file. A lookup tries the name and its singular and leaves an unknown name as
 * it is. Display names use one dictionary shared by the process, so that test fills it and clears
 * it afterwards.
 */
#include "library/core/texts/LatinLetters.h"
#include "library/core/system/UserDictionary.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// FIXTURES_DIR is a string macro that joins with the literal after it, so the build has to define
// it.
const QString Fixture = QStringLiteral(FIXTURES_DIR "/QuelmDictionary.dic");

TUserDictionary LoadedFixture()
{
    TUserDictionary dictionary;
    dictionary.LoadFromFile(Fixture);
    return dictionary;
}

} // namespace

TEST(UserDictionary, ReadsWindows1251LinesWithUpperCaseNames)
{
    const QStringList lines = LoadedFixture().Lines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("ROAD=Дороги"));
    EXPECT_EQ(lines[1], QStringLiteral("CITY=Города"));
    EXPECT_EQ(lines[3], QStringLiteral("no equals sign"));
    EXPECT_EQ(lines[4], QStringLiteral("LONG=") + QString(1024, QLatin1Char('x')));
    EXPECT_EQ(lines[5], QStringLiteral("Дом=Здание")); // only Latin letters change case
}

TEST(UserDictionary, AMissingFileKeepsWhatWasLoaded)
{
    TUserDictionary dictionary = LoadedFixture();
    dictionary.LoadFromFile(QStringLiteral(FIXTURES_DIR "/absent.dic"));
    // Loading from a missing file neither raises nor clears: the six lines stay.
    EXPECT_EQ(dictionary.Lines().size(), 6);
}

TEST(UserDictionary, TranslatesPluralsAndNamesInsideOtherCharacters)
{
    const TUserDictionary dictionary = LoadedFixture();
    struct Case { const char *name; const char *translation; };
    // "Roads" is found through ROAD and "Cities" through CITY, so both the s and the ies plural
    // are undone. In "1road_" the characters around the letters are kept and only the name between
    // them is replaced. The line without an equals sign is kept by the dictionary but translates
    // nothing.
    const Case cases[] = {
        {"Roads", "Дороги"},
        {"roads", "Дороги"},
        {"ROADS", "Дороги"},
        {"road", "Дороги"},
        {"Cities", "Города"},
        {"(Road)", "(Дороги)"},
        {"1road_", "1Дороги_"},
        {"(Roads)", "(Roads)"}, // the plural goes only before the surrounding characters
        {"дом", "Здание"},      // names compare without regard to letter case
        {"Lakes", "Lakes"},
        {"no equals sign", "no equals sign"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dictionary.Translate(QString::fromUtf8(c.name)), QString::fromUtf8(c.translation))
            << c.name;
}

TEST(FileNameToDisplayName, TranslatesOrRecasesTheBareName)
{
    LoadUserDictionary(); // no dictionary beside the test program
    // The fixture is loaded after the default dictionary, so that the names below find its
    // entries.
    UserDictionary().LoadFromFile(Fixture);
    struct Case { const char *file; const char *name; };
    // Names in one letter case get a capital first letter and small ones after it, while the mixed
    // "MyRivers" stays as it is. Only the last extension is cut, so "v1.2.dat" becomes "V1.2". A
    // translation wins over recasing, as "roads" shows.
    const Case cases[] = {
        {"/data/RIVERS.SHP", "Rivers"},
        {"/data/MyRivers.shp", "MyRivers"},
        {"/data/roads.shp", "Дороги"},
        {"lakes", "Lakes"},
        {"/data/ОЗЕРА.tab", "Озера"},
        {"/data/v1.2.dat", "V1.2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileNameToDisplayName(QString::fromUtf8(c.file)), QString::fromUtf8(c.name))
            << c.file;
    // Other tests in this process would otherwise see the fixture's entries.
    UserDictionary().Clear();
}

TEST(LatinLetters, OnlyTheTwentySixLettersCount)
{
    EXPECT_TRUE(IsLatinLetter(QLatin1Char('a')));
    EXPECT_TRUE(IsLatinLetter(QLatin1Char('Z')));
    EXPECT_FALSE(IsLatinLetter(QChar(u'Ж')));
    // An accented letter doesn't count although Unicode calls it Latin, and UpperCaseLatin leaves
    // it small for the same reason.
    EXPECT_FALSE(IsLatinLetter(QChar(u'é')));
    EXPECT_FALSE(IsLatinLetter(QLatin1Char('1')));
    EXPECT_EQ(UpperCaseLatin(QStringLiteral("ab жé1")), QStringLiteral("AB жé1"));
}
