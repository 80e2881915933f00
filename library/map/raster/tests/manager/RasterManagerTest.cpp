/*
 * Checks that the raster manager's byte budget follows the memory percentage and that rasters stay
 * within it while cells move in and out of memory. Each test builds its own manager first and its
 * rasters after it, so the rasters, which hold a pointer to the manager, are destroyed before it.
 */
#include "library/map/raster/Raster.h"
#include "library/map/raster/cells/RasterLayer.h"
#include "library/map/raster/manager/RasterManager.h"
#include "platform/com/streams/MemoryStream.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <cmath>

TEST(RasterManager, BudgetIsAShareOfMemoryWithAFloor)
{
    // The first argument is the memory size in bytes: 20 % of 64 MiB is only 12.8 MiB, so the
    // floor decides the limit.
    TRasterManager small(std::int64_t(64) << 20);
    EXPECT_EQ(small.ByteLimit(), TRasterManager::MinByteLimit);
    small.SetMemoryPercent(0);
    EXPECT_EQ(small.MemoryPercent(), 1);
    small.SetMemoryPercent(100);
    EXPECT_EQ(small.MemoryPercent(), 95);
    // 20 % of 24 GiB does not fit 32 bits.
    TRasterManager large(std::int64_t(24) << 30);
    // The expected value is 5153960755 bytes, above the 32-bit maximum of 4294967295.
    EXPECT_EQ(large.ByteLimit(), std::llround(double(std::int64_t(24) << 30) / 100 * 20));
}

TEST(RasterManager, PagingStaysWithinTheBudgetAndBringsCellsBack)
{
    TRasterManager manager(std::int64_t(64) << 20);
    QImage image(6144, 5120, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    TRaster raster(&manager);
    EXPECT_EQ(manager.RasterCount(), 1);
    raster.Assign(image);
    // The image alone takes 6144 x 5120 x 4 bytes, or 120 MiB. The allowance is the limit plus 17
    // x 4 MiB, or 68 MiB.
    const std::int64_t allowance = manager.ByteLimit() + 17 * (std::int64_t(4) << 20);
    EXPECT_LE(manager.BytesInUse(), allowance);
    // Built cells went to the swap file and come back from it.
    TRasterCell &first = raster.Layer(0).CellAt(0);
    EXPECT_EQ(first.State(), rcsInSwap);
    first.MakePresent();
    EXPECT_EQ(first.State(), rcsSwapped);
    // The pixel check shows that the content survived the swap, not just the state change.
    EXPECT_EQ(QColor(first.DrawableImage().pixel(5, 5)), QColor(1, 2, 3));

    TMemoryStream stream;
    raster.SaveToStream(stream);
    stream.SetPosition(0);
    TRaster reread(&manager);
    reread.LoadFromStream(stream);
    const QImage copy = reread.CopyToBitmap();
    EXPECT_LE(manager.BytesInUse(), allowance);
    QImage target(1000, 1000, QImage::Format_RGB32);
    {
        QPainter painter(&target);
        reread.DrawRect(painter, QRect(0, 0, 6144, 5120), nullptr, nullptr, QRect(0, 0, 6144, 5120));
    }
    EXPECT_LE(manager.BytesInUse(), allowance);
    TRasterCell &fromFile = reread.Layer(0).CellAt(0);
    fromFile.MakePresent();
    EXPECT_EQ(fromFile.State(), rcsFromFile);
    // Unlike the swapped cell above, a cell read from a stream becomes rcsNotLoaded on release.
    ASSERT_TRUE(fromFile.Release());
    EXPECT_EQ(fromFile.State(), rcsNotLoaded);
    fromFile.MakePresent();
    EXPECT_EQ(fromFile.State(), rcsFromFile);
}

TEST(RasterManager, LockedCellsStayLoaded)
{
    TRasterManager manager(std::int64_t(64) << 20);
    TRaster raster(&manager);
    raster.Assign(QImage(100, 100, QImage::Format_RGB32));
    TRasterCell &cell = raster.Layer(0).CellAt(0);
    cell.MakePresent();
    cell.Lock();
    manager.SetMemoryPercent(1);
    EXPECT_TRUE(cell.HasBuffer());
    cell.Unlock();
    cell.Unlock(); // below 0 does nothing
    EXPECT_FALSE(cell.Locked());
}
