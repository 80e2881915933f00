/*
 * Runs filter expressions against the four records of RoadsDataSet and checks which records remain
 * or which error is raised. SetFilter stores the text and SetFiltered(true) puts it to work, so on
 * an open dataset a bad expression raises at the switch, or at SetFilter when filtering is already
 * on. On a closed dataset the error waits until the dataset is opened. A refused filter must leave
 * the previous view and filter state as they were.
 */
#include "../dataset/MemoryDataSet.h"
#include "platform/base/FormatSettings.h"
#include "platform/testing/QtPrinters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

TEST(Filter, ExpressionsWithOptionsSelectTheseRecordsOrAreRefusedWithTheirPosition)
{
    FormatSettings settings;
    // The filters write dates as quoted text, so the short date format must be fixed for
    // '02.05.2024' to mean 2 May on every machine.
    settings.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    FormatSettingsScope scope(settings);
    struct Case
    {
        const char *filter;
        int options;
        const char *ids;   // the records that pass, or
        const char *error; // the start of the error text
    };
    // Positions count from 1, and a missing piece is reported just past the end: "ID = " has five
    // characters, so its error is at 6. A null field fails both = and <> against text, which is
    // why NAME <> 'москва*' gives only record 3 and not 4. Comparing with NULL through = or <>
    // works like IS NULL and IS NOT NULL, unlike in SQL. A trailing * matches by prefix unless
    // foNoPartialCompare is set.
    const Case cases[] = {
        {"ID = 1", 0, "1", nullptr},
        {"[ID] >= 3", 0, "3,4", nullptr},
        {"id<>2", 0, "1,3,4", nullptr},
        {"NAME = 'Москва'", 0, "1", nullptr},
        {"NAME = 'МОСКВА'", foCaseInsensitive, "1", nullptr},
        {"NAME = 'москва*'", 0, "2", nullptr},
        {"NAME = 'москва*'", foCaseInsensitive, "1,2", nullptr},
        {"NAME <> 'москва*'", foCaseInsensitive, "3", nullptr},
        {"NAME = 'москва*'", foCaseInsensitive | foNoPartialCompare, "", nullptr},
        {"NAME IS NULL", 0, "4", nullptr},
        {"NAME IS NOT NULL AND PRICE > 1", 0, "1,3", nullptr},
        {"PRICE = NULL", 0, "2", nullptr},
        {"PRICE <> null", 0, "1,3,4", nullptr},
        {"PRICE >= 2.5", 0, "1,3", nullptr},
        {"ID = -1", 0, "", nullptr},
        {"BORN < '02.05.2024'", 0, "1,4", nullptr},
        {"BORN = '01.05.2024'", 0, "1", nullptr},
        {"NOT (ID = 1 OR ID = 2)", 0, "3,4", nullptr},
        {"ID <> 2 and (NAME = 'Tver' or PRICE = 0)", 0, "3,4", nullptr},
        {"'Tver' = NAME", 0, "3", nullptr},
        {"2 > ID", 0, "1", nullptr},
        {"NAME = 'it''s'", 0, "", nullptr},
        {"ID = ", 0, nullptr, "Ошибка в выражении фильтра в позиции 6: ожидается значение"},
        {"ID == 1", 0, nullptr, "Ошибка в выражении фильтра в позиции 5"},
        {"NAME LIKE 'a'", 0, nullptr, "Ошибка в выражении фильтра в позиции 6: ожидается оператор сравнения"},
        {"ROAD = 1", 0, nullptr, "Ошибка в выражении фильтра в позиции 1: поле \"ROAD\" не найдено"},
        {"ID = 'abc", 0, nullptr, "Ошибка в выражении фильтра в позиции 6: не закрыта строка"},
        {"(ID = 1", 0, nullptr, "Ошибка в выражении фильтра в позиции 8: ожидается \")\""},
        {"ID = 1; DROP TABLE t", 0, nullptr, "Ошибка в выражении фильтра в позиции 7: недопустимый символ"},
        {"ID = 1 2", 0, nullptr, "Ошибка в выражении фильтра в позиции 8: лишний текст"},
        {"ID > NULL", 0, nullptr, "Ошибка в выражении фильтра в позиции 1"},
        {"ID IS 1", 0, nullptr, "Ошибка в выражении фильтра в позиции 7: ожидается NULL"},
        {"NAME = \"Tver\"", 0, nullptr, "Ошибка в выражении фильтра в позиции 8"},
        {"[] = 1", 0, nullptr, "Ошибка в выражении фильтра в позиции 1: пустое имя поля"},
    };
    for (const Case &c : cases) {
        RoadsDataSet roads;
        roads.SetFilter(QString::fromUtf8(c.filter));
        roads.SetFilterOptions(c.options);
        const QString error = DatabaseErrorOf([&] { roads.SetFiltered(true); });
        // Each case sets either ids or error and leaves the other null; the null one must not be
        // read.
        if (c.error) {
            EXPECT_THAT(error.toStdString(), testing::StartsWith(c.error)) << c.filter;
            EXPECT_FALSE(roads.Filtered()) << c.filter;
            EXPECT_EQ(roads.Ids(), "1,2,3,4") << c.filter;
        } else {
            EXPECT_EQ(error, QString()) << c.filter;
            EXPECT_EQ(roads.Ids(), QString::fromUtf8(c.ids)) << c.filter;
        }
    }
}

