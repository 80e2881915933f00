/*
 * Builds byte sequences for stream tests: each writer appends to one memory stream and returns the
 * builder, so the order of the chained calls is the order of the bytes.
 */
#pragma once

#include "library/core/streams/StreamHelpers.h"
#include "platform/com/streams/MemoryStream.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Hand-made configuration bytes, written field by field in stream order.
class StreamBytes
{
public:
    StreamBytes &Int(std::int32_t value) { WriteInteger(memory, value); return *this; }
    StreamBytes &Byte(std::uint8_t value) { WriteByte(memory, value); return *this; }
    StreamBytes &Bool(bool value) { WriteBoolean(memory, value); return *this; }
    // The literal is decoded as UTF-8 before WriteAnsiString encodes it for the stream.
    StreamBytes &Text(const char *text) { WriteAnsiString(memory, QString::fromUtf8(text)); return *this; }
    // Visible, X, Y, Width, Floating.
    StreamBytes &Place(bool visible, std::int32_t x, std::int32_t y, std::int32_t width, bool floating)
    {
        // Place(true, 5, 6, 100, false) appends true, 5, 6, 100 and false, in that order.
        return Bool(visible).Int(x).Int(y).Int(width).Bool(floating);
    }
    QByteArray Bytes() const { return memory.Bytes(); }

private:
    TMemoryStream memory;
};
