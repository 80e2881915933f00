/*
 * Checks when a file counts as available, which depends on the kind of file system it lies on. The
 * kind comes from a replaceable probe function shared by the whole process; FileSystemScope swaps
 * in one that gives a chosen type and puts the old one back when it ends. On a fixed drive
 * existence decides, a network drive is taken as available unless only fixed drives count, and an
 * unknown type gives no. The last test asks the real probe.
 */
#include "library/core/system/FileAvailability.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr long Ext4 = 0xEF53;
constexpr long Nfs = 0x6969;
// This value and the next exceed a signed 32-bit range, so they stay positive only where long is
// wider than that.
constexpr long Cifs = 0xFF534D42;
constexpr long Smb2 = 0xFE534D42;
constexpr long Fuse = 0x65735546;

// Puts every path on a file system of the test's choice for the scope, and records the path the
// probe was asked about.
class FileSystemScope
{
public:
    explicit FileSystemScope(std::optional<long> type) : saved(FileSystemTypeProbe())
    {
        // The lambda holds a pointer to this scope, so it must not stay installed after the scope
        // ends; the destructor takes it out.
        FileSystemTypeProbe() = [this, type](const QString &path) {
            asked = path;
            return type;
        };
    }
    ~FileSystemScope() { FileSystemTypeProbe() = saved; }

    QString asked;

private:
    TFileSystemTypeProbe saved;
};

TEST(IsFileAvailable, FollowsTheKindOfFileSystem)
{
    QTemporaryDir folder;
    const QString present = folder.filePath(QStringLiteral("here.txt"));
    // Opening for writing creates the file, and its content doesn't matter.
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing = folder.filePath(QStringLiteral("gone.txt"));

    struct Case
    {
        std::optional<long> type;
        bool fixedOnly;
        bool presentAvailable;
        bool missingAvailable;
    };
    const Case cases[] = {
        // A fixed drive: whether the file exists, whatever FixedOnly says.
        {Ext4, false, true, false},
        {Ext4, true, true, false},
        // A network drive: available without looking, unless only fixed drives count.
        {Nfs, false, true, true},
        {Nfs, true, false, false},
        {Cifs, true, false, false},
        {Smb2, true, false, false},
        {Fuse, true, false, false},
        {Cifs, false, true, true},
        // A drive that cannot be asked.
        {std::nullopt, false, false, false},
        {std::nullopt, true, false, false},
    };
    for (const Case &c : cases) {
        FileSystemScope scope(c.type);
        // Used only in the failure message, where -1 marks a type that could not be found.
        const long type = c.type.value_or(-1);
        EXPECT_EQ(IsFileAvailable(present, c.fixedOnly), c.presentAvailable) << std::hex << type << c.fixedOnly;
        EXPECT_EQ(IsFileAvailable(missing, c.fixedOnly), c.missingAvailable) << std::hex << type << c.fixedOnly;
    }
}

TEST(IsFileAvailable, AsksAboutTheNearestExistingFolderOfAMissingFile)
{
    QTemporaryDir folder;
    FileSystemScope scope(Ext4);
    // Neither a nor a/b exists, so the probe should be asked about the temporary folder itself.
    EXPECT_FALSE(IsFileAvailable(folder.filePath(QStringLiteral("a/b/gone.txt")), false));
    EXPECT_EQ(scope.asked, folder.path());
    EXPECT_FALSE(IsFileAvailable(QString(), false));
}

TEST(IsFileAvailable, TheRealProbeSeesTheTestsOwnFolderAsFixed)
{
    QTemporaryDir folder;
    const std::optional<long> type = FileSystemTypeProbe()(folder.path());
    ASSERT_TRUE(type.has_value());
    // On a network folder the expectation below would not hold, so the test is skipped there
    // instead of failing.
    if (IsNetworkFileSystemType(*type))
        GTEST_SKIP() << "the temporary folder lies on a network file system";
    EXPECT_TRUE(IsFileAvailable(folder.path(), true));
}

} // namespace
