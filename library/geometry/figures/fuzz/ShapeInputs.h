#pragma once

#include "library/core/streams/PropertyStreamFactories.h"
#include "library/geometry/figures/records/ShapeFactory.h"
#include "library/geometry/figures/records/ShapeKeyValues.h"
#include "library/geometry/figures/records/ShapeRecordReader.h"
#include "platform/com/streams/MemoryStream.h"

#include <QByteArray>

#include <array>

// How reading one corrupt-input sample of the shape storage forms ended: read, refused with
// one of the system's errors (and, for packed records, the shape left as it was), or a finding.
enum class ShapeInputOutcome { Read, Refused, Finding };

inline QByteArray ShapeStateBytes(TFigure &Shape)
{
    TMemoryStream stream;
    Shape.SaveToStream(stream);
    return stream.Bytes();
}

// A packed record, type byte first.
inline ShapeInputOutcome ReadShapeRecordInput(const QByteArray &Bytes)
{
    if (Bytes.isEmpty() || !IsKnownShapeType(std::uint8_t(Bytes[0]))) {
        TMemoryStream stream(Bytes);
        try {
            ReadShapeFromStream(stream);
        } catch (const Exception &) {
            return ShapeInputOutcome::Refused;
        } catch (...) {
        }
        return ShapeInputOutcome::Finding;
    }
    auto shape = CreateShapeByType(std::uint8_t(Bytes[0]));
    const QByteArray before = ShapeStateBytes(*shape);
    TMemoryStream stream(Bytes.mid(1));
    try {
        ReadShapeRecord(stream, *shape);
        return ShapeInputOutcome::Read;
    } catch (const Exception &) {
        return ShapeStateBytes(*shape) == before ? ShapeInputOutcome::Refused
                                                 : ShapeInputOutcome::Finding;
    } catch (...) {
        return ShapeInputOutcome::Finding;
    }
}

// The first byte picks the kind (byte / 2 modulo 12) and the own section (odd byte); the rest
// is an old-form property stream read with the type-checking loader.
inline ShapeInputOutcome LoadShapeKeyValueInput(const QByteArray &Bytes)
{
    static constexpr std::array<std::uint8_t, 12> codes{1,  3,  5,  8,  11, 13,
                                                        15, 18, 21, 23, 25, 28};
    if (Bytes.isEmpty())
        return ShapeInputOutcome::Refused;
    const std::uint8_t selector = std::uint8_t(Bytes[0]);
    auto shape = CreateShapeByType(codes[(selector / 2) % codes.size()]);
    TMemoryStream memory(Bytes.mid(1));
    try {
        auto stream = CreatePropertyStreamFromStream(memory, QString(), false);
        LoadShapeFromPropertyStreamChecked(*stream, *shape, true, selector % 2 == 1);
        return ShapeInputOutcome::Read;
    } catch (const Exception &) {
        return ShapeInputOutcome::Refused;
    } catch (...) {
        return ShapeInputOutcome::Finding;
    }
}
