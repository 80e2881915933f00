/*
 * Checks the file manager, its shared file clients and the locking of files, using real files in a
 * temporary directory. A small text document and its creator stand for the program's data, with
 * switches that make saving or loading fail. Message boxes and file dialogs are answered by
 * callbacks, so no test waits for a user; the boxes are recorded for later checks. A lock held by
 * someone else is produced by a separate helper process. Clients are counted by reference, so most
 * tests end by releasing what they opened.
 */
#include "library/core/files/FileClient.h"
#include "library/core/files/FileLock.h"
#include "library/core/files/FileManager.h"
#include "library/core/files/FileManagerHooks.h"
#include "library/core/files/FileNames.h"
#include "library/core/system/UserIdentity.h"
#include "platform/com/streams/Stream.h"
#include "platform/ui/forms/FileDialogs.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A text file's data: its text, where it was saved, whether it changed.
class TextDocument : public TObject, public virtual IFileDocument
{
public:
    TextDocument(QString fileName, QString text) : fileName(std::move(fileName)), text(std::move(text)) {}

    void Save() override { SaveAs(fileName); }
    void SaveAs(const QString &name) override
    {
        // Fails before the file is touched, so the old content on disk has to survive.
        if (failSaves)
            throw Exception("Диск переполнен");
        // QSaveFile writes to a temporary file and replaces the target only at commit, so an
        // interrupted save does not leave a half-written document.
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            throw Exception("Нельзя записать " + name);
        file.write(text.toUtf8());
        file.commit();
        fileName = name;
    }
    void SaveToFile(const QString &name) override { SaveAs(name); }
    void SaveToStream(TStream &stream) override
    {
        const QByteArray bytes = text.toUtf8();
        stream.WriteBuffer(bytes.constData(), bytes.size());
        // Data written to a stream no longer belongs to a file, so it forgets its name.
        fileName.clear();
    }
    int GetImageIndex() override { return 0; }
    QString GetFileName() override { return fileName; }
    bool GetModified() override { return modified; }
    void SetModified(bool value) override { modified = value; }

    QString fileName;
    QString text;
    bool modified = false;
    bool failSaves = false;
};

// Makes documents for the manager from a file, from a stream, empty or as a copy. The second
// string argument is ignored throughout, and failLoads affects only loading from a file.
class TextCreator : public TFileClientCreator
{
public:
    std::shared_ptr<TObject> FromFile(const QString &name, const QString &) override
    {
        if (failLoads)
            throw Exception("Файл поврежден");
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception("Нельзя прочитать " + name);
        return std::make_shared<TextDocument>(name, QString::fromUtf8(file.readAll()));
    }
    std::shared_ptr<TObject> FromStream(TStream &stream, const QString &) override
    {
        QByteArray bytes(static_cast<int>(stream.Size()), 0);
        stream.ReadBuffer(bytes.data(), bytes.size());
        return std::make_shared<TextDocument>(QString(), QString::fromUtf8(bytes));
    }
    std::shared_ptr<TObject> NewFile(const QString &name, const QString &) override
    {
        return std::make_shared<TextDocument>(name, QString());
    }
    std::shared_ptr<TObject> Empty(const QString &) override
    {
        return std::make_shared<TextDocument>(QString(), QString());
    }
    std::shared_ptr<TObject> Copy(const std::shared_ptr<TObject> &source, const QString &) override
    {
        // The source must be a TextDocument, as the result of the cast is used without a check.
        // The copy takes the name and text but starts unmodified and with saving enabled.
        auto *document = dynamic_cast<TextDocument *>(source.get());
        return std::make_shared<TextDocument>(document->fileName, document->text);
    }
    bool failLoads = false;
};

// Requires a client that has data; data of another class raises std::bad_cast. Ask again after a
// reload instead of keeping the reference, because a reload may replace the document object.
TextDocument &Text(const TFileClient *client)
{
    return dynamic_cast<TextDocument &>(*client->Data());
}

