#include "library/trees/images/SharedImageIndexes.h"
#include "library/trees/images/SharedImageList.h"
#include "library/trees/images/StandardImageList.h"
#include "library/trees/images/TreeImageList.h"
#include "platform/ui/drawing/GraphicErrors.h"

#include <QBuffer>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

QByteArray BmpOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

QByteArray Compressed(const QByteArray &plain)
{
    uLongf size = compressBound(uLong(plain.size()));
    QByteArray packed(int(size), '\0');
    compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(plain.constData()),
              uLong(plain.size()), 9);
    packed.resize(int(size));
    return packed;
}

// The stored form with the length field given separately from the bitmap.
QByteArray Stored(const QByteArray &bitmap, qint32 length)
{
    QByteArray plain(4, '\0');
    qToLittleEndian<qint32>(length, plain.data());
    return Compressed(plain + bitmap);
}

// A strip 48 wide and 40 high: two whole rows of three 16 x 16 pictures and half a row.
// Each picture is filled with its own grey, the top-left pixel of the first one magenta.
QImage TestStrip()
{
    QImage strip(48, 40, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.fillRect(column * 16, row * 16, 16, 16, QColor::fromRgb(10 + 30 * (row * 3 + column), 0, 0));
    painter.end();
    strip.setPixelColor(0, 0, QColor(0xFF, 0x00, 0xFF));
    return strip;
}

TEST(StoredImageList, CutsWholeRowsIntoPicturesAndDropsThePartialRow)
{
    const QByteArray bitmap = BmpOf(TestStrip());
    TStandardImageList list;
    list.LoadFromStoredBytes(Stored(bitmap, qint32(bitmap.size())));
    ASSERT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Image(4).pixelColor(5, 5), QColor::fromRgb(10 + 30 * 4, 0, 0));
    EXPECT_EQ(list.Image(0).pixelColor(0, 0).alpha(), 0) << "magenta is transparent";
    EXPECT_EQ(list.Image(0).pixelColor(1, 0).alpha(), 255);
}

TEST(StoredImageList, ShortOrCorruptStreamsRaiseTheBitmapError)
{
    const QByteArray bitmap = BmpOf(TestStrip());
    const QByteArray good = Stored(bitmap, qint32(bitmap.size()));
    const struct
    {
        const char *name;
        QByteArray stored;
    } cases[] = {
        {"length beyond the data", Stored(bitmap, qint32(bitmap.size()) + 1)},
        {"huge length", Stored(bitmap, 0x7FFFFFFF)},
        {"negative length", Stored(bitmap, -5)},
        {"truncated zlib stream", good.left(good.size() / 2)},
        {"bitmap cut short", Stored(bitmap.left(bitmap.size() - 200), qint32(bitmap.size() - 200))},
        {"not zlib at all", QByteArray("this is not an image list")},
        {"empty", QByteArray()},
    };
    for (const auto &c : cases) {
        TStandardImageList list;
        EXPECT_THROW(list.LoadFromStoredBytes(c.stored), EInvalidGraphic) << c.name;
        EXPECT_EQ(list.Count(), 0) << c.name;
    }
}

// A zlib stream that holds no bitmap: the bitmap is read from where the zlib reader stopped.
TEST(StoredImageList, TheFallbackReadsOnWhereTheZlibStreamEnded)
{
    TStandardImageList list;
    list.LoadFromStoredBytes(Compressed("no bitmap here") + BmpOf(TestStrip()));
    EXPECT_EQ(list.Count(), 6);
    TStandardImageList rawBitmap;
    EXPECT_THROW(rawBitmap.LoadFromStoredBytes(BmpOf(TestStrip())), EInvalidGraphic)
        << "a plain bitmap is not rewound to";
}

TEST(StoredImageList, MissingResourceRaisesResourceNotFound)
{
    TStandardImageList list;
    EXPECT_THROW(list.LoadFromResource(QStringLiteral("NOSUCHIMAGELIST")), EResNotFound);
}

// Every file of the corpus either loads or raises the bitmap error; none may crash.
TEST(StoredImageList, CorruptCorpusIsRejectedCleanly)
{
    const QDir corpus(QStringLiteral(FIXTURES_DIR "/corpus/image-lists"));
    const QStringList files = corpus.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        TStandardImageList list;
        try {
            list.LoadFromStoredBytes(file.readAll());
        } catch (const EInvalidGraphic &) {
            EXPECT_EQ(list.Count(), 0) << name.toStdString();
        }
    }
}

TEST(ProgramPictures, TheTreeImageListHolds24Pictures)
{
    ASSERT_EQ(TreeImageList()->Count(), 24);
    for (int index = 0; index < 24; ++index)
        EXPECT_TRUE(TreeImageList()->HasImage(index)) << index;
    EXPECT_EQ(TreeImageList()->Image(0).size(), QSize(16, 16));
    EXPECT_EQ(TreeImageList()->Image(0).pixelColor(0, 0).alpha(), 0) << "the corner is transparent ground";
}

TEST(ProgramPictures, EverySharedIndexHasAPicture)
{
    TQuelmImageList *shared = GetSharedImageList();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->objectName(), QStringLiteral("ImageList"));
    for (int index : SharedImageIndexes)
        EXPECT_TRUE(shared->HasImage(index)) << index;
    EXPECT_FALSE(shared->HasImage(1601)) << "indexes outside the set are gaps";
    // The shared check pictures are the tree's state pictures.
    EXPECT_EQ(shared->Image(1583), TreeImageList()->Image(2));
}

