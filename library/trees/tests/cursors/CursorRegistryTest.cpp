/*
 * Tests how cursors are stored under ids, loaded from resources, measured, and combined with a
 * label or a picture into one composite cursor. Loaders are queued first and install nothing until
 * the deferred startup runs. From then on a stored cursor can be asked for its image and built
 * into a composite, which is kept and reused while the request stays the same. The cursor store,
 * the name list, the hint switch and the build counter are shared by the whole process, so tests
 * use ids of their own and compare counts relative to an earlier reading.
 */
#include "library/core/system/DeferredStartup.h"
#include "library/trees/cursors/CompositeCursor.h"
#include "library/trees/cursors/CursorIds.h"
#include "library/trees/cursors/CursorImages.h"
#include "library/trees/cursors/CursorLoading.h"
#include "library/trees/cursors/CursorNames.h"
#include "library/trees/cursors/CursorResources.h"
#include "platform/ui/drawing/CustomImageList.h"
#include "platform/ui/forms/MessageDlg.h"

#include <QFile>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Cursors stored under ids the library does not use, one per test that needs its own.
QCursor PictureCursor(QColor color, int hotX, int hotY, QSize drawn = {10, 6})
{
    // The picture is 32 by 32 whatever is asked for; only the block in its top left corner is
    // visible, so a measured extent should match that block.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            image.setPixelColor(x, y, color);
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

TEST(CursorRegistry, SelectionCursorFollowsTheKeys)
{
    // Shift wins over Control, and Control wins over Alt, when several are held.
    const struct
    {
        Qt::KeyboardModifiers keys;
        TCursor expected;
    } cases[] = {
        {Qt::NoModifier, 110},
        {Qt::ShiftModifier, 111},
        {Qt::ShiftModifier | Qt::ControlModifier, 111},
        {Qt::ControlModifier, 113},
        {Qt::ControlModifier | Qt::AltModifier, 113},
        {Qt::AltModifier, 112},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetSelectionCursor(c.keys), c.expected) << int(c.keys);
}

TEST(CursorRegistry, OwnCursorTableIsUniqueAndEveryResourceExists)
{
    std::set<int> ids;
    for (const TCursorResource &cursor : OwnCursorResources) {
        // Inserting an id already in the set reports false, which exposes a duplicate.
        EXPECT_TRUE(ids.insert(cursor.Id).second) << cursor.Id;
        EXPECT_TRUE(cursor.Id >= 100 && cursor.Id <= 308 && cursor.Id != 139) << cursor.Id;
        const QString path = QStringLiteral(":/cursors/CURSOR_%1.png").arg(QLatin1String(cursor.Name));
        EXPECT_TRUE(QFile::exists(path)) << cursor.Name;
    }
    EXPECT_EQ(ids.size(), 168u);
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/cursors/COLOR_DIALOG_COLORSELECT.png")));
    // Underscores separate words, each of which gets a capital first letter, and digits are kept.
    EXPECT_EQ(OwnCursorName(QStringLiteral("SELECT_PLUS")), QStringLiteral("CursorSelectPlus"));
    EXPECT_EQ(OwnCursorName(QStringLiteral("NUMBER1")), QStringLiteral("CursorNumber1"));
}

TEST(CursorRegistry, DeferredLoadersInstallEveryCursor)
{
    // Both lists are global, so they are emptied before the loaders are queued; otherwise earlier
    // entries would run too or upset the count of names.
    ClearDeferredStartupList();
    ClearCursorNames();
    QueueColorSelectCursorLoader();
    QueueCursorLoader();
    // Queuing alone must store nothing. This needs crPan not to have been stored earlier in the
    // same process.
    EXPECT_FALSE(HasStoredScreenCursor(crPan));
    RunDeferredStartup();
    ClearDeferredStartupList();

    for (const TCursorResource &cursor : OwnCursorResources)
        ASSERT_TRUE(HasStoredScreenCursor(cursor.Id)) << cursor.Name;
    EXPECT_TRUE(HasStoredScreenCursor(crColorSelect));
    EXPECT_EQ(ScreenCursor(crZoomIn).hotSpot(), QPoint(13, 11));
    EXPECT_EQ(ScreenCursor(198).hotSpot(), QPoint(9, 21));
    EXPECT_EQ(ScreenCursor(crColorSelect).hotSpot(), QPoint(15, 15));

    const auto &names = CursorNames();
    // The 23 standard names come together with the 168 own ones, 191 in all.
    ASSERT_EQ(names.size(), 23u + 168u);
    EXPECT_EQ(names[5].Name, QStringLiteral("CursorSize"));
    EXPECT_EQ(names[5].Id, -22);
    const auto named = [&](const char *name) {
        return std::find_if(names.begin(), names.end(),
                            [&](const TCursorName &entry) { return entry.Name == QLatin1String(name); });
    };
    // The iterator is compared with the end first, because the next line dereferences it.
    ASSERT_NE(named("CursorSelectPlus"), names.end());
    EXPECT_EQ(named("CursorSelectPlus")->Id, 111);
    ASSERT_NE(named("CursorNumber1"), names.end());
    EXPECT_EQ(named("CursorNumber1")->Id, 291);
}

TEST(CursorRegistry, MissingResourceShowsTheBoxAndHalts)
{
    QString shown;
    // While this object lives, message boxes go to the lambda, which records the text and answers
    // OK, so nothing waits for a user.
    MessageDlgRunnerScope boxes([&](const MessageDlgRequest &request) {
        shown = request.Text;
        EXPECT_EQ(request.Type, mtError);
        return int(mrOk);
    });
    int halts = 0;
    // The halt hook is replaced by a counter and put back right after the call, so the test
    // program keeps running and later tests find the original.
    const TProgramHalt previous = ProgramHaltAfterMissingCursor();
    ProgramHaltAfterMissingCursor() = [&] { ++halts; };
    LoadResourceCursor(1500, QStringLiteral("NO_SUCH"));
    ProgramHaltAfterMissingCursor() = previous;
    EXPECT_EQ(shown, QStringLiteral("Курсор \"CURSOR_NO_SUCH\" в ресурсе отсутствует. Программа не может быть запущена"));
    EXPECT_EQ(halts, 1);
    EXPECT_FALSE(HasStoredScreenCursor(1500));
}

TEST(CursorImages, ExtentCoversTheVisiblePixels)
{
    // An entirely white picture adds nothing to the extent, which then falls to its minimum of 16
    // by 1. The black block in the next cursor is measured as drawn.
    SetScreenCursor(1501, PictureCursor(Qt::white, 3, 4, {32, 32}));
    SetScreenCursor(1502, PictureCursor(Qt::black, 5, 6, {20, 9}));
    QImage image;
    int hotX = 0, hotY = 0, width = 0, height = 0;
    ASSERT_TRUE(GetCursorImage(1501, image, hotX, hotY, width, height));
    EXPECT_EQ(QSize(width, height), QSize(16, 1));
    EXPECT_EQ(QPoint(hotX, hotY), QPoint(3, 4));
    ASSERT_TRUE(GetCursorImage(1502, image, hotX, hotY, width, height));
    EXPECT_EQ(QSize(width, height), QSize(20, 9));
    // Only the reported extent is reduced; the image keeps its full size.
    EXPECT_EQ(image.size(), QSize(32, 32));
    // A standard cursor has no stored picture to return.
    EXPECT_FALSE(GetCursorImage(crCross, image, hotX, hotY, width, height));
}

// A composite asked for before the loaders stored its cursor gets the cursor's picture once
// they have, and a cursor stored again under its id replaces the cached picture.
TEST(CompositeCursor, ACursorLoadedAfterTheFirstRequestIsComposed)
{
    ShowCursorHints() = false;
    // Nothing is stored under 1530 yet, so the id itself comes back. That answer must not be
    // remembered, or the request after loading would fail as well.
    EXPECT_EQ(MakeCompositeCursor(QString(), 1530, 0, nullptr, -1), 1530);
    LoadResourceCursor(1530, QStringLiteral("PAN"));
    EXPECT_EQ(MakeCompositeCursor(QString(), 1530, 0, nullptr, -1), crComposite);
    EXPECT_EQ(ScreenCursor(crComposite).hotSpot(), QPoint(15, 15));

    QImage image;
    int hotX = 0, hotY = 0, width = 0, height = 0;
    SetScreenCursor(1531, PictureCursor(Qt::black, 1, 1, {20, 9}));
    // This call gets the first picture cached, so the next one shows that storing a cursor again
    // discards it.
    ASSERT_TRUE(GetCursorImage(1531, image, hotX, hotY, width, height));
    SetScreenCursor(1531, PictureCursor(Qt::black, 2, 2, {25, 12}));
    ASSERT_TRUE(GetCursorImage(1531, image, hotX, hotY, width, height));
    EXPECT_EQ(QSize(width, height), QSize(25, 12));
    EXPECT_EQ(QPoint(hotX, hotY), QPoint(2, 2));
}

TEST(CompositeCursor, InstallsAndReusesTheComposite)
{
    SetScreenCursor(1510, PictureCursor(Qt::black, 2, 3));
    SetScreenCursor(1511, PictureCursor(Qt::black, 4, 5));
    ShowCursorHints() = false;
    // When the composite is its own base it is returned as it stands. The count is read after this
    // call, and the repeat must not raise it.
    EXPECT_EQ(MakeCompositeCursor(QStringLiteral("x"), crComposite, 0, nullptr, -1), crComposite);
    const int before = CompositeBuildCount();
    EXPECT_EQ(MakeCompositeCursor(QStringLiteral("ignored"), crComposite, 0, nullptr, -1), crComposite);
    EXPECT_EQ(CompositeBuildCount(), before);

    // Hints off: the text is dropped but a copy of the cursor is still installed.
    EXPECT_EQ(MakeCompositeCursor(QStringLiteral("hint"), 1510, 0, nullptr, -1), crComposite);
    EXPECT_EQ(ScreenCursor(crComposite).hotSpot(), QPoint(2, 3));
    // The composite is cut to the visible part: the block is 10 by 6, widened to the minimum width
    // of 16.
    EXPECT_EQ(ScreenCursor(crComposite).pixmap().size(), QSize(16, 6));
    EXPECT_EQ(CompositeBuildCount(), before + 1);
    // With hints off the text is dropped before requests are compared, so a different text still
    // matches the last build.
    MakeCompositeCursor(QStringLiteral("other text, dropped too"), 1510, 0, nullptr, -1);
    EXPECT_EQ(CompositeBuildCount(), before + 1);

    // Standard ids have no picture: the id itself comes back.
    EXPECT_EQ(MakeCompositeCursor(QString(), crCross, 0, nullptr, -1), crCross);

    ShowCursorHints() = true;
    int hotX = 0, hotY = 0;
    QImage image;
    TCustomImageList images(nullptr, 16, 16);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    images.Add(picture);
    const int start = CompositeBuildCount();
    ASSERT_TRUE(BuildCompositeCursorImage(QStringLiteral("A"), 1510, 1, hotX, hotY, image, &images, 0));
    // The same arguments again must be served from the previous build, so two calls raise the
    // count by one.
    ASSERT_TRUE(BuildCompositeCursorImage(QStringLiteral("A"), 1510, 1, hotX, hotY, image, &images, 0));
    EXPECT_EQ(CompositeBuildCount(), start + 1);
    const struct
    {
        const char *text;
        TCursor cursor;
        int style;
        int index;
    } changes[] = {{"B", 1510, 1, 0}, {"B", 1511, 1, 0}, {"B", 1511, 2, 0}, {"B", 1511, 2, -1}};
    for (const auto &change : changes) {
        const int builds = CompositeBuildCount();
        BuildCompositeCursorImage(QString::fromLatin1(change.text), change.cursor, change.style, hotX, hotY, image,
                                  &images, change.index);
        EXPECT_EQ(CompositeBuildCount(), builds + 1) << change.text << change.cursor << change.style;
    }
    // The switch is global, so it is left off for the tests that follow.
    ShowCursorHints() = false;
}

TEST(CompositeCursor, LabelAndPictureLayout)
{
    SetScreenCursor(1520, PictureCursor(Qt::black, 0, 0, {20, 10}));
    TCustomImageList images(nullptr, 16, 16);
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    images.Add(picture);
    int hotX = 0, hotY = 0;
    QImage withPicture;
    ASSERT_TRUE(BuildCompositeCursorImage(QString(), 1520, 0, hotX, hotY, withPicture, &images, 0));
    // The picture goes below the cursor: 10 rows of cursor, a gap of 2 and 16 rows of picture make
    // 28.
    EXPECT_EQ(withPicture.size(), QSize(20, 10 + 16 + 2));
    // Row 12 is the first row of the picture, just after the cursor and the gap.
    EXPECT_EQ(withPicture.pixelColor(2, 12), QColor(Qt::blue));

    // An index without an image list counts as −1: nothing drawn, no room made.
    QImage without;
    ASSERT_TRUE(BuildCompositeCursorImage(QString(), 1520, 0, hotX, hotY, without, nullptr, 0));
    EXPECT_EQ(without.size(), QSize(20, 10));

    // Style 7 draws the grey label to the lower right of the cursor's extent.
    QImage grey;
    ASSERT_TRUE(BuildCompositeCursorImage(QStringLiteral("Hi"), 1520, 7, hotX, hotY, grey, nullptr, -1));
    EXPECT_GT(grey.width(), 24);
    // The label starts 4 pixels right of the 20 pixel extent, at x = 24. One pixel in from its
    // lower left corner is the grey fill; the corner itself is translucent black.
    EXPECT_EQ(grey.pixel(20 + 4 + 1, grey.height() - 2), 0xE0BBBBBBu);
    EXPECT_EQ(grey.pixel(20 + 4, grey.height() - 1), 0xC0000000u);
    EXPECT_EQ(CompositeLabelColor(6), 0xE0CC99FFu);
    // A style of -1 gets the same grey as style 7.
    EXPECT_EQ(CompositeLabelColor(-1), 0xE0BBBBBBu);
    // The two special colours have fixed results of their own, while an ordinary colour passes
    // through unchanged.
    EXPECT_EQ(GetRGBColor(Colors::clNone), TColor(-1));
    EXPECT_EQ(GetRGBColor(Colors::clDefault), TColor(0xFF000000u));
    EXPECT_EQ(GetRGBColor(Colors::clRed), Colors::clRed);
}

} // namespace
