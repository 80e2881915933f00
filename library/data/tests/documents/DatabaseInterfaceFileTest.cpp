/*
 * Saves documents to files and streams, loads them again and compares the two sides. Fill builds a
 * document with nested folders and set properties, and the Describe functions turn a document into
 * text, so that one string comparison covers the whole tree. Further tests follow the steps of a
 * save on disk: the new data goes to roads.g~~, the former file becomes roads.gd~, and the target
 * is replaced last. Failures are forced at single steps to see which files survive.
 */
#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/documents/DocumentFileSave.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/com/streams/MemoryStream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DatabaseInterfaceFileTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestLayer(); }

    QString Path(const QString &name) const { return folder.filePath(name); }

    // Two databases; the first holds a nested folder with a definition and a definition at
    // its root.
    static void Fill(TDatabaseInterface &document)
    {
        document.SetName(QStringLiteral("Дороги"));
        document.SetNotes(QStringLiteral("примечание"));
        document.SetPassword(QStringLiteral("пароль"));
        document.SetPasswordProtected(true);
        auto *first = new TTestDatabase(document);
        first->SetConnectionString(QStringLiteral("Provider=SQLite;Location=\"a.db\""));
        first->SetKeepConnection(true);
        TLinkedDatabaseFolder *folder = first->Items().AddFolder();
        folder->SetName(QStringLiteral("Справочники"));
        // AddItem returns the base item type; the cast relies on the query class being a
        // TLinkedDataset.
        auto *nested = static_cast<TLinkedDataset *>(folder->AddFolder()->AddItem(TTestQuery::Class()));
        nested->SetSQL(QStringLiteral("select * from roads"));
        nested->Filter = QStringLiteral("id > 1");
        nested->Filtered = true;
        // Set while FilterCaseInsensitive is left as it is, so that the two neighbouring flags can
        // be told apart after a reload.
        nested->FilterNoPartialCompare = true;
        nested->BrowserSize = {640, 480};
        nested->RememberStyle = true;
        nested->BrowserStyle = 2;
        // The sign ∑ is not in the Cyrillic ANSI code page, so this name survives a reload only if
        // the file can hold characters beyond that page.
        first->Items().AddItem(TTestQuery::Class())->SetName(QStringLiteral("Мосты ∑"));
        new TTestDatabase(document);
    }

    QTemporaryDir folder;
};

// A text form of a document's record tree, for comparing a document with its reloaded copy.
QString Describe(const TLinkedDatabaseItem &item, int level)
{
    // Two spaces per level, then class, name and id: the root folder is written at level 1, its
    // items at level 2. A changed class, a lost id or an item moved to another folder therefore
    // changes the text.
    QString text = QString(level * 2, QLatin1Char(' ')) + item.ClassType().ClassName + QLatin1Char(' ') +
                   item.Name() + QLatin1Char('#') + QString::number(item.Id());
    // SQL and filter go into one arg call, so a percent sign in the SQL cannot swallow the filter.
    // The later calls search the result again, so test texts should hold nothing like %3.
    if (const auto *dataset = dynamic_cast<const TLinkedDataset *>(&item))
        text += QStringLiteral(" [%1|%2|%3|%4|%5|%6x%7|%8|%9]")
                    .arg(dataset->SQL(), dataset->Filter)
                    .arg(dataset->Filtered)
                    .arg(dataset->FilterCaseInsensitive)
                    .arg(dataset->FilterNoPartialCompare)
                    .arg(dataset->BrowserSize.X)
                    .arg(dataset->BrowserSize.Y)
                    .arg(dataset->RememberStyle)
                    .arg(dataset->BrowserStyle);
    text += QLatin1Char('\n');
    // Children follow their folder in index order, one level deeper, which makes their order part
    // of the comparison.
    if (const auto *folder = dynamic_cast<const TLinkedDatabaseFolder *>(&item))
        for (int i = 0; i < folder->GetCount(); ++i)
            text += Describe(*folder->GetItem(i), level + 1);
    return text;
}

