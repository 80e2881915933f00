/*
 * Checks how Locate, Lookup and bookmarks find records of RoadsDataSet and where they leave the
 * cursor. Each table case and each test builds a dataset of its own, since a search, deletion or
 * filter changes the state the next check would start from. Locate moves the cursor when it
 * succeeds, Lookup only returns values, and GotoBookmark goes back to a record marked earlier.
 */
#include "MemoryDataSet.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(Locate, KeysWithOptionsFindTheseRecordsAndAFailureLeavesTheCursor)
{
    struct Case
    {
        const char *fields;
        QVariant values;
        int options;
        int found; // 0: none
    };
    // A null value finds a null field, but a null field is not zero: PRICE 0.0 must give record 4,
    // although record 2 with its null price stands before it.
    const Case cases[] = {
        {"ID", 3, 0, 3},
        {"id", QStringLiteral("3"), 0, 3},
        {"NAME", QStringLiteral("москва"), loCaseInsensitive, 1},
        {"NAME", QStringLiteral("москва"), 0, 0},
        {"NAME", QStringLiteral("Мос"), loPartialKey, 1},
        {"NAME", QStringLiteral("мос"), loPartialKey, 2},
        {"NAME", QStringLiteral("МОСКВА-"), loPartialKey | loCaseInsensitive, 2},
        {"NAME;PRICE", QVariantList{QStringLiteral("москва-2"), QVariant()}, 0, 2},
        {"ID;NAME", QVariantList{3, QStringLiteral("Tver")}, 0, 3},
        {"ID;NAME", QVariantList{3, QStringLiteral("Moscow")}, 0, 0},
        {"NAME", QVariant(), 0, 4},
        {"PRICE", 10, 0, 3},
        {"PRICE", 0.0, 0, 4},
        {"BORN", QDate(2023, 6, 15), 0, 4},
    };
    for (const Case &c : cases) {
        RoadsDataSet roads;
        // Starts on record 2 rather than the first, so a failed search that moved the cursor to
        // either end would show.
        roads.MoveBy(1);
        const bool found = roads.Locate(QString::fromUtf8(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.found != 0) << c.fields;
        EXPECT_EQ(roads.FieldByName("ID").AsInteger(), c.found ? c.found : 2) << c.fields;
    }
    RoadsDataSet roads;
    EXPECT_THROW(roads.Locate("ROAD", 1), EDatabaseError);
}

TEST(Locate, LookupGivesResultFieldsWithoutMovingTheCursor)
{
    RoadsDataSet roads;
    EXPECT_EQ(roads.Lookup("ID", 3, "NAME"), QVariant(QStringLiteral("Tver")));
    EXPECT_EQ(roads.Lookup("ID", 3, "NAME;PRICE"), QVariant(QVariantList{QStringLiteral("Tver"), 10.0}));
    EXPECT_TRUE(roads.Lookup("ID", 9, "NAME").isNull());
    EXPECT_EQ(roads.RecNo(), 1);
}

TEST(Bookmarks, FindTheirRecordAcrossFilteringInsertsAndDeletes)
{
    RoadsDataSet roads;
    roads.Locate("ID", 3);
    const TBookmark third = roads.GetBookmark();
    roads.Locate("ID", 4);
    const TBookmark fourth = roads.GetBookmark();
    roads.First();
    // Insert puts the new record before the current one: 1,2,3,4 becomes 7,1,2,3,4, then 7,1,3,4
    // after the deletion and 7,1,3 under the filter. Both bookmarks were taken before these
    // shifts.
    roads.Insert();
    roads.FieldByName("ID").SetAsInteger(7);
    roads.Post();
    roads.Locate("ID", 2);
    roads.Delete();
    roads.SetFilter("ID <> 4");
    roads.SetFiltered(true);
    EXPECT_EQ(roads.Ids(), "7,1,3");
    roads.First();
    roads.GotoBookmark(third);
    EXPECT_EQ(roads.FieldByName("ID").AsInteger(), 3);
    EXPECT_FALSE(roads.BookmarkValid(fourth));
    EXPECT_THROW(roads.GotoBookmark(fourth), EDatabaseError);
    EXPECT_THROW(roads.GotoBookmark("junk"), EDatabaseError);
    EXPECT_EQ(roads.FieldByName("ID").AsInteger(), 3);
    roads.SetFiltered(false);
    roads.GotoBookmark(fourth);
    EXPECT_EQ(roads.FieldByName("ID").AsInteger(), 4);
}
