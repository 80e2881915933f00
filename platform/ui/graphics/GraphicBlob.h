#pragma once

#include <QByteArray>
#include <QImage>

// The stored form of a picture field: the picture file's bytes, optionally after an 8-byte
// header (16-bit 1, 16-bit $0100, 32-bit size of what follows, all little-endian).

// Whether the bytes start with a header whose size matches what follows it.
bool HasGraphicHeader(const QByteArray &bytes);
// The picture file's bytes: without the header when there is a valid one, else as stored.
QByteArray StripGraphicHeader(const QByteArray &bytes);
// The picture of a stored value; a null image when the bytes are no picture Qt can read.
QImage ReadGraphicBlob(const QByteArray &bytes);
// The stored form of an image: a BMP file without a header.
QByteArray WriteGraphicBlob(const QImage &image);
