#pragma once

#include <QByteArray>
#include <QString>

// A text of the 51 letters 'A' (65) to 's' (115) for binary data in text formats. Each two
// bytes, as a little-endian word w, become 'A' + w mod 51, 'A' + w / 51 mod 51 and
// 'A' + w / 2601; a last single byte b becomes 'A' + b mod 51 and 'A' + b / 51.
QString EncodeBase51(const QByteArray &bytes);
// The number of bytes a text of that length holds.
qsizetype Base51DecodedSize(const QString &text);
// Decodes Text into Count bytes at Buffer. False, writing nothing, when the text's length is
// not the length that Count bytes encode to; the letters themselves are not checked.
bool DecodeBase51(const QString &text, char *buffer, qsizetype count);
