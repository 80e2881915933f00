/*
 * Turns a dataset field into text, raw bytes or a picture. BLOB types are told apart by
 * IsBlobField and read through BlobBytes, whether the field holds its value as bytes or as a
 * string; other fields go through their text. PictureFromBlob takes bytes already read and checks
 * both headers before any decoding.
 */
#include "library/trees/kinds/FieldContents.h"

#include "platform/base/AnsiCodec.h"
#include "platform/data/fields/Field.h"

#include <QtEndian>

namespace {

constexpr int PictureHeaderSize = 8;
constexpr int BitmapFileHeaderSize = 14;

bool IsTextBlob(TFieldType type)
{
    return type == ftMemo || type == ftFmtMemo || type == ftOraClob;
}

// The bitmap file header: "BM", its file size not beyond the bytes there, its pixel offset
// inside them.
bool BitmapHeaderFits(const QByteArray &bitmap)
{
    // The size test comes first because the reads below reach up to byte 13.
    if (bitmap.size() < BitmapFileHeaderSize || bitmap[0] != 'B' || bitmap[1] != 'M')
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(bitmap.constData());
    const quint32 fileSize = qFromLittleEndian<quint32>(bytes + 2);
    const quint32 pixels = qFromLittleEndian<quint32>(bytes + 10);
    // A file size smaller than the bytes present passes, so trailing bytes are allowed; the pixel
    // offset must lie behind the 14-byte header and before the end.
    return fileSize <= quint32(bitmap.size()) && pixels >= BitmapFileHeaderSize && pixels < quint32(bitmap.size());
}

} // namespace

bool IsBlobField(const TField &Field)
{
    switch (Field.DataType()) {
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
    case ftOraClob:
        return true;
    default:
        return false;
    }
}

QByteArray BlobBytes(const TField &Field)
{
    if (Field.IsNull())
        return {};
    if (Field.Value().typeId() == QMetaType::QByteArray)
        return Field.Value().toByteArray();
    // A value not held as bytes is converted to text and given as UTF-8.
    return Field.Value().toString().toUtf8();
}

QString FieldText(const TField &Field)
{
    if (!IsBlobField(Field))
        return Field.AsString();
    // A string value is already decoded and must not go through the 8-bit decoding below.
    if (Field.Value().typeId() == QMetaType::QString)
        return Field.Value().toString();
    const QByteArray bytes = BlobBytes(Field);
    // Latin-1 maps each byte to the character of the same code, so binary content keeps one
    // character per byte.
    return IsTextBlob(Field.DataType()) ? AnsiToString(bytes) : QString::fromLatin1(bytes);
}

std::optional<QImage> PictureFromBlob(const QByteArray &Bytes)
{
    if (Bytes.size() <= PictureHeaderSize)
        return std::nullopt;
    const auto *header = reinterpret_cast<const uchar *>(Bytes.constData());
    const quint16 count = qFromLittleEndian<quint16>(header);
    const quint16 type = qFromLittleEndian<quint16>(header + 2);
    const quint32 size = qFromLittleEndian<quint32>(header + 4);
    // The size must match exactly: a BLOB of 100 bytes has to state 92.
    if (count != 1 || type != 0x0100 || size != quint32(Bytes.size() - PictureHeaderSize))
        return std::nullopt;
    const QByteArray bitmap = Bytes.mid(PictureHeaderSize);
    if (!BitmapHeaderFits(bitmap))
        return std::nullopt;
    QImage picture;
    if (!picture.loadFromData(bitmap, "BMP") || picture.isNull())
        return std::nullopt;
    return picture;
}

QByteArray FieldBytes(const TField &Field)
{
    if (IsBlobField(Field))
        return BlobBytes(Field);
    const QString text = Field.AsString();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        // U+0416 becomes the bytes 16 04, whatever the byte order of the machine.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}