// ASSERT_TRUE returns from this function only, so after a failure the calling test still runs on.
void WriteFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that is missing or cannot be opened gives the same empty result as an empty file, so
// existence has to be checked separately.
QByteArray ReadFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another process of the program holding a file until it is destroyed.
class Holder
{
public:
    explicit Holder(const QString &fileName)
    {
        process.start(QStringLiteral(FILE_LOCK_HOLDER_PATH), {fileName});
        // Waits up to ten seconds for the helper's first line. Tests compare that line with
        // "locked" before they rely on the lock.
        process.waitForReadyRead(10000);
        said = process.readLine().trimmed();
    }
    ~Holder()
    {
        // Closing the helper's input lets it finish; waiting afterwards keeps the lock from
        // outliving this object, within the ten-second limit.
        process.closeWriteChannel();
        process.waitForFinished(10000);
    }
    QByteArray said;

private:
    QProcess process;
};

class FileManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Starts every test with a new manager, so clients and types of an earlier test cannot
        // affect it. The type is registered again because its number belongs to the manager just
        // created.
        FreeFileManager();
        textType = FileManager().RegisterFileType("Текстовый документ", "Текстовые документы", ".txd",
                                                  "TextDoc", "Выбор текстового документа");
    }
    // Runs before the members are destroyed, so the manager is gone before the temporary directory
    // is deleted.
    void TearDown() override { FreeFileManager(); }

    QString Path(const QString &name) const { return dir.filePath(name); }
    QString Existing(const QString &name, const QByteArray &content = "old")
    {
        WriteFile(Path(name), content);
        return Path(name);
    }
    TFileClient *Open(const QString &name, bool missingOk = false)
    {
        return FileManager().OpenClient(name, textType, missingOk, QString(), creator);
    }

    QTemporaryDir dir;
    int textType = -1;
    std::shared_ptr<TextCreator> creator = std::make_shared<TextCreator>();
    std::vector<MessageDlgRequest> boxes;
    std::vector<int> answers;
    // Records each box and takes the next prepared answer; with none left it answers Cancel. It is
    // declared after the two vectors it uses and so is destroyed before them.
    MessageDlgRunnerScope boxRunner{[this](const MessageDlgRequest &request) {
        boxes.push_back(request);
        if (answers.empty())
            return int(mrCancel);
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }};
};

}  // namespace

TEST_F(FileManagerTest, TypeTexts)
{
    TFileManager &manager = FileManager();
    struct Case {
        std::vector<int> Types;
        QString Filter, DialogTitle, NotFound;
    } cases[] = {
        {{0}, "Описания рельефа (*.ggd)|*.ggd", "Выбор файла описания рельефа",
         "Файл описания рельефа не найден, выберите его"},
        {{3, 4, 5}, "Все ex-шрифты (*.xfs;*.xfl;*.xfp)|*.xfs;*.xfl;*.xfp", "Выбор файла",
         "Файл не найден, выберите его"},
        {{6, 7}, "Метафайлы (*.emf;*.wmf)|*.emf;*.wmf", "Выбор файла", "Файл не найден, выберите его"},
        {{0, 9}, "Все файлы (*.ggd;*.txt)|*.ggd;*.txt", "Выбор файла", "Файл не найден, выберите его"},
        {{9, 99}, "Текстовые файлы (*.txt)|*.txt", "Выбор текстового файла",
         "Текстовый файл не найден, выберите его"},
    };
    // One known type uses its own titles, several use the general ones. Number 99 is not
    // registered and is skipped, so {9, 99} gives the same texts as type 9 alone.
    for (const Case &c : cases) {
        EXPECT_EQ(manager.GetFilter(c.Types), c.Filter);
        EXPECT_EQ(manager.GetDialogTitle(c.Types), c.DialogTitle);
        EXPECT_EQ(manager.GetNotFoundTitle(c.Types), c.NotFound);
    }
    EXPECT_EQ(manager.Type(8)->Description, "Выполняемый файлы Windows");
    EXPECT_EQ(manager.Type(12)->KeyName, "MapIfo");

    // RasterFileType is global, so it is put back at the end. While it names the new type, the
    // filter lists that type's own mask first and the other image masks after it.
    const int previous = RasterFileType;
    RasterFileType = manager.RegisterFileType("Растр", "Растры", ".rst", "Image", "Выбор растра");
    EXPECT_EQ(manager.GetFilter({RasterFileType}),
              "Изображения|*.rst;*.bmp;*.jpg;*.jpeg;*.tif;*.png;*.gif;*.emf;*.wmf");
    RasterFileType = previous;
}

