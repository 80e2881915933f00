#pragma once

#include <QImage>
#include <QtGlobal>
#include <cstdint>

// Expands the run-length encoded pixels of a bitmap (RLE8 for 8 bits a pixel, RLE4 for 4) into
// a Format_Indexed8 image of one index a pixel, the bitmap's bottom row first as the data
// stores it. Pixels that the data skips (end of line, delta, end of bitmap) keep index 0.
// Damaged data (a run past its row or the bitmap, a code cut short, no end of bitmap) raises
// ERasterError "Неверный формат растра"; nothing is read beyond size bytes.
QImage ExpandBmpRle(const std::uint8_t *data, qsizetype size, int width, int height, int bitCount);
