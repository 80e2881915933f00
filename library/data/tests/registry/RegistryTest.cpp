/*
 * Covers the helpers that the data layer's setup rests on: splitting and joining
 * semicolon-separated text, looking up registered classes by name, and the file type, clipboard
 * formats and property ids registered at startup. The text test stands alone, while the other two
 * call EnsureTestLayer first because they read what registration left in process-wide state.
 */
#include "library/core/files/FileManager.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/DataLayerStartup.h"
#include "library/data/registry/LinkedClasses.h"
#include "library/data/registry/SemicolonText.h"
#include "library/data/tests/TestBackEnd.h"

#include <gtest/gtest.h>

namespace {

TEST(SemicolonTextTest, JoinsAndSplitsOutsideQuotes)
{
    // The empty text gives no lines at all, not one empty line. A semicolon within quotes does not
    // split, and the quotes stay in the result. Two semicolons in a row keep the empty line
    // between them, so A;;B gives three lines. A quote that is never closed runs to the end of the
    // text, which leaves one line.
    const struct
    {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("A=1;B=2"), {QStringLiteral("A=1"), QStringLiteral("B=2")}},
        {QStringLiteral("PATH=\"c:\\a;b\";USER=x"), {QStringLiteral("PATH=\"c:\\a;b\""), QStringLiteral("USER=x")}},
        {QStringLiteral("A;;B"), {QStringLiteral("A"), QString(), QStringLiteral("B")}},
        {QStringLiteral("\"open;quote"), {QStringLiteral("\"open;quote")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Starts with an old entry so that appending to the list instead of replacing it would
        // fail the comparison.
        QStringList lines{QStringLiteral("old")};
        SetStringsFromSemicolonText(lines, c.text);
        EXPECT_EQ(lines, c.lines);
    }
    // Joining adds no quoting of its own: quotes already in a line pass through unchanged.
    EXPECT_EQ(JoinStringsWithSemicolon({QStringLiteral("A=1"), QStringLiteral("B=\"x\"")}),
              QStringLiteral("A=1;B=\"x\""));
    EXPECT_EQ(JoinStringsWithSemicolon({}), QString());
}

TEST(LinkedClassRegistryTest, LookupsAreExactAndFollowInheritance)
{
    EnsureTestLayer();
    EXPECT_EQ(FindLinkedDatabaseClass(QStringLiteral("TLinkedTestDatabase")), &TTestDatabase::Class());
    EXPECT_EQ(FindLinkedDatabaseClass(QStringLiteral("tlinkedtestdatabase")), nullptr);
    EXPECT_EQ(FindLinkedItemClass(QStringLiteral("TLinkedDatabaseFolder")), &TLinkedDatabaseFolder::Class());
    EXPECT_EQ(FindLinkedItemClass(QStringLiteral("TLinkedTestQuery")), &TTestQuery::Class());
    // The base dataset class cannot be found by name, although the query class can.
    EXPECT_EQ(FindLinkedItemClass(QStringLiteral("TLinkedDataset")), nullptr);

    // A class derived from the test database holds its item classes too, once each.
    static const TLinkedDatabaseClass derived{.ClassName = QStringLiteral("TDerived"), .Parent = &TTestDatabase::Class()};
    // Registers the class a second time on purpose: the list below must still hold its query class
    // once.
    RegisterLinkedDatabaseClass(TTestDatabase::Class());
    QList<const TLinkedItemClass *> classes;
    GetLinkedItemClasses(classes, derived);
    EXPECT_EQ(classes, QList<const TLinkedItemClass *>{&TTestQuery::Class()});
    // Reuses the filled list, so an empty result also proves that the call discards what was there
    // before.
    GetLinkedItemClasses(classes, OtherTestDatabaseClass());
    EXPECT_TRUE(classes.isEmpty());
}

TEST(DataLayerStartupTest, RegistersFileTypeFormatsAndConsecutiveIds)
{
    EnsureTestLayer();
    const TFileTypeRegistration *type = FileManager().Type(DatabaseInterfaceFileType());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Extension, QStringLiteral(".gdi"));
    EXPECT_EQ(type->KeyName, QStringLiteral("DbInt"));
    EXPECT_EQ(type->Description, QStringLiteral("Файл интерфейса с БД"));
    EXPECT_EQ(type->FilterName, QStringLiteral("Интерфейсы с БД"));
    EXPECT_EQ(type->DialogTitle, QStringLiteral("Выбор файла интерфейса с БД"));
    EXPECT_EQ(RegisteredDataClipboardFormats(),
              QStringList({QStringLiteral("Corvanith Database Interface"), QStringLiteral("Corvanith Database"),
                           QStringLiteral("Corvanith Database Item")}));
    // The ids form one unbroken run from DataPropertyId(0), so an id can be computed from its
    // index. The run does not start at 0, and the index just past the end returns 0, which
    // therefore cannot be mistaken for the first id.
    for (int i = 1; i < DataPropertyIdCount; ++i)
        EXPECT_EQ(DataPropertyId(i), DataPropertyId(0) + i);
    EXPECT_NE(DataPropertyId(0), 0);
    EXPECT_EQ(DataPropertyId(DataPropertyIdCount), 0);
}

} // namespace