TEST_F(FileManagerTest, NamesOfFiles)
{
    const QString grid = Existing("Grid.ggd"), road = Existing("Road7.gdi");
    // A name without a trailing number gets 1, an existing number is raised by one, so Road7
    // becomes Road8, and a name not yet taken is returned unchanged.
    EXPECT_EQ(MakeUniqueFileName(grid), Path("Grid1.ggd"));
    EXPECT_EQ(MakeUniqueFileName(road), Path("Road8.gdi"));
    EXPECT_EQ(MakeUniqueFileName(Path("Free.ggd")), Path("Free.ggd"));
    // The "$" goes right after the dot of the extension, and a name without an extension gets
    // ".$". A dot in a directory, as in "/a.x/b", does not count.
    struct Case {
        const char *Name, *Lock;
    } locks[] = {{"/a/b.gdi", "/a/b.$gdi"}, {"/a/b", "/a/b.$"}, {"/a/b.", "/a/b.$"}, {"/a.x/b", "/a.x/b.$"}};
    for (const Case &c : locks)
        EXPECT_EQ(GetLockFileName(c.Name), c.Lock);
    EXPECT_TRUE(IsValidFileName("/a/b.txt"));
    EXPECT_FALSE(IsValidFileName("a?.txt"));
    EXPECT_FALSE(IsValidFileName(""));
}

TEST_F(FileManagerTest, ARelativeAndASymlinkedNameShareOneClient)
{
    const QString name = Existing("shared.txd", "text");
    QFile::link(name, Path("link.txd"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    TFileClient *first = Open("shared.txd");
    TFileClient *second = Open(Path("link.txd"));
    // Restored before the assertion, which would leave the test at once and the process in a
    // directory about to be deleted.
    QDir::setCurrent(previous);
    ASSERT_EQ(first, second);
    EXPECT_EQ(first->RefCount(), 2);
    EXPECT_TRUE(first->IsHeld());
    EXPECT_TRUE(QFileInfo::exists(GetLockFileName(name)));
    // The first release only lowers the count from 2 to 1. The second destroys the client and
    // removes the lock file, and from then on the pointer first is dangling.
    first->Release(true);
    EXPECT_EQ(FileManager().ClientCount(), 1);
    ReleaseFileClient(second, true);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(FileManager().ClientCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(GetLockFileName(name)));
}

TEST_F(FileManagerTest, AMissingFileRaisesOrGivesAnEmptyClient)
{
    EXPECT_THROW(Open(Path("none.txd")), EInOutError);
    // When a missing file is allowed, the client exists but has null data and explains itself in
    // its error text.
    TFileClient *client = Open(Path("none.txd"), true);
    EXPECT_EQ(client->Data(), nullptr);
    EXPECT_EQ(client->ErrorText(), "файл не найден");
    // A null creator is refused even though a missing file is allowed here.
    EXPECT_THROW(FileManager().OpenClient(Path("x.txd"), textType, true, QString(), nullptr),
                 EFileManagerError);
    client->Release(true);
}

TEST_F(FileManagerTest, AFileHeldByAnotherProcessOpensUnlockedAndSavingNamesTheHolder)
{
    const QString name = Existing("held.txd");
    // Must start before the file is opened, or the manager would get the lock first. It keeps the
    // file until the end of the test.
    Holder holder(name);
    ASSERT_EQ(holder.said, "locked");
    TFileClient *client = Open(name);
    EXPECT_FALSE(client->IsHeld());
    EXPECT_EQ(Text(client).text, "old");

    Text(client).text = "new";
    const QString other = Path("other.txd");
    // Stands for the user picking another file; returning true means the dialog was accepted.
    FileDialogRunnerScope dialogs([&](TOpenDialog &dialog) {
        EXPECT_EQ(dialog.Filter, "Текстовые документы (*.txd)|*.txd");
        dialog.FileName = other;
        return true;
    });
    client->Save();
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes[0].Text.contains("заблокирован другим пользователем"));
    // The helper runs under the same account as the test, so the holder named in the message is
    // the current user.
    EXPECT_TRUE(boxes[0].Text.contains(QStringLiteral("(пользователем %1 (").arg(GetCurrentUserName())));
    EXPECT_EQ(ReadFile(name), "old");
    EXPECT_EQ(ReadFile(other), "new");
    // After the save the client follows the new file, while the locked one keeps its old content.
    EXPECT_EQ(client->FileName(), other);
    client->Release(true);
}

TEST_F(FileManagerTest, AChangeByAnotherUserIsOfferedForReloadAtTheNextLock)
{
    const QString name = Existing("changed.txd", "one");
    TFileClient *client = Open(name);
    // Gives up the lock but keeps the client open, which is the state in which another user can
    // change the file.
    client->Unlock(true);
    WriteFile(name, "changed by another user");
    QFile file(name);
    file.open(QIODevice::ReadWrite);
    // The modification time is moved a minute ahead so that the change shows even if both writes
    // fall within one step of the file system's clock.
    file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime);
    file.close();

    answers = {mrYes};
    // Taking the lock again detects the change and asks; the prepared Yes loads the new content
    // before the client is used further.
    client->Lock();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Text.startsWith(QStringLiteral("Файл \"%1\" был изменен другим пользователем.").arg(name)));
    EXPECT_EQ(Text(client).text, "changed by another user");
    EXPECT_TRUE(client->IsHeld());
    client->Release(true);
}

