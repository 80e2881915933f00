#pragma once

#include "library/core/streams/PropertyStreamClasses.h"

#include <cstdint>
#include <memory>

// Property streams on files, platform streams, COM streams and new memory streams. A stream is
// taken from its position on (a property stream may follow other data): one that holds data of
// a registered form there is read in that form; one that ends there is written in
// defaultClass's form (the default form when null); a non-empty one that no form recognises
// raises EPropertyStream "Неизвестный формат данных в потоке" and is left as it is. Freeing the
// result completes what was written and releases the stream it owns.

// With mode fmCreate the file is created or emptied and written; any other mode reads it and
// must not ask for write access ("Недопустимый режим работы с файлом"); a file that no form
// recognises raises "Файл имеет неверный формат".
std::unique_ptr<TPropertyStream> CreatePropertyStreamFromFile(
    const QString &fileName, std::uint16_t mode, const QString &name,
    const TPropertyStreamClass *defaultClass = nullptr);
// Null for a null stream. With copyToMemory what the stream holds from its position on is
// first copied into memory.
std::unique_ptr<TPropertyStream> CreatePropertyStreamFromIStream(
    const IStream &stream, const QString &name, bool copyToMemory,
    const TPropertyStreamClass *defaultClass = nullptr);
// As from a COM stream over stream, which the caller keeps alive and owns.
std::unique_ptr<TPropertyStream> CreatePropertyStreamFromStream(
    TStream &stream, const QString &name, bool copyToMemory,
    const TPropertyStreamClass *defaultClass = nullptr);
// A stream for writing on a new memory stream that it owns.
std::unique_ptr<TPropertyStream> CreateMemoryPropertyStream(
    const QString &name, const TPropertyStreamClass *defaultClass = nullptr);

// The form of a file (opened for reading with writing denied to others, then closed again) or
// of a platform stream at its position (which is kept).
bool FindPropertyStreamFileClass(const QString &fileName, const QString &name,
                                 const TPropertyStreamClass *&formClass);
bool FindPropertyStreamClass(TStream &stream, const QString &name,
                             const TPropertyStreamClass *&formClass);
