#pragma once

#include "library/core/streams/PropertyStream.h"

// A section entered for writing or, when it exists, for reading; left again when the scope
// ends, also when a reader raises inside it.
class SectionScope
{
public:
    enum Mode { Write, Read };
    SectionScope(TPropertyStream &stream, const QString &name, Mode mode) : stream(stream)
    {
        if (mode == Write) {
            stream.BeginSection(name);
            open = true;
        } else {
            open = stream.OpenSection(name);
        }
    }
    ~SectionScope()
    {
        if (open)
            stream.CloseSection();
    }
    SectionScope(const SectionScope &) = delete;
    SectionScope &operator=(const SectionScope &) = delete;

    bool IsOpen() const { return open; }

private:
    TPropertyStream &stream;
    bool open = false;
};
