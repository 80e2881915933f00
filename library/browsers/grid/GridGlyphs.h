#pragma once

#include <QPixmap>
#include <QVector>

// The grid's eleven glyphs, in glyph-index order, with olive as the transparent colour. Made
// once per process on first use.
const QVector<QPixmap> &GetGridGlyphs();
