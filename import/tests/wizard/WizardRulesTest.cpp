/*
 * Pins three rules of the wizard as plain function calls on literal values, with no form or
 * database involved. They cover the packed set of checked ids, the search through road captions
 * and the choice of tables left out of a dump.
 */
#include "import/wizard/CheckedObjectsSet.h"
#include "import/wizard/RoadListSearch.h"
#include "import/wizard/TableDump.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

TEST(CheckedObjectsSet, KeepsIdsAsBitsOfThirtyTwoBytes)
{
    // Id 43 is 5 * 8 + 3, so it sets bit 3 of byte 5, which is 0x08. Ids 256 and -1 must vanish
    // instead of landing in another byte.
    const QByteArray set = EncodeCheckedObjects({0, 9, 43, 255, 256, -1});
    ASSERT_EQ(set.size(), 32);
    EXPECT_EQ(set.at(0), char(0x01));
    EXPECT_EQ(set.at(1), char(0x02));
    EXPECT_EQ(set.at(5), char(0x08));
    EXPECT_EQ(set.at(31), char(0x80));
    for (int id : {0, 9, 43, 255})
        EXPECT_TRUE(CheckedObjectsContain(set, id)) << id;
    for (int id : {1, 42, 256, -1})
        EXPECT_FALSE(CheckedObjectsContain(set, id)) << id;
    EXPECT_FALSE(CheckedObjectsContain(QByteArray(), 3));
    // Two bytes cover ids 0 to 15, so 16 is absent although each stored bit is set.
    EXPECT_FALSE(CheckedObjectsContain(QByteArray(2, '\xFF'), 16));
}

TEST(RoadListSearch, FindsAfterTheSelectionWrappingAroundAndSkippingIt)
{
    const QStringList captions{QStringLiteral("Москва - Рига"), QStringLiteral("Подъезд к Твери"),
                               QStringLiteral("Обход Твери"), QStringLiteral("Кольцо")};
    struct Case { int selected; const char *text; int found; };
    // With row 2 selected the search for "твер" wraps to row 1. With row 3 selected "кольцо"
    // matches only the selection itself, so the result is -1.
    const Case cases[] = {
        {-1, "твер", 1}, {1, "твер", 2}, {2, "твер", 1}, {3, "МОСКВА", 0},
        {-1, "кольцо", 3}, {3, "кольцо", -1}, {0, "", -1}, {-1, "нет такой", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindRoadCaption(captions, c.selected, QString::fromUtf8(c.text)), c.found)
            << c.selected << ' ' << c.text;
}

TEST(TableDump, SkipsDictionariesTheFixedTablesAndNamesThatLeaveTheFolder)
{
    struct Case { const char *table; bool skipped; };
    // ELEM_29 is dumped while ELEM_01 is not, so that prefix alone does not decide.
    const Case cases[] = {
        {"ROADS", false}, {"ELEM_29", false}, {"SPRAV_23", true}, {"sprav_x", true},
        {"RO_INFORMSIGN", true}, {"ELEM_01", true}, {"RO_SIGNATURE", true}, {"SXEM_TRUB", true},
        {"A/B", true}, {"A\\B", true}, {"..X", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TableDumpSkips(QString::fromUtf8(c.table)), c.skipped) << c.table;
}
