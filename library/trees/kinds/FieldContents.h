#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class TField;

// What the fill operations read from a dataset field.

// Whether the field is a BLOB, read whole.
bool IsBlobField(const TField &Field);
// The whole content of a BLOB field as bytes.
QByteArray BlobBytes(const TField &Field);
// The text of a field: a BLOB's content (an 8-bit memo decoded as Windows-1251), else the
// field's text.
QString FieldText(const TField &Field);
// The picture of a stored picture BLOB: an 8-byte header (count 1, type $0100, size of the rest,
// little-endian) in front of a bitmap file whose own header agrees with the bytes that are
// there. Nothing for any other content.
std::optional<QImage> PictureFromBlob(const QByteArray &Bytes);
// The bytes of a field for the byte view: a BLOB's content, else the UTF-16 code units of its
// text, low byte first.
QByteArray FieldBytes(const TField &Field);
