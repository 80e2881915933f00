/*
 * Moves whole files to and from byte arrays; reading sizes its buffer from the stream first, so an
 * empty file gives an empty array.
 */
#include "library/browsers/viewers/ViewerFiles.h"

#include "platform/com/streams/FileStream.h"

QByteArray ReadWholeFile(const QString &fileName)
{
    TFileStream stream(fileName, FileMode::fmOpenRead | FileMode::fmShareDenyWrite);
    QByteArray bytes(qsizetype(stream.Size()), Qt::Uninitialized);
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

void WriteWholeFile(const QString &fileName, const QByteArray &bytes)
{
    TFileStream stream(fileName, FileMode::fmCreate);
    stream.WriteBuffer(bytes.constData(), bytes.size());
}