// Every picture of the set draws something: no index shows an empty square.
TEST(ProgramPictures, NoSharedPictureIsBlank)
{
    for (int index : SharedImageIndexes) {
        const QImage picture = GetSharedImageList()->Image(index);
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_GE(drawn, 10) << index;
    }
}

// The places in the library's sources where a picture of the shared set is named by its
// index, each form with the captures that hold indexes:
// - a picture field or property: `ImageIndex = 476`, `.ImageIndex = 1519,`;
// - a named picture constant: `constexpr int MacroImage = 1096;`;
// - a call that takes a picture: `SetImageIndex(135)`, `ImageIcon(104)`, `SharedIcon(955)`,
//   `AddImageButton(...)`, the polygon-or-line choice `c.Image(3190, 3191)`;
// - the answer of a class's picture: `GetImageIndex(...) { return Open ? 477 : 476; }`;
// - a menu item's picture property: `setProperty("ImageIndex", 1233)`;
// - in files that deal in pictures, a caption followed by its picture in a table or a record:
//   `{"По кругу", 1246}`, `QStringLiteral("..."), 348, ...`, `{"Закончить", 18, "Return", 1}`.
//   The caption is a text a person reads (not a bare identifier), so control names and
//   their numbers are not taken for pictures.
QSet<int> PictureIndexesOfTheSources()
{
    const QDir root(QDir::cleanPath(QStringLiteral(FIXTURES_DIR "/../../../..")));
    const QStringList forms = {
        QStringLiteral(R"re(\bImageIndex\s*=\s*(\d+))re"),
        QStringLiteral(R"re(\bconstexpr\s+int\s+(?!Text)\w*Image\s*=\s*(\d+))re"),
        QStringLiteral(R"re(\b(?:SetImageIndex|ImageIcon|SharedIcon|AddImageButton)\(([^;{}]*)\))re"),
        QStringLiteral(R"re(\.Image\((\d+),\s*(\d+)\))re"),
        QStringLiteral(R"re(\bGetImageIndex\([^)]*\)[^{;]*\{\s*return\s+([^;()]+);)re"),
        QStringLiteral(R"re(setProperty\("ImageIndex",\s*(\d+)\))re"),
    };
    // A caption opening a table row, closing a text argument, or between two texts.
    const QString captionText = QStringLiteral(R"re("(?![A-Za-z_]\w*")[^"\n]*")re");
    const QRegularExpression caption(QStringLiteral(R"re(\{\s*%1\s*,\s*(\d+)\s*[,}]|%1\)\s*,\s*(\d+)\s*[,}]|%1\s*,\s*(\d+)\s*,\s*")re").arg(captionText));
    const QRegularExpression picturesDealtIn(QStringLiteral(
        "ImageIndex|SharedIcon|ImageIcon|SharedImageList|ToolbarImages|TModeInfo|TProjectionInfo|SubModeItem|TTrackMenuEntry"));
    const QRegularExpression number(QStringLiteral(R"re((?<![\w.])(\d+)(?![\w.]))re"));
    QList<QRegularExpression> everywhere;
    for (const QString &form : forms)
        everywhere << QRegularExpression(form);
    QSet<int> found;
    QDirIterator files(root.filePath(QStringLiteral("library")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QStringLiteral("/tests/")) || path.contains(QStringLiteral("/generator/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        QList<QRegularExpression> applied = everywhere;
        if (text.contains(picturesDealtIn))
            applied << caption;
        for (const QRegularExpression &form : applied)
            for (const QRegularExpressionMatch &match : form.globalMatch(text))
                for (int group = 1; group <= form.captureCount(); ++group)
                    for (const QRegularExpressionMatch &index : number.globalMatch(match.captured(group)))
                        // 0 is the zero default of a key field, never a picture of the set.
                        if (const int value = index.captured(1).toInt(); value > 0)
                            found << value;
    }
    return found;
}

// Indexes that the system's rows, menus and kinds name although no literal in the sources
// holds each of them: the field views' pictures are 1527 + the view, and the families of the
// mode buttons (348 to 361), the toolbar menu's layout commands (1233 to 1236), the database
// kinds (1519 to 1527) and the projection classes (1491 to 1500) are whole.
QSet<int> IndexesNamedWithoutALiteral()
{
    QSet<int> named;
    for (const auto &[first, last] : {std::pair{1528, 1542}, {348, 361}, {1233, 1236}, {1519, 1527}, {1491, 1500}})
        for (int index = first; index <= last; ++index)
            named << index;
    return named;
}

// Whatever index the library's sources or its rows and kinds use, the shared set has its
// picture.
TEST(ProgramPictures, EveryIndexTheLibraryUsesIsInTheSet)
{
    const QSet<int> used = PictureIndexesOfTheSources();
    // The scan sees each form: a data kind's field, a projection's record, a mode's record,
    // a menu table, a geometry row's choice, a class's answer.
    for (int known : {41, 403, 476, 477, 1051, 1096, 1246, 1500, 348, 1733, 18, 3191})
        EXPECT_TRUE(used.contains(known)) << known;
    const QSet<int> set(SharedImageIndexes.begin(), SharedImageIndexes.end());
    for (int index : used + IndexesNamedWithoutALiteral())
        EXPECT_TRUE(set.contains(index)) << "no picture for index " << index;
}

TEST(ProgramPictures, TheSharedHolderIsMadeAgainAfterItIsDestroyed)
{
    TQuelmImageResources *first = GetQuelmImageResources();
    delete first;
    TQuelmImageResources *second = GetQuelmImageResources();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->ImageList()->HasImage(1581));
}

} // namespace
