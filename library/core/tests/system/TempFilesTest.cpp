/*
 * Checks the creation of temporary names and files in the library's own subfolder of the system's
 * temporary folder. The fixture points TMPDIR at a new folder for each test, so the folder's whole
 * content can be checked and nothing is left among the user's files. Names are reserved by
 * creating empty files, while CreateTempFile hands out an open handle to a file that no longer has
 * a name.
 */
#include "library/core/system/TempFiles.h"

#include "platform/base/Exception.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Points the system's temporary folder at a fresh folder for one test.
class TempFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before it is overwritten, so that TearDown can put it back.
        saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", root.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("TMPDIR", saved); }

    // Lists plain files only, and gives an empty list when the subfolder does not exist yet.
    QStringList FilesInFolder() const
    {
        return QDir(root.filePath(QStringLiteral("Corvanith"))).entryList(QDir::Files);
    }

    QTemporaryDir root;
    QByteArray saved;
};

} // namespace

TEST_F(TempFiles, FolderIsCreatedInTheSystemTemporaryFolder)
{
    const QString folder = GetTempDirectory();
    EXPECT_EQ(folder, root.filePath(QStringLiteral("Corvanith")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(TempFiles, NamesAreNewEmptyFilesThatDoNotRepeat)
{
    const QString first = GetTempFileNameIn(QStringLiteral("abc"));
    // The first call left its file in the folder, so the same prefix must now lead to another
    // name.
    const QString second = GetTempFileNameIn(QStringLiteral("abc"));
    EXPECT_NE(first, second);
    for (const QString &name : {first, second}) {
        const QFileInfo info(name);
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        EXPECT_TRUE(info.fileName().startsWith(QLatin1String("abc")));
        EXPECT_EQ(info.suffix(), QStringLiteral("tmp"));
    }
}

TEST_F(TempFiles, NameWithExtensionLeavesNoOtherFileBehind)
{
    const QString name = GetTempFileNameExt(QStringLiteral("map"), QStringLiteral(".dat"));
    EXPECT_EQ(QFileInfo(name).suffix(), QStringLiteral("dat"));
    // Comparing the whole list shows that no second file, for example one with the tmp suffix, was
    // left while the name was made.
    EXPECT_EQ(FilesInFolder(), QStringList{QFileInfo(name).fileName()});
    // The extension may come with or without its dot: ".dat" above and "bin" here both give a
    // single dot.
    EXPECT_EQ(QFileInfo(GetTempFileNameExt(QStringLiteral("m"), QStringLiteral("bin"))).suffix(),
              QStringLiteral("bin"));
}

TEST_F(TempFiles, TemporaryFileIsUsableAndGoneFromTheFolder)
{
    const TFileHandle handle = CreateTempFile(QStringLiteral("tf"), QStringLiteral(".tmp"));
    ASSERT_NE(handle, InvalidFileHandle);
    // The name is already gone while the handle is open. On POSIX systems the file's data lives on
    // until the last handle is closed.
    EXPECT_TRUE(FilesInFolder().isEmpty());
    ASSERT_EQ(::write(handle, "abc", 3), 3);
    // Writing moved the position to 3, so without going back the read would find the end of the
    // file.
    ASSERT_EQ(::lseek(handle, 0, SEEK_SET), 0);
    char back[3] = {};
    ASSERT_EQ(::read(handle, back, 3), 3);
    EXPECT_EQ(QByteArray(back, 3), QByteArray("abc"));
    ::close(handle);
}

TEST_F(TempFiles, FailuresRaiseOrGiveTheInvalidHandle)
{
    // Opening reports failure through the invalid handle, whereas making a name raises an
    // exception.
    EXPECT_EQ(OpenTempFileHandle(root.filePath(QStringLiteral("missing/file.tmp"))),
              InvalidFileHandle);
    EXPECT_THROW(GetTempFileNameIn(QStringLiteral("no/such/folder/x")), Exception);
    // Only the library's own subfolder is created when needed. If the temporary folder above it is
    // missing, the call fails.
    qputenv("TMPDIR", root.filePath(QStringLiteral("absent")).toLocal8Bit());
    try {
        GetTempDirectory();
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Ошибка получения каталога для хранения временного файла"));
    }
}
