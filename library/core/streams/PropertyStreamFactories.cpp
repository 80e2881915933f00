/*
 * Opens property streams over files, COM streams, platform streams and fresh memory streams,
 * choosing the form by inspecting the data. File creation, platform streams and memory streams are
 * wrapped as an IStream and meet in CreatePropertyStreamFromIStream, where recognised data goes to
 * its own form, an exhausted stream gets the default form and other data raises. Files opened for
 * reading take a separate path: one handle serves to detect the form and is closed before a second
 * is opened for the result.
 */
#include "library/core/streams/PropertyStreamFactories.h"

#include "library/core/streams/StreamTail.h"

#include "platform/com/streams/FileStream.h"
#include "platform/com/streams/MemoryStream.h"

namespace {

const TPropertyStreamClass &FormOrDefault(const TPropertyStreamClass *formClass)
{
    return formClass ? *formClass : GetDefaultPropertyStreamClass();
}

// What the stream holds from its position on, in a memory stream of its own.
IStream CopiedToMemory(const IStream &stream)
{
    auto memory = std::make_unique<TMemoryStream>();
    // With position 24 in a 100-byte stream, 76 bytes are copied. The copy is then rewound, so its
    // data starts at 0.
    memory->CopyFrom(*stream, stream->Size() - stream->Position());
    memory->SetPosition(0);
    return TStreamAdapter(std::move(memory));
}

} // namespace

std::unique_ptr<TPropertyStream> CreatePropertyStreamFromFile(
    const QString &fileName, std::uint16_t mode, const QString &name,
    const TPropertyStreamClass *defaultClass)
{
    if (mode == FileMode::fmCreate)
        return CreatePropertyStreamFromIStream(
            TStreamAdapter(TFileStream::CreateOrTruncate(fileName, mode)), name, false,
            defaultClass);
    // Only a mode whose low four bits are all zero passes; the bits above them are not examined.
    if ((mode & 0x0F) != 0)
        throw EPropertyStream(QStringLiteral("Недопустимый режим работы с файлом"));
    const TPropertyStreamClass *formClass = nullptr;
    if (!FindPropertyStreamFileClass(fileName, name, formClass))
        throw EPropertyStream(QStringLiteral("Файл имеет неверный формат"));
    return formClass->CreateOnStream(TStreamAdapter(std::make_unique<TFileStream>(fileName, mode)),
                                     name);
}

std::unique_ptr<TPropertyStream> CreatePropertyStreamFromIStream(
    const IStream &stream, const QString &name, bool copyToMemory,
    const TPropertyStreamClass *defaultClass)
{
    if (!stream)
        return nullptr;
    // A position at or past the size counts as empty, even when other data precedes it. Such a
    // stream is not copied to memory, because what is written must reach the caller's stream and
    // not a temporary copy.
    const bool empty = stream->Position() >= stream->Size();
    const IStream data =
        copyToMemory && !empty ? CopiedToMemory(stream) : StreamFromPosition(stream);
    const TPropertyStreamClass *formClass = nullptr;
    if (DetectPropertyStreamClass(data, name, formClass))
        return formClass->CreateOnStream(data, name);
    // Raising here keeps unrecognised data from being handed to a writer of the default form.
    if (!empty)
        throw EPropertyStream(QStringLiteral("Неизвестный формат данных в потоке"));
    return FormOrDefault(defaultClass).CreateOnStream(data, name);
}

std::unique_ptr<TPropertyStream> CreatePropertyStreamFromStream(
    TStream &stream, const QString &name, bool copyToMemory,
    const TPropertyStreamClass *defaultClass)
{
    return CreatePropertyStreamFromIStream(
        TStreamAdapter(&stream, TStreamOwnership::soReference), name, copyToMemory,
        defaultClass);
}

std::unique_ptr<TPropertyStream> CreateMemoryPropertyStream(
    const QString &name, const TPropertyStreamClass *defaultClass)
{
    // The new memory stream has size 0, so the call ends in the branch for empty streams.
    return CreatePropertyStreamFromIStream(TStreamAdapter(std::make_unique<TMemoryStream>()),
                                           name, false, defaultClass);
}

bool FindPropertyStreamFileClass(const QString &fileName, const QString &name,
                                 const TPropertyStreamClass *&formClass)
{
    const IStream file = TStreamAdapter(TFileStream::CreateOrTruncate(
        fileName, FileMode::fmOpenRead | FileMode::fmShareDenyWrite));
    return DetectPropertyStreamClass(file, name, formClass);
}

bool FindPropertyStreamClass(TStream &stream, const QString &name,
                             const TPropertyStreamClass *&formClass)
{
    return DetectPropertyStreamClass(
        StreamFromPosition(TStreamAdapter(&stream, TStreamOwnership::soReference)), name,
        formClass);
}
