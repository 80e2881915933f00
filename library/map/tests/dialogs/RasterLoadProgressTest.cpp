/*
 * Drives the installed load hook by hand through start, position and finish, and reads the effect
 * back from the global progress.
 */
#include "library/map/dialogs/RasterLoadProgress.h"

#include "library/core/progress/Progress.h"

#include <gtest/gtest.h>

namespace {

TEST(RasterLoadProgress, DrivesOneLevelOfTheGlobalProgress)
{
    ASSERT_FALSE(RasterLoadProgressHook);
    InstallRasterLoadProgress();
    ASSERT_TRUE(RasterLoadProgressHook);
    RasterLoadProgressHook(rlpStart, 0, QString());
    EXPECT_EQ(ProgressText(), "Загрузка растра...");
    EXPECT_EQ(ProgressTotal(), 100);
    RasterLoadProgressHook(rlpPosition, 40, QString());
    EXPECT_EQ(ProgressPosition(), 40);
    RasterLoadProgressHook(rlpFinish, 0, QString());
    // A text passed with the start replaces the default caption that an empty one gives.
    RasterLoadProgressHook(rlpStart, 0, "Чтение снимка");
    EXPECT_EQ(ProgressText(), "Чтение снимка");
    RasterLoadProgressHook(rlpFinish, 0, QString());
    // The hook is global, and the test expects it empty on entry.
    RasterLoadProgressHook = {};
}

} // namespace
