#pragma once

#include <QByteArray>
#include <cstdint>

// zlib at its default level.
QByteArray ZlibCompress(const QByteArray &bytes);
// Inflates exactly count bytes into target; false when the data are damaged or too short.
bool ZlibInflateExactly(const QByteArray &compressed, std::uint8_t *target, std::int64_t count);
