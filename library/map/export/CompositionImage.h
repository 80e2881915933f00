#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

class TCustomContainer;
class TGraphic;

// The pixel size of a picture of Extent (flat units of unitCode) at Scale and DPI: each side
// in millimetres times Scale times DPI / 25.4, clamped into 1..1e9 and rounded.
QSize CompositionImageSize(std::uint8_t unitCode, const TFlatRect &extent, double scale, int dpi);

// Draws the composition of the view over Extent into a new graphic of the format code: 0 an
// enhanced metafile, 1 an old-style one, 2 to 10 a bitmap, 11 to 47 a tiled raster (see
// ImageFormatOfCode). Unless Transparent the picture is filled with the view's colour first.
// A bitmap above 2^31 bytes is refused before anything is allocated; a degenerate extent
// gives a 1 x 1 picture with nothing drawn. Raises for codes above 47.
std::unique_ptr<TGraphic> RenderCompositionImage(TCustomContainer &container, bool transparent, int dpi,
                                                 const TFlatRect &extent, double scale, std::uint8_t format,
                                                 bool smooth, std::uint8_t smoothFactor,
                                                 const QString &description);
