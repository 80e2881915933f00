#pragma once

#include "library/core/streams/PropertyStream.h"
#include "platform/com/streams/ComStream.h"

#include <memory>

// A storage form of property streams, as the registry knows it: its name, whether a stream
// holds data of the form, and its constructor on a stream.
struct TPropertyStreamClass
{
    QString ClassName;
    // Whether the stream, from its position, holds data of this form; the position is the same
    // afterwards.
    bool (*CanRead)(const IStream &stream, const QString &name);
    // Reads the stream when it holds data from its position, else starts writing on it.
    std::unique_ptr<TPropertyStream> (*CreateOnStream)(const IStream &stream, const QString &name);
};

// Appends a form to the registry unless it is there; registration order is detection order.
void RegisterPropertyStreamClass(const TPropertyStreamClass &formClass);
// Empties the registry (at shut-down).
void UnregisterPropertyStreamClasses();
// The form of new data when the caller names none: the old form.
const TPropertyStreamClass &GetDefaultPropertyStreamClass();
// The first registered form that can read the stream (only the old form is asked while none is
// registered); null and false when none can.
bool DetectPropertyStreamClass(const IStream &stream, const QString &name,
                               const TPropertyStreamClass *&formClass);
// Opens the file for reading with writing denied to others and asks formClass whether it can
// read it; a failure to open reaches the caller.
bool CanReadFile(const TPropertyStreamClass &formClass, const QString &fileName,
                 const QString &name);