TEST_F(FileManagerTest, AStaleReadOnlyLockFileStays)
{
    const QString name = Existing("stale.txd");
    const QString lockName = GetLockFileName(name);
    WriteFile(lockName, "crashed");
    QFile::setPermissions(lockName, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // A lock file left behind and not writable must not prevent locking, and its content stays as
    // it was.
    std::unique_ptr<TFileLock> lock = LockFile(name);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(ReadFile(lockName), "crashed");
}

TEST_F(FileManagerTest, SavingASharedClientUnderANewName)
{
    // The client has two holders. Yes moves both to the new name and keeps the count at 2. No
    // leaves this client on the old name with one holder and creates a second client for the new
    // file. Cancel raises EAbort, with nothing written and both holders kept.
    struct Case {
        int Answer;
        bool BothMove, Aborted;
    } cases[] = {{mrYes, true, false}, {mrNo, false, false}, {mrCancel, false, true}};
    for (const Case &c : cases) {
        FreeFileManager();
        textType = FileManager().RegisterFileType("Текстовый документ", "Текстовые документы", ".txd",
                                                  "TextDoc", "Выбор");
        const QString name = Existing("two.txd", "two"), renamed = Path("renamed.txd");
        // The Yes and No cases leave this file behind, and the Cancel case would then wrongly find
        // it existing.
        QFile::remove(renamed);
        TFileClient *client = Open(name);
        // Returns the same client and only raises its count, so the pointer is not needed.
        Open(name);
        FileDialogRunnerScope dialogs([&](TOpenDialog &dialog) {
            dialog.FileName = renamed;
            return true;
        });
        answers = {c.Answer};
        bool aborted = false;
        try {
            client->SaveAsWithDialog();
        } catch (const EAbort &) {
            aborted = true;
        }
        EXPECT_EQ(aborted, c.Aborted);
        EXPECT_EQ(client->FileName(), c.BothMove ? renamed : name);
        EXPECT_EQ(client->RefCount(), c.BothMove || c.Aborted ? 2 : 1);
        EXPECT_EQ(QFileInfo::exists(renamed), !c.Aborted);
        if (!c.BothMove && !c.Aborted) {
            TFileClient *copy = FileManager().FindClient(renamed);
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy, client);
            copy->Release(true);
        }
        // Drops the references this case never released, before the next one rewrites the files.
        FreeFileManager();
    }
}

