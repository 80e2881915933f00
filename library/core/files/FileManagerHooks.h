#pragma once

#include "library/core/files/FileDocument.h"
#include "platform/base/Exception.h"

#include <QString>

#include <functional>
#include <memory>

class TFileClient;
class TOpenDialog;
class QWidget;

// What the file manager reaches through hooks that the libraries above it set at start-up.

// The map containers and compositions whose layers use a client (empty until the map library
// sets it).
using TFileClientContainersHook = std::function<TFileClientContainerList(const TFileClient *Client)>;
extern TFileClientContainersHook FileClientContainersHook;
TFileClientContainerList ClientContainers(const TFileClient *Client);

// The dialog filter of the raster image formats, and the save dialog for rasters.
extern std::function<QString()> RasterFileFilterHook;
extern std::function<std::unique_ptr<TOpenDialog>(QWidget *Owner)> SaveRasterDialogHook;

// A missing required file could not be found or chosen.
ROAD_DECLARE_EXCEPTION(EFileFindException, Exception);

// Finds a required file: an existing one by its expanded name, else by asking the user. The
// missing-file finder replaces the default, which offers the open dialog. Cancelling raises
// EFileFindException.
using TFindRequiredFileHook = std::function<QString(
    const QString &FileName, const QString &DefaultExt, const QString &Filter,
    const QString &Title, const QString &Caption)>;
extern TFindRequiredFileHook FindRequiredFileHook;
QString FindRequiredFile(const QString &FileName, const QString &DefaultExt, const QString &Filter,
                         const QString &Title, const QString &Caption);
