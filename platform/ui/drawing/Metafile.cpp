/*
 * Saves and loads metafiles held in one of two forms: a recorded Qt picture with a size, or
 * foreign bytes. Loading picks the form by signature, and saving writes back whichever is held. An
 * empty metafile writes nothing, and an empty stream loads as one.
 */
#include "platform/ui/drawing/Metafile.h"

#include "platform/com/streams/Stream.h"

#include <algorithm>

TMetafile TMetafile::Foreign(QByteArray bytes)
{
    TMetafile metafile;
    metafile.foreignBytes = std::move(bytes);
    return metafile;
}

namespace {

bool IsEnhancedMetafile(const QByteArray &bytes)
{
    // The signature sits at bytes 40 to 43, so anything under 44 bytes cannot match.
    return bytes.size() >= 44 && bytes.mid(40, 4) == QByteArray(" EMF");
}

bool IsPlaceableMetafile(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4));
}

} // namespace

void TMetafile::SaveToStream(TStream &stream) const
{
    if (!foreignBytes.isEmpty()) {
        stream.WriteBuffer(foreignBytes.constData(), foreignBytes.size());
        return;
    }
    if (size.isEmpty())
        return;
    const QByteArray data(picture.data(), picture.size());
    stream.WriteBuffer(data.constData(), data.size());
}

void TMetafile::LoadFromStream(TStream &stream)
{
    const std::int64_t left = stream.Size() - stream.Position();
    QByteArray bytes(static_cast<qsizetype>(std::max<std::int64_t>(0, left)), '\0');
    stream.ReadBuffer(bytes.data(), bytes.size());
    *this = TMetafile();
    // The reset comes after the read, so an exception from ReadBuffer keeps the old contents,
    // while unrecognised data leaves the metafile empty.
    if (bytes.isEmpty())
        return;
    if (IsEnhancedMetafile(bytes) || IsPlaceableMetafile(bytes)) {
        foreignBytes = bytes;
        return;
    }
    QPicture loaded;
    if (bytes.startsWith("QPIC"))
        loaded.setData(bytes.constData(), uint(bytes.size()));
    if (loaded.isNull() || loaded.boundingRect().isEmpty())
        throw EInvalidGraphic(QStringLiteral("Недопустимый формат изображения"));
    picture = loaded;
    size = loaded.boundingRect().size();
}
