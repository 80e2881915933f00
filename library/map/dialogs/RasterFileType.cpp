/*
 * Makes raster images known to the file manager: stores the registered type, then sets the hooks
 * for the filter and the save dialog.
 */
#include "library/map/dialogs/RasterFileType.h"

#include "library/core/files/FileManager.h"
#include "library/core/files/FileManagerHooks.h"
#include "library/map/dialogs/RasterFileDialogs.h"

void RegisterRasterFileType()
{
    RasterFileType = FileManager().RegisterFileType(
        QStringLiteral("Файл растрового изображения"), QStringLiteral("Растровые изображения"),
        QStringLiteral(".rst"), QStringLiteral("Image"), QStringLiteral("Выбор файла растрового изображения"));
    RasterFileFilterHook = GetRasterFileFilter;
    // The save dialog is created anew at each call, and the caller owns it.
    SaveRasterDialogHook = [](QWidget *owner) -> std::unique_ptr<TOpenDialog> {
        return std::make_unique<TSaveRasterDialog>(owner);
    };
}
