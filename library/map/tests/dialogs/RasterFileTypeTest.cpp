/*
 * Checks that the raster file type is registered with the global file manager, then runs a save
 * through that manager with a dialog runner that answers in place of the user. The manager, the
 * type index and the hooks are process-wide, so the test starts by freeing the manager and ends by
 * resetting the rest for the tests that follow.
 */
#include "library/map/dialogs/RasterFileType.h"

#include "library/core/files/FileManager.h"
#include "library/core/files/FileManagerHooks.h"
#include "library/map/dialogs/RasterFileDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RasterFileType, IsListedAndSavesThroughTheRasterSaveDialog)
{
    FreeFileManager();
    RegisterRasterFileType();
    ASSERT_GE(RasterFileType, 0);
    const TFileTypeRegistration *type = FileManager().Type(RasterFileType);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Description, "Файл растрового изображения");
    EXPECT_EQ(type->FilterName, "Растровые изображения");
    EXPECT_EQ(type->Extension, ".rst");
    EXPECT_EQ(type->KeyName, "Image");
    EXPECT_EQ(type->DialogTitle, "Выбор файла растрового изображения");
    ASSERT_TRUE(RasterFileFilterHook);
    EXPECT_EQ(RasterFileFilterHook(), GetRasterFileFilter());

    QTemporaryDir dir;
    bool sawRasterDialog = false;
    {
        FileDialogRunnerScope runner([&](TOpenDialog &dialog) {
            // The cast yields null for a plain open dialog, so the flag proves which dialog class
            // the manager created.
            sawRasterDialog = dynamic_cast<TSaveRasterDialog *>(&dialog) != nullptr;
            EXPECT_EQ(dialog.Title, "Выбор файла растрового изображения");
            dialog.FileName = dir.filePath("chosen.rst");
            return true;
        });
        EXPECT_EQ(FileManager().ExecuteSaveDialog(QString(), RasterFileType, QString()),
                  dir.filePath("chosen.rst"));
    }
    EXPECT_TRUE(sawRasterDialog);
    FreeFileManager();
    RasterFileType = -1;
    RasterFileFilterHook = {};
    SaveRasterDialogHook = {};
}

} // namespace