TEST_F(FileManagerTest, AFailedSaveKeepsTheOldContentAndAFailedReloadKeepsTheData)
{
    const QString name = Existing("fail.txd", "kept");
    TFileClient *client = Open(name);
    Text(client).text = "lost";
    Text(client).failSaves = true;
    // A direct save passes the exception to its caller, and the client goes on holding its lock.
    EXPECT_THROW(client->Save(), Exception);
    EXPECT_EQ(ReadFile(name), "kept");
    EXPECT_TRUE(client->IsHeld());

    // Holding a shared pointer keeps the old object alive, so a new one cannot happen to get the
    // same address and pass the comparison.
    const std::shared_ptr<TObject> before = client->Data();
    creator->failLoads = true;
    // Unlike a failed save, a failed reload does not throw; it keeps the data and stores the
    // message in the error text.
    client->Reload(true);
    EXPECT_EQ(client->Data(), before);
    EXPECT_EQ(client->ErrorText(), "Файл поврежден");
    client->Release(true);
}

TEST_F(FileManagerTest, AConfirmedSaveThatFailsAtReleaseIsReported)
{
    const QString name = Existing("release.txd");
    TFileClient *client = Open(name);
    Text(client).modified = true;
    Text(client).failSaves = true;
    answers = {mrYes};
    // Releasing changed data first asks whether to save it. The save then fails, and the failure
    // appears as a second box instead of an exception; the client is removed all the same.
    client->Release(false);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].Type, mtError);
    EXPECT_EQ(boxes[1].Text, "Диск переполнен");
    EXPECT_EQ(FileManager().ClientCount(), 0);
}

TEST_F(FileManagerTest, TheSaveDialogNeverEmptiesAnExistingFile)
{
    const QString name = Existing("keep.txd", "precious"), held = Existing("held2.txd");
    TFileClient *client = Open(held);
    // The first choice is a file open in the manager, so it is refused with a message and the
    // dialog is shown again. The second is accepted, and choosing it must not truncate the file.
    std::vector<QString> offered{held, name};
    FileDialogRunnerScope dialogs([&](TOpenDialog &dialog) {
        if (offered.empty())
            return false;
        dialog.FileName = offered.front();
        offered.erase(offered.begin());
        return true;
    });
    EXPECT_EQ(FileManager().ExecuteSaveDialog(QString(), textType, QString()), name);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Text.contains("в настоящее время используется в системе"));
    EXPECT_EQ(ReadFile(name), "precious");
    // The list is used up, so the dialog reports a cancel, which becomes EAbort. An unknown type
    // number is a different error.
    EXPECT_THROW(FileManager().ExecuteSaveDialog(QString(), textType, QString()), EAbort);
    EXPECT_THROW(FileManager().ExecuteSaveDialog(QString(), 999, QString()), EFileManagerError);
    client->Release(true);
}

TEST_F(FileManagerTest, MemoryClientsAndEmbedding)
{
    TFileClient *memory = FileManager().CreateClient(QString(), textType, QString(), creator);
    EXPECT_TRUE(memory->InMemory());
    Text(memory).text = "in memory";
    // A client without a file has nowhere to save to or reload from, so both calls must leave its
    // text as it is.
    memory->Save();
    memory->Reload(true);
    EXPECT_EQ(Text(memory).text, "in memory");
    memory->Release(true);

    const QString name = Existing("embed.txd", "embedded");
    TFileClient *client = Open(name);
    // Embedding cuts an open client off from its file: it loses the name and gives up the lock,
    // and lives on in memory.
    client->Embed();
    EXPECT_TRUE(client->InMemory());
    EXPECT_TRUE(client->FileName().isEmpty());
    EXPECT_FALSE(client->IsHeld());
    client->Release(true);
}
