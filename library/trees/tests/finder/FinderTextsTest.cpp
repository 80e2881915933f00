/*
 * Checks the finder's helper functions by themselves, with no dialog: column texts, mask matching,
 * the splitting of Windows path names, the recent-folder list and the choice of volumes. The
 * table-driven tests add the input to the failure message, so that a failing row can be told from
 * the others. Two tests touch state that outlives them, the TZ variable and the recent-folder
 * list, so they must put it back or empty it before they end.
 */
#include "library/trees/finder/FileNameSpelling.h"
#include "library/trees/finder/FoundFileTexts.h"
#include "library/trees/finder/RecentFolders.h"
#include "library/trees/finder/RequiredFileName.h"
#include "library/trees/finder/SearchVolumes.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(FinderTexts, CountFollowsTheRussianPluralRule)
{
    // The last two digits decide first: 11 to 14 take the "файлов" form, so 111 and 112 do too.
    // Otherwise the last digit decides, so 21 and 1001 are singular. The verb changes along with
    // the noun.
    const struct
    {
        int count;
        const char *text;
    } cases[] = {
        {1, "Найден 1 файл"},       {2, "Найдено 2 файла"},     {5, "Найдено 5 файлов"},
        {11, "Найдено 11 файлов"},  {14, "Найдено 14 файлов"},  {21, "Найден 21 файл"},
        {111, "Найдено 111 файлов"}, {112, "Найдено 112 файлов"}, {1001, "Найден 1001 файл"},
        {0, "Найдено 0 файлов"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FoundCountText(c.count), QString::fromUtf8(c.text)) << c.count;
}

TEST(FinderTexts, SizeAndTypeColumns)
{
    // A size of zero leaves the column blank, while 512 bytes already gives a number, even though
    // that number is 0.
    EXPECT_EQ(FoundSizeText(0), QString());
    EXPECT_EQ(FoundSizeText(512), QStringLiteral("0Кб"));   // 0.5 to even
    EXPECT_EQ(FoundSizeText(1536), QStringLiteral("2Кб"));  // 1.5 to even
    // Rounding halves up would give 3 here and 1 for 512 bytes; 1536 gives 2 under either rule.
    EXPECT_EQ(FoundSizeText(2560), QStringLiteral("2Кб"));  // 2.5 to even
    EXPECT_EQ(FoundSizeText(1100), QStringLiteral("1Кб"));
    EXPECT_EQ(FoundTypeText(QStringLiteral("/x/roads.zqxw")), QStringLiteral("ZQXW File"));
    EXPECT_EQ(FoundTypeText(QStringLiteral("/x/noextension")), QStringLiteral("File"));
    // A trailing dot counts as having no extension.
    EXPECT_EQ(FoundTypeText(QStringLiteral("/x/dot.")), QStringLiteral("File"));
    // The exact description is left open; the test only requires that the extension-based fallback
    // is not used.
    EXPECT_FALSE(FoundTypeText(QStringLiteral("/x/page.html")).endsWith(QStringLiteral(" File")));
    EXPECT_EQ(SearchFolderText(QStringLiteral("/data")), QStringLiteral("Поиск в /data/..."));
}

// The stored time is UTC; the column shows it in the local zone.
TEST(FinderTexts, ModifiedTimeIsShownAsLocalTime)
{
    const QByteArray savedZone = qgetenv("TZ");
    // The sign in a POSIX TZ value is reversed: UTC-5 lies five hours east of UTC, so 22:30 on 1
    // March becomes 03:30 on 2 March. The date has to move as well as the hour.
    qputenv("TZ", "UTC-5");
    // The C library may keep the old zone until it is told to read TZ again.
    tzset();
    const QDateTime stored(QDate(2024, 3, 1), QTime(22, 30), QTimeZone::utc());
    // EXPECT rather than ASSERT, because a failure must still reach the code below that restores
    // TZ.
    EXPECT_EQ(FoundTimeText(stored), QStringLiteral("02.03.2024 03:30"));
    if (savedZone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    tzset();
}

TEST(FinderNames, MasksMatchIgnoringCase)
{
    // A mask must cover the whole name, so "*.gd" fails on "roads.gdi". A star may stand for
    // nothing, as the last one in "a*b*c*" does, and square brackets are ordinary characters.
    const struct
    {
        const char *name;
        const char *mask;
        bool matches;
    } cases[] = {
        {"Roads.GDI", "roads.gdi", true}, {"roads.gdi", "*.GDI", true},  {"roads.gdi", "r?ads.*", true},
        {"roads.gdi", "*.gd", false},     {"a[1].gdi", "a[1].gdi", true}, {"abc", "a*b*c*", true},
        {"abc", "a*d", false},            {"", "*", true},               {"x", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchesMask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.matches)
            << c.name << " " << c.mask;
    EXPECT_TRUE(HasWildcards(QStringLiteral("a?.gdi")));
    EXPECT_FALSE(HasWildcards(QStringLiteral("a.gdi")));
}

TEST(FinderNames, WindowsFormNamesKeepTheirRelativeFolder)
{
    const struct
    {
        const char *name;
        const char *folder;
        const char *file;
    } cases[] = {
        {"C:\\Data\\Roads\\Map.gdi", "Data/Roads/", "Map.gdi"},
        {"d:/Data/x.gdi", "Data/", "x.gdi"},
        {"\\\\server\\share\\Data\\x.gdi", "Data/", "x.gdi"},
        {"C:\\x.gdi", "", "x.gdi"},
        {"C:\\..\\..\\etc\\x", "etc/", "x"},
    };
    // The drive, or the server and share, is dropped and backslashes become "/". Steps of ".."
    // vanish too: "C:\..\..\etc\x" leaves "etc/".
    for (const auto &c : cases) {
        const TRequiredFile file = SplitRequiredFile(QString::fromUtf8(c.name));
        EXPECT_TRUE(file.WindowsForm) << c.name;
        EXPECT_EQ(file.RelativeFolder, QString::fromUtf8(c.folder)) << c.name;
        EXPECT_EQ(file.Name, QString::fromUtf8(c.file)) << c.name;
        EXPECT_TRUE(file.Folder.isEmpty());
    }
    EXPECT_FALSE(IsWindowsFormName(QStringLiteral("/home/x.gdi")));
    EXPECT_EQ(FolderBelowRoot(QStringLiteral("/mnt/a/Data/"), QStringLiteral("/mnt/a/")), QStringLiteral("Data/"));
    EXPECT_EQ(FolderBelowRoot(QStringLiteral("/other/"), QStringLiteral("/mnt/a/")), QString());
}

TEST(FinderRecentFolders, ElevenFoldersPushTheOldestOut)
{
    ClearRecentFolders();
    for (int index = 0; index < 11; ++index)
        RememberRecentFolder(QStringLiteral("/data/f%1").arg(index));
    // ASSERT, since front() and back() below need a list that is not empty.
    ASSERT_EQ(RecentFolders().size(), 10);
    EXPECT_EQ(RecentFolders().front(), QStringLiteral("/data/f10/"));
    EXPECT_EQ(RecentFolders().back(), QStringLiteral("/data/f1/"));
    EXPECT_FALSE(IsRecentFolder(QStringLiteral("/data/f0/")));

    // Found again in another spelling: moved first, spelled as found now, not duplicated.
    RememberRecentFolder(QStringLiteral("/DATA/F5/"));
    EXPECT_EQ(RecentFolders().size(), 10);
    EXPECT_EQ(RecentFolders().front(), QStringLiteral("/DATA/F5/"));
    // The lookup ignores case and a missing trailing "/".
    EXPECT_TRUE(IsRecentFolder(QStringLiteral("/data/f5")));
    ClearRecentFolders();
}

TEST(FinderVolumes, KindsByFileSystem)
{
    const struct
    {
        const char *type;
        bool removable;
        // No value means that the volume gets no kind. The removable flag can outweigh the file
        // system: ext4 is Fixed only without it.
        std::optional<TVolumeKind> kind;
    } cases[] = {
        {"ext4", false, TVolumeKind::Fixed},     {"ext4", true, std::nullopt},
        {"nfs4", false, TVolumeKind::Network},   {"cifs", false, TVolumeKind::Network},
        {"iso9660", false, TVolumeKind::Optical}, {"tmpfs", false, TVolumeKind::Ram},
        {"proc", false, std::nullopt},           {"sysfs", false, std::nullopt},
        {"cgroup2", false, std::nullopt},        {"vfat", true, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VolumeKindOf(c.type, c.removable), c.kind) << c.type << c.removable;

    // Both roots contain /home/u/, and the deeper one has to win.
    const TSearchVolumes volumes = {{QStringLiteral("/"), TVolumeKind::Fixed},
                                    {QStringLiteral("/home/"), TVolumeKind::Fixed}};
    EXPECT_EQ(VolumeOfFolder(volumes, QStringLiteral("/home/u/"))->Root, QStringLiteral("/home/"));
    EXPECT_EQ(VolumeOfFolder(volumes, QStringLiteral("/usr/"))->Root, QStringLiteral("/"));
}

} // namespace
