/*
 * Checks a sorted pack of strings: its text form with delimiters and quotes, its ordering with and
 * without regard to case, removal by key, and filling from a list. The tests read the content back
 * by enumeration, by index or as one text, so the expected values are in the pack's order and not
 * in the order of adding. The first constructor argument chooses case sensitivity.
 */
#include "library/core/containers/StringPack.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Equal strings are kept and every entry gets null data.
void Fill(TStringPack &pack, const QStringList &strings)
{
    for (const QString &s : strings)
        pack.Add(s, nullptr, true);
}

QStringList StringsOf(TStringPack &pack)
{
    QStringList strings;
    pack.Enumerate(nullptr, false, [&](const QString &s, void *) { strings << s; });
    return strings;
}

} // namespace

TEST(StringPack, CommaTextQuotesWhatNeedsIt)
{
    struct Case { QStringList strings; QString text; };
    // An empty pack and a pack with one empty string give the same text, a pair of quotes, so the
    // text alone cannot tell them apart. Beside other strings an empty one is written as nothing,
    // as in the case that gives ",x".
    const Case cases[] = {
        {{}, QStringLiteral("\"\"")},
        {{QString()}, QStringLiteral("\"\"")},
        {{QStringLiteral("plain"), QStringLiteral("two words"), QStringLiteral("a,b")},
         QStringLiteral("\"a,b\",plain,\"two words\"")},
        {{QStringLiteral("say \"hi\"")}, QStringLiteral("\"say \"\"hi\"\"\"")},
        {{QStringLiteral("tab\there"), QStringLiteral("дорога")},
         QStringLiteral("\"tab\there\",дорога")},
        {{QString(), QStringLiteral("x")}, QStringLiteral(",x")},
        // Only what comes before a NUL decides whether a string is quoted.
        {{QStringLiteral("a") + QChar(0) + QStringLiteral(" b")},
         QStringLiteral("a") + QChar(0) + QStringLiteral(" b")},
    };
    for (const Case &c : cases) {
        TStringPack pack(true, false);
        Fill(pack, c.strings);
        EXPECT_EQ(pack.GetCommaText(), c.text) << c.strings.join(u'|').toStdString();
    }
}

TEST(StringPack, DelimitedTextUsesTheChosenCharactersAndCommaTextRestoresThem)
{
    TStringPack pack(true, false);
    Fill(pack, {QStringLiteral("b;c"), QStringLiteral("a,b"), QStringLiteral("it's")});
    pack.Delimiter = u';';
    pack.QuoteChar = u'\'';
    // With these characters the comma is ordinary and the semicolon forces quoting. The apostrophe
    // in "it's" is the quote character now, so that string is quoted and its apostrophe doubled.
    EXPECT_EQ(pack.GetDelimitedText(), QStringLiteral("a,b;'b;c';'it''s'"));
    // Comma text goes back to comma and double quote for this call only; the two checks below make
    // sure the pack's own characters survive it.
    EXPECT_EQ(pack.GetCommaText(), QStringLiteral("\"a,b\",b;c,it's"));
    EXPECT_EQ(pack.Delimiter, QChar(u';'));
    EXPECT_EQ(pack.QuoteChar, QChar(u'\''));
}

TEST(StringPack, CaseInsensitivityFoldsOnlyLatinLetters)
{
    TStringPack pack(false, false);
    for (const QString &s : {QStringLiteral("road"), QStringLiteral("ROAD"),
                             QStringLiteral("дорога"), QStringLiteral("ДОРОГА")})
        pack.Add(s, nullptr, false);
    // "ROAD" equals "road" and is refused, while the two Cyrillic spellings count as different
    // strings, which makes three.
    EXPECT_EQ(pack.Count(), 3);
    EXPECT_TRUE(pack.Contains(QStringLiteral("RoAd")));
    EXPECT_FALSE(pack.Contains(QStringLiteral("Дорога")));
    // Folding to upper case puts "_" (95) after the letters.
    pack.Add(QStringLiteral("_"), nullptr, false);
    // "R" is 82, below 95, so "road" precedes "_". Folding to lower case would compare 114 with 95
    // and swap them.
    EXPECT_EQ(pack.StringAt(0), QStringLiteral("road"));
    EXPECT_EQ(pack.StringAt(1), QStringLiteral("_"));

    TStringPack sensitive(true, false);
    Fill(sensitive, {QStringLiteral("road"), QStringLiteral("ROAD"), QStringLiteral("_")});
    // Without folding the first characters compare as 82, 95 and 114, which puts the capitals
    // before "_" and the small letters after it.
    EXPECT_EQ(StringsOf(sensitive),
              (QStringList{QStringLiteral("ROAD"), QStringLiteral("_"), QStringLiteral("road")}));
}

TEST(StringPack, KeepsStringsThroughRemovalsThatMoveEntries)
{
    TStringPack pack(true, false);
    QStringList expected;
    for (int i = 0; i < 200; ++i) {
        // Padding to three digits makes the string order equal to the numeric order, so the
        // expected list needs no sorting.
        const QString s = QStringLiteral("name %1").arg(i, 3, 10, QChar(u'0'));
        pack.Add(s, nullptr, false);
        expected << s;
    }
    // Removes 0, 3, 6 and so on up to 198, 67 of the 200 names. Name 004 and the last one, 199,
    // stay and are looked up afterwards.
    for (int i = 0; i < 200; i += 3) {
        const QString s = expected[i];
        EXPECT_TRUE(pack.RemoveKey(&s, false));
    }
    QStringList remaining;
    for (int i = 0; i < 200; ++i)
        if (i % 3 != 0)
            remaining << expected[i];
    EXPECT_EQ(StringsOf(pack), remaining);
    EXPECT_EQ(pack.NodeString(pack.Find(QStringLiteral("name 004"))), QStringLiteral("name 004"));
    EXPECT_EQ(pack.Find(QStringLiteral("name 003")), nullptr);
    QString key;
    pack.GetNodeKey(pack.LastNode(), &key);
    EXPECT_EQ(key, QStringLiteral("name 199"));
}

TEST(StringPack, AssignStringsReplacesTheContent)
{
    TStringPack pack(false, false);
    pack.Add(QStringLiteral("old"), nullptr, false);
    int one = 1, two = 2;
    const TStringObjectList list = {{QStringLiteral("b"), &one}, {QStringLiteral("A"), &two},
                                    {QStringLiteral("a"), &one}};
    // Without duplicates "a" is refused as equal to "A", and the entry keeps the data of the one
    // added first. The earlier "old" is gone because assigning clears the pack.
    pack.AssignStrings(&list, false);
    EXPECT_EQ(StringsOf(pack), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_EQ(pack.DataAt(0), &two);
    pack.AssignStrings(&list, true);
    EXPECT_EQ(pack.Count(), 3);
    // A null list is valid input and just empties the pack.
    pack.AssignStrings(nullptr, true);
    EXPECT_EQ(pack.Count(), 0);
    EXPECT_EQ(pack.First(), QString());
    EXPECT_EQ(pack.NodeString(nullptr), QString());
}
