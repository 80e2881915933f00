#pragma once

// Registers the raster image file type with the file manager and hands the manager the raster
// filter and the raster save dialog for it.
void RegisterRasterFileType();
