#pragma once

#include "platform/ui/FileDialogs.h"

#include <QString>

// The dialog filter of the image formats this program reads, one pair per format with the
// pair for all of them left out, regrouped by description.
QString GetRasterFileFilter();

// The save dialog for raster images: its filter lists the writable formats, the library's
// own tiled format first.
class TSaveRasterDialog : public TOpenDialog
{
public:
    explicit TSaveRasterDialog(QWidget *Owner);
};

// Hands the file manager the map library's answers: the containers of a client, the raster
// filter and the raster save dialog.
void InstallMapFileManagerHooks();
