#pragma once

#include "library/map/raster/RasterError.h"

// The three ways a foreign image file is refused.

// The bytes are damaged or are not an image of the format.
[[noreturn]] inline void RaiseFormatError()
{
    throw ERasterError(QStringLiteral("Неверный формат растра"));
}

// The file is sound, but no pixel type of the raster holds its samples (floating-point or
// 32-bit samples, 12-bit JPEG, 16-bit palette indexes and the like).
[[noreturn]] inline void RaiseUnsupportedSamples()
{
    throw ERasterError(QStringLiteral("Неподдерживаемый формат растрового файла\r(неподдерживаемая битовая глубина)"));
}

// The samples are of a kind the reader converts to a pixel type, and that conversion failed.
[[noreturn]] inline void RaiseConversionFailure()
{
    throw ERasterError(QStringLiteral("Ошибка преобразования формата данных растрового файла"));
}
