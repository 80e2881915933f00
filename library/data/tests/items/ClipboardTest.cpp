/*
 * Copies documents, databases, queries and folders to the clipboard and pastes them back, checking
 * what is taken over, what is refused and with which message. The fixture tests use a fake
 * clipboard whose blocks, kept by format name, can be read and replaced directly. The last test
 * does without it and goes through the process clipboard.
 */
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DataLayerErrors.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/registry/LinkedClasses.h"
#include "library/data/tests/FakeClipboard.h"
#include "library/data/tests/TestBackEnd.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Gives the message of the Exception that the action raises. When nothing is raised it returns a
// marker text, so a missing error shows up as a readable mismatch. Exceptions of other types pass
// through.
QString MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

class ClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestLayer(); }
    FakeClipboard clipboard;
};

TEST_F(ClipboardTest, DocumentPasteAppendsAndKeepsItsOwnId)
{
    TDatabaseInterface source;
    source.SetName(QStringLiteral("Источник"));
    source.SetAuthor(QStringLiteral("Автор"));
    // Constructing a database with a document adds it to that document, so no pointer is kept
    // here.
    new TTestDatabase(source);
    new TTestDatabase(source);
    source.CopyToClipboard();
    const QByteArray block = clipboard.blocks.value(QStringLiteral("Corvanith Database Interface"));
    ASSERT_GT(block.size(), 4);
    // The block starts with its payload length as a little-endian 32-bit number that doesn't count
    // its own four bytes: a block of 104 bytes starts with 100.
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(block.constData()), block.size() - 4);

    TDatabaseInterface target;
    new TTestDatabase(target);
    new TTestDatabase(target);
    const TGUID ownId = target.Id();
    ASSERT_TRUE(target.CanPaste());
    target.PasteFromClipboard();
    // The two pasted databases join the two already there, whereas the name and author are
    // replaced.
    EXPECT_EQ(target.GetDatabaseCount(), 4);
    EXPECT_EQ(target.Name(), QStringLiteral("Источник"));
    EXPECT_EQ(target.Author(), QStringLiteral("Автор"));
    EXPECT_EQ(target.Id(), ownId);
}

TEST_F(ClipboardTest, BadPayloadsAreRefused)
{
    TDatabaseInterface document;
    // In order: no bytes at all, two bytes where the length needs four, a length of 16 with five
    // bytes after it, and a length that reads as -1.
    const QByteArray payloads[] = {
        QByteArray(),
        QByteArray("\x01\x00", 2),
        QByteArray("\x10\x00\x00\x00short", 9),
        QByteArray("\xff\xff\xff\xff", 4),
    };
    for (const QByteArray &payload : payloads) {
        clipboard.SetData(QStringLiteral("Corvanith Database Interface"), payload);
        EXPECT_EQ(MessageOf([&] { document.PasteFromClipboard(); }), QStringLiteral("Неверный формат буфера обмена"));
    }
    clipboard.blocks.clear();
    EXPECT_FALSE(document.CanPaste());
}

TEST_F(ClipboardTest, ItemsPasteIntoCompatibleDatabasesWithAFreeId)
{
    TDatabaseInterface document;
    auto *database = new TTestDatabase(document);
    auto *query = static_cast<TLinkedDataset *>(database->Items().AddItem(TTestQuery::Class()));
    query->SetSQL(QStringLiteral("select 1"));
    query->SetName(QStringLiteral("Мосты"));
    query->CopyToClipboard();
    // Once the database has been copied there is no item to paste, although the query was copied
    // just before. The query has to be copied again for the steps below.
    database->CopyToClipboard();
    EXPECT_FALSE(database->Items().CanPasteItem());
    query->CopyToClipboard();
    ASSERT_TRUE(database->Items().CanPasteItem());

    TLinkedDatabaseFolder *folder = database->Items().AddFolder();
    auto *pasted = static_cast<TLinkedDataset *>(folder->PasteItem());
    EXPECT_EQ(pasted->Name(), QStringLiteral("Мосты"));
    EXPECT_EQ(pasted->SQL(), QStringLiteral("select 1"));
    // The original is still in this database, so the copy needs an id that no other item holds.
    EXPECT_EQ(pasted->Id(), 3);
    EXPECT_EQ(pasted->Parent(), folder);

    // A database of another class refuses the item, and the refusal must leave its root folder
    // empty.
    auto *other = OtherTestDatabaseClass().Create(document);
    EXPECT_EQ(MessageOf([&] { other->Items().PasteItem(); }),
              QStringLiteral("Несовместимые типы баз данных. Копирование невозможно"));
    EXPECT_EQ(other->Items().GetCount(), 0);

    // A copied folder is refused with the same message, even by the database it came from.
    folder->CopyToClipboard();
    EXPECT_EQ(MessageOf([&] { database->Items().PasteItem(); }),
              QStringLiteral("Несовместимые типы баз данных. Копирование невозможно"));

    // Here the message is the one for a bad format. The database block is still on the clipboard
    // under its own name, so the clipboard isn't empty; it just holds no item.
    database->CopyToClipboard();
    EXPECT_EQ(MessageOf([&] { database->Items().PasteItem(); }), QStringLiteral("Неверный формат буфера обмена"));
    EXPECT_TRUE(clipboard.HasFormat(QStringLiteral("Corvanith Database")));
}

TEST(SystemClipboardTest, DocumentTravelsThroughTheProcessClipboard)
{
    EnsureTestLayer();
    TDatabaseInterface source;
    source.SetName(QStringLiteral("Через буфер"));
    new TTestDatabase(source);
    source.CopyToClipboard();
    TDatabaseInterface target;
    ASSERT_TRUE(target.CanPaste());
    target.PasteFromClipboard();
    EXPECT_EQ(target.Name(), QStringLiteral("Через буфер"));
    EXPECT_EQ(target.GetDatabaseCount(), 1);
}

} // namespace
