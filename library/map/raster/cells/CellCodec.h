#pragma once

#include <QByteArray>

class TRasterCell;

// The cell's bytes as its layer's encoding stores them on file (the cell is made present
// first). Raises ERasterError "Данные ячейки растра повреждены и не могут быть загружены"
// for a cell that failed to load and "Ошибка сохранения ячейки растра" when encoding fails.
QByteArray EncodeCell(TRasterCell &cell);
// Fills the present cell's buffer from its stored bytes.
void DecodeCell(TRasterCell &cell, const QByteArray &stored);
