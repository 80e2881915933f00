/*
 * Keeps one converted and measured picture per screen cursor id, so that repeated requests need no
 * new conversion. GetCursorImage goes through Entry, which compares the cache key of the cursor's
 * present pixmap with the stored one and refills the entry in place when they differ. The cache is
 * created on first use, and again if a picture is asked for after FreeCursorImages.
 */
#include "library/trees/cursors/CursorImages.h"

#include "library/core/containers/TypedPacks.h"

#include <QPixmap>

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<TIntegerPack> &Cache()
{
    static std::unique_ptr<TIntegerPack> cache;
    return cache;
}

// A pixel shows when, put over white, it is not white.
bool ShowsOverWhite(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    const auto overWhite = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha)) / 255; };
    return overWhite(qRed(pixel)) != 255 || overWhite(qGreen(pixel)) != 255 || overWhite(qBlue(pixel)) != 255;
}

void FillEntry(TBaseCursorInfo &entry, const QPixmap &pixmap, QPoint hotSpot)
{
    // A refill reuses the old object, so its earlier values are cleared first. A null pixmap
    // leaves the entry empty but with its key stored.
    entry.HotX = entry.HotY = entry.Width = entry.Height = 0;
    entry.Image = QImage();
    entry.SourceKey = pixmap.cacheKey();
    if (pixmap.isNull() || pixmap.width() <= 0)
        return;
    entry.HotX = hotSpot.x();
    entry.HotY = hotSpot.y();
    entry.Image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int width = 0;
    int height = 0;
    for (int y = 0; y < entry.Image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(entry.Image.constScanLine(y));
        for (int x = 0; x < entry.Image.width(); ++x)
            if (ShowsOverWhite(line[x])) {
                width = std::max(width, x);
                height = std::max(height, y);
            }
    }
    // Both values are the largest visible index, hence the added one: a last visible column of 20
    // gives 21, while 9 gives 10, which is raised to 16.
    entry.Width = std::max(width + 1, 16);
    entry.Height = height + 1;
}

TBaseCursorInfo &Entry(TCursor id)
{
    if (!Cache())
        Cache() = std::make_unique<TIntegerPack>(true);
    const QCursor cursor = ScreenCursor(id);
    const QPixmap pixmap = cursor.pixmap();
    auto *entry = static_cast<TBaseCursorInfo *>(Cache()->DataOf(id));
    if (entry && entry->SourceKey == pixmap.cacheKey())
        return *entry;
    if (!entry) {
        entry = new TBaseCursorInfo;
        Cache()->AddWithData(id, entry, false);
    }
    FillEntry(*entry, pixmap, cursor.hotSpot());
    return *entry;
}

} // namespace

bool GetCursorImage(TCursor CursorId, QImage &Image, int &HotX, int &HotY, int &Width, int &Height)
{
    const TBaseCursorInfo &entry = Entry(CursorId);
    Image = entry.Image;
    HotX = entry.HotX;
    HotY = entry.HotY;
    Width = entry.Width;
    Height = entry.Height;
    return !Image.isNull();
}

void FreeCursorImages()
{
    Cache().reset();
}
