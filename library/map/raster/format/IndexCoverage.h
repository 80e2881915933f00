#pragma once

#include <QImage>

// Gives an indexed image (Format_Mono or Format_Indexed8) a colour entry for every index its
// pixels use: a damaged file can hold indexes past the end of its palette, which Qt would read
// out of the table's bounds when drawing or converting. Missing entries are opaque black; an
// image whose table already covers them is left as it is.
void CoverPaletteIndexes(QImage &image);