TEST(Filter, ChangesTakeEffectOnTheOpenDataSetAndKeepTheCurrentRecord)
{
    RoadsDataSet roads;
    roads.Locate("ID", 3);
    roads.SetFilter("PRICE > 1");
    roads.SetFiltered(true);
    EXPECT_EQ(roads.Ids(), "1,3");
    EXPECT_EQ(roads.FieldByName("ID").AsInteger(), 3);
    // Filtering is on, so the new text is checked at once. The refusal has to come before the old
    // filter is replaced, or the dataset would be left with a text that does not match its view.
    EXPECT_THROW(roads.SetFilter("PRICE >"), EDatabaseError);
    EXPECT_EQ(roads.Filter(), "PRICE > 1");
    EXPECT_EQ(roads.Ids(), "1,3");
    roads.SetFiltered(false);
    EXPECT_EQ(roads.Ids(), "1,2,3,4");
    EXPECT_EQ(roads.FieldByName("ID").AsInteger(), 3);
}

TEST(Filter, ABadFilterSwitchedOnBeforeOpeningStopsTheOpen)
{
    RoadsDataSet roads;
    roads.Close();
    roads.SetFilter("NAME = ");
    // The dataset is closed, so neither setter raises here; CreateDataSet meets the bad expression
    // and must not leave the dataset half open.
    roads.SetFiltered(true);
    EXPECT_THROW(roads.CreateDataSet(), EDatabaseError);
    EXPECT_FALSE(roads.Active());
}

TEST(Filter, MalformedTextsAreRefusedNeverCrash)
{
    // The long texts aim at recursion: 100000 nested brackets or NOTs, or as long a chain of ANDs,
    // would exhaust the stack of a parser or evaluator that descends without a limit.
    const QString texts[] = {
        "", "(((((", "'", "[", "NOT", "NOT NOT", "ID = 1 AND", "ID IS", "ID IS NOT", "AND", ")", "= 1", "ID = 1 OR OR",
        QString("(").repeated(100000) + "ID = 1" + QString(")").repeated(100000), QString("NOT ").repeated(100000) + "ID = 1",
        QString("ID = 1 AND ").repeated(2000) + "ID = 1", QString("ID = 1 AND ").repeated(100000) + "ID = 1",
        "ID = 1\u0000", "ID = 9999999999999999999999999",
    };
    for (const QString &text : texts) {
        RoadsDataSet roads;
        roads.SetFilter(text);
        try {
            // Both outcomes are allowed, acceptance or EDatabaseError. An exception of another
            // type leaves the loop and fails the test.
            roads.SetFiltered(true);
        } catch (const EDatabaseError &) {
            EXPECT_FALSE(roads.Filtered());
        }
    }
    RoadsDataSet roads;
    // A limit on depth must still let through a chain of 1001 comparisons, so this one has to work
    // and not merely be refused politely.
    roads.SetFilter(QString("ID = 1 AND ").repeated(1000) + "ID = 1");
    roads.SetFiltered(true);
    EXPECT_EQ(roads.Ids(), "1");
}
