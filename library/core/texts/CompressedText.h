#pragma once

#include <QString>

// Binary data as text for text formats: zlib (RFC 1950) at the maximum level, then base 51.
QString CompressToText(const char *buffer, qsizetype count);

// Decodes and decompresses Text into Buffer, which holds Size bytes. False on any failure,
// also when the data are not exactly Size bytes long (nothing beyond Size is ever written).
bool DecompressFromText(const QString &text, char *buffer, qsizetype size);