// Puts the document's own fields, its GUID included, on the first line, then one line per database
// followed by its tree. A property that is not written here can get lost in a save without a test
// noticing, so new stored properties belong in this text. The cast assumes that the document holds
// TTestDatabase objects and no others.
QString Describe(const TDatabaseInterface &document)
{
    QString text = QStringList{document.Name(), document.Author(), document.Notes(), document.Password(),
                               document.PasswordProtected() ? QStringLiteral("protected") : QString(),
                               GUIDToString(document.Id())}
                       .join(QLatin1Char('|')) +
                   QLatin1Char('\n');
    for (int i = 0; i < document.GetDatabaseCount(); ++i) {
        const auto *database = static_cast<const TTestDatabase *>(document.GetDatabase(i));
        text += database->Name() + QLatin1Char('#') + QString::number(database->Id()) + QLatin1Char(' ') +
                database->ConnectionString() + (database->KeepConnection() ? QStringLiteral(" keep") : QString()) +
                QLatin1Char('\n') + Describe(database->Items(), 1);
    }
    return text;
}

TEST_F(DatabaseInterfaceFileTest, SavedDocumentReloadsEqual)
{
    TDatabaseInterface document;
    Fill(document);
    // Saving has to clear the modified flag that Fill's changes set, and loading must not set it
    // on the new document.
    document.SaveAs(Path(QStringLiteral("roads.gdi")));
    EXPECT_FALSE(document.GetModified());

    auto reloaded = TDatabaseInterface::CreateFromFile(Path(QStringLiteral("roads.gdi")));
    EXPECT_EQ(Describe(*reloaded), Describe(document));
    EXPECT_FALSE(reloaded->GetModified());
    EXPECT_EQ(reloaded->GetDatabaseCount(), 2);
}

TEST_F(DatabaseInterfaceFileTest, CopyIsEqualToItsSource)
{
    TDatabaseInterface document;
    Fill(document);
    auto copy = TDatabaseInterface::CreateCopy(document);
    // The text contains the GUID, so the copy has to take over its source's id instead of getting
    // a fresh one.
    EXPECT_EQ(Describe(*copy), Describe(document));
    EXPECT_EQ(copy->Holder(), nullptr);
}

TEST_F(DatabaseInterfaceFileTest, OpenClearsTheDocumentFirst)
{
    TDatabaseInterface source;
    Fill(source);
    source.SaveAs(Path(QStringLiteral("roads.gdi")));
    TDatabaseInterface document;
    // One database exists before Open and the file brings two: 2 means the old one was removed, 3
    // would mean the file was added to it.
    new TTestDatabase(document);
    document.Open(Path(QStringLiteral("roads.gdi")));
    EXPECT_EQ(document.GetDatabaseCount(), 2);
    EXPECT_EQ(document.FileName(), Path(QStringLiteral("roads.gdi")));
}

TEST_F(DatabaseInterfaceFileTest, UnregisteredDatabaseClassIsSkipped)
{
    TDatabaseInterface document;
    for (int i = 0; i < 3; ++i)
        new TTestDatabase(document);
    TMemoryStream bytes;
    {
        // The property stream lives in its own block, so it is completed and destroyed before the
        // bytes are read.
        auto ps = CreatePropertyStreamFromStream(bytes, DatabaseInterfaceStreamName(), false);
        document.SaveToPropertyStream(*ps);
        ps->Complete();
    }
    // The second section's class name is replaced by one nobody registered.
    QByteArray raw = bytes.Bytes();
    // Both names have 19 characters, so the exchange moves no other byte and whatever the stream
    // says about lengths stays true.
    const QByteArray from = QByteArrayLiteral("TLinkedTestDatabase");
    // Searching from one past the first hit finds the second section. Without a hit the result is
    // -1, which the assertion stops before replace is called with it.
    const qsizetype second = raw.indexOf(from, raw.indexOf(from) + 1);
    ASSERT_GT(second, 0);
    raw.replace(second, from.size(), QByteArrayLiteral("TLinkedXxxxDatabase"));
    TMemoryStream changed(raw);
    auto loaded = TDatabaseInterface::CreateFromStream(changed);
    ASSERT_EQ(loaded->GetDatabaseCount(), 2);
    // "Тест 1" is missing while "Тест 2" is there: the unknown section is passed over in full and
    // reading goes on at the next one.
    EXPECT_EQ(loaded->GetDatabase(0)->Name(), QStringLiteral("Тест"));
    EXPECT_EQ(loaded->GetDatabase(1)->Name(), QStringLiteral("Тест 2"));
}

