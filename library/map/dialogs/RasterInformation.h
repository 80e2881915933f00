#pragma once

#include <QString>

class TRaster;

// What the raster information dialog shows of a raster, as texts. An empty text leaves the
// label's placeholder.
struct TRasterInformation
{
    QString FileName;
    QString FileSize;
    QString Format;
    QString Size;
    QString ColorDepth;
    QString Title;
    QString Subject;
    QString Author;
    QString Copyright;
    // The listing of the layer pyramid, one line each.
    QString Layers;
};

TRasterInformation DescribeRaster(const TRaster &raster);
// The name the information dialog gives a raster file format; empty for none.
QString RasterFormatTitle(int format);
