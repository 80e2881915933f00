/*
 * Runs the query file import with the open dialog and the message boxes answered by handlers. The
 * dialog handler hands back a prepared list of paths, the import turns the readable files into
 * datasets in the given folder, and the test then looks at the created items and the collected box
 * texts. The handler scopes must be alive while ImportQueryFiles runs.
 */
#include "library/data/databases/LinkedDatabase.h"
#include "library/data/documents/DatabaseInterface.h"
#include "library/data/items/LinkedDatabaseFolder.h"
#include "library/data/items/LinkedDataset.h"
#include "library/data/tests/SqliteFile.h"
#include "library/data/tests/TestBackEnd.h"
#include "platform/base/AnsiCodec.h"
#include "platform/ui/forms/FileDialogs.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class QueryFileImportTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestLayer(); }

    // The local QFile closes when it goes out of scope, so the bytes are on disk before the caller
    // uses the path.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(QueryFileImportTest, ImportsReadableFilesAndReportsTheOthersTogether)
{
    SqliteFile sqlite;
    TDatabaseInterface document;
    auto *database = new TTestDatabase(document);
    database->SetConnectionString(sqlite.ConnectionString());
    // The paths cover blank outer lines with mixed line ends, a file that was not written, and
    // Cyrillic text in ANSI bytes.
    const QStringList chosen = {
        Write(QStringLiteral("ROADS.SQL"), "\n\r\nselect *\n\nfrom roads\n"),
        folder.filePath(QStringLiteral("missing.sql")),
        Write(QStringLiteral("Мосты.sql"), StringToAnsi(QStringLiteral("select 'мост' as name"))),
    };
    QString dialogTitle;
    FileDialogRunnerScope dialogs([&](TOpenDialog &dialog) {
        dialogTitle = dialog.Title;
        EXPECT_TRUE(dialog.Options & ofAllowMultiSelect);
        dialog.Files = chosen;
        return true;
    });
    // Holds one entry per box, so the final comparison also proves that a single box named the
    // failed file.
    QStringList boxes;
    MessageDlgRunnerScope messages([&](const MessageDlgRequest &request) {
        boxes.append(request.Text);
        return int(mrOk);
    });

    // An unreadable file does not fail the import: the result is true and the other two arrive in
    // the order chosen.
    ASSERT_TRUE(database->ImportQueryFiles(database->Items()));
    EXPECT_EQ(dialogTitle, QStringLiteral("Выбор файла запроса"));
    ASSERT_EQ(database->Items().GetCount(), 2);
    const auto *roads = static_cast<TLinkedDataset *>(database->Items().GetItem(0));
    const auto *bridges = static_cast<TLinkedDataset *>(database->Items().GetItem(1));
    // The name is the file name without its extension and with its case changed: ROADS.SQL gives
    // Roads.
    EXPECT_EQ(roads->Name(), QStringLiteral("Roads"));
    // Blank lines at both ends are dropped, the one in the middle stays, and line ends become CR
    // LF.
    EXPECT_EQ(roads->SQL(), QStringLiteral("select *\r\n\r\nfrom roads"));
    EXPECT_EQ(bridges->SQL(), QStringLiteral("select 'мост' as name"));
    EXPECT_EQ(roads->GetDatasetCount(), 0);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Следующие файлы запросов не загружены:\r\r\n") + chosen[1]});
}

TEST_F(QueryFileImportTest, CancelOrNoQueryClassImportsNothing)
{
    TDatabaseInterface document;
    auto *database = new TTestDatabase(document);
    FileDialogRunnerScope dialogs([](TOpenDialog &) { return false; });
    EXPECT_FALSE(database->ImportQueryFiles(database->Items()));
    auto *other = OtherTestDatabaseClass().Create(document);
    EXPECT_FALSE(other->ImportQueryFiles(other->Items()));
}

} // namespace
