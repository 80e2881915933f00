/*
 * Stores texts under one key as ANSI or wide strings, pairs section opening with closing through
 * scope objects, and builds property streams in memory for the clipboard.
 */
#include "library/data/documents/PropertyTexts.h"

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/data/clipboard/ClipboardPort.h"
#include "platform/base/AnsiCodec.h"
#include "platform/com/streams/MemoryStream.h"

void WriteText(TPropertyStream &ps, const QString &name, const QString &value)
{
    if (IsAnsiRepresentable(value))
        ps.WriteString(name, value, QString());
    else
        ps.WriteWideString(name, value, QString());
}

QString ReadText(TPropertyStream &ps, const QString &name)
{
    const QString text = ps.ReadString(name, QString());
    // An empty ANSI result may mean that the text was written in the wide form, so that is tried
    // next.
    return text.isEmpty() ? ps.ReadWideString(name, QString()) : text;
}

SectionWriter::SectionWriter(TPropertyStream &ps, const QString &name) : ps(ps)
{
    ps.BeginSection(name);
}

SectionWriter::~SectionWriter()
{
    ps.CloseSection();
}

SectionCloser::~SectionCloser()
{
    ps.CloseSection();
}

void PutPropertyStreamOnClipboard(const QString &format, const QString &streamName,
                                  const std::function<void(TPropertyStream &)> &write)
{
    TMemoryStream bytes;
    {
        // The inner scope destroys the property stream, after Complete(), before the bytes beneath
        // it are rewound and handed over.
        auto ps = CreatePropertyStreamFromStream(bytes, streamName, false);
        write(*ps);
        ps->Complete();
    }
    bytes.SetPosition(0);
    PutClipboardStream(format, bytes, -1);
}