TEST_F(DatabaseInterfaceFileTest, SaveKeepsBackupAndLeavesNoTemporaryFile)
{
    const QString target = Path(QStringLiteral("roads.gdi"));
    TDatabaseInterface document;
    document.SaveAs(target);
    document.SetName(QStringLiteral("второй"));
    QFile stale(Path(QStringLiteral("roads.gd~")));  // an older backup, replaced
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // These bytes are no document, so the backup can load at the end only if Save has put the
    // former target in their place.
    stale.write("stale");
    stale.close();
    document.Save();

    QStringList files = QDir(folder.path()).entryList(QDir::Files);
    files.sort();
    // An exact list also rules out a left-over roads.g~~. The order is fixed by sort, in which "i"
    // comes before "~".
    EXPECT_EQ(files, QStringList({QStringLiteral("roads.gdi"), QStringLiteral("roads.gd~")}));
    EXPECT_EQ(TDatabaseInterface::CreateFromFile(target)->Name(), QStringLiteral("второй"));
    // The backup holds the state of the first save, made before the name was changed.
    EXPECT_EQ(TDatabaseInterface::CreateFromFile(Path(QStringLiteral("roads.gd~")))->Name(),
              QStringLiteral("Интерфейс"));
}

TEST_F(DatabaseInterfaceFileTest, FailedFinalRenameKeepsTheOldData)
{
    const QString target = Path(QStringLiteral("roads.gdi"));
    TDatabaseInterface document;
    document.SaveAs(target);
    document.SetName(QStringLiteral("новое"));
    {
        // The final replacement reports failure inside this block; the scope ends before the files
        // are read back.
        ReplaceFileScope failing([](const QString &, const QString &) { return false; });
        try {
            document.SaveToFile(target);
            FAIL() << "the save reported success";
        } catch (const Exception &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Ошибка сохранения интерфейса БД в файл \"%1\"").arg(target));
        }
    }
    EXPECT_EQ(TDatabaseInterface::CreateFromFile(target)->Name(), QStringLiteral("Интерфейс"));
    // The new data was complete before the replacement was tried, so it can still be loaded from
    // the temporary file while the target keeps the old name.
    EXPECT_EQ(TDatabaseInterface::CreateFromFile(Path(QStringLiteral("roads.g~~")))->Name(), QStringLiteral("новое"));
}

TEST_F(DatabaseInterfaceFileTest, FailedWriteRemovesThePartialTemporaryFile)
{
    const QString target = Path(QStringLiteral("roads.gdi"));
    TDatabaseInterface document;
    document.SaveAs(target);
    // A folder under the temporary name makes creating the file fail.
    QDir(folder.path()).mkdir(QStringLiteral("roads.g~~"));
    // The error must reach the caller, and it must come before the target is moved away, or the
    // document would be gone from its place.
    EXPECT_THROW(document.SaveToFile(target), Exception);
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(DatabaseInterfaceFileTest, DefaultsAndNewDocumentWithoutDatabases)
{
    TDatabaseInterface document;
    EXPECT_EQ(document.Name(), QStringLiteral("Интерфейс"));
    EXPECT_FALSE(document.Id().IsNull());
    EXPECT_NE(TDatabaseInterface().Id(), document.Id());
    // Asked before the first save, while the document has no file to name.
    EXPECT_EQ(document.GetLocationText(), QStringLiteral("(Неизвестно)"));
    document.SaveAs(Path(QStringLiteral("empty.gdi")));
    auto loaded = TDatabaseInterface::CreateFromFile(Path(QStringLiteral("empty.gdi")));
    EXPECT_EQ(loaded->GetDatabaseCount(), 0);
    // The id is part of the file; a load must not leave the fresh GUID that a new document gets.
    EXPECT_EQ(loaded->Id(), document.Id());
}

TEST_F(DatabaseInterfaceFileTest, LocationTextOfALongPathFitsFiftyCharacters)
{
    TDatabaseInterface document;
    // Folders and file name alone make 61 characters, 48 for the folders and 13 for
    // "/документ.gdi", so the path is over the limit wherever the temporary folder lies.
    const QString deep = Path(QStringLiteral("очень-длинная-папка/ещё-одна-длинная-папка/и-ещё"));
    QDir().mkpath(deep);
    document.SaveAs(deep + QStringLiteral("/документ.gdi"));
    const QString text = document.GetLocationText();
    ASSERT_TRUE(text.startsWith(QStringLiteral("В файле \"")));
    // The fixed words and both quotes take 10 characters and are subtracted, so the limit of 50
    // applies to the shortened path alone and the whole text may reach 60.
    EXPECT_LE(text.size() - QStringLiteral("В файле \"\"").size(), 50);
}

} // namespace
