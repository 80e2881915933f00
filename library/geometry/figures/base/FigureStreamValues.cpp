/*
 * Writes and reads the doubles, points and element counts of figure streams, and splits a double
 * into two integers and back. Doubles travel as their exact 64-bit patterns, so a value returns
 * unchanged. The array readers trust Count, which should come from ReadElementCount.
 */
#include "library/geometry/figures/base/FigureStreamValues.h"

#include "library/core/streams/StreamHelpers.h"
#include "platform/com/streams/Stream.h"
#include "platform/com/streams/StreamErrors.h"

#include <bit>

void WriteDoubleValue(TStream &Stream, double Value)
{
    WriteInt64(Stream, std::bit_cast<std::int64_t>(Value));
}

void WriteModelPoint(TStream &Stream, const TModelPoint &Point)
{
    WriteDoubleValue(Stream, Point.X);
    WriteDoubleValue(Stream, Point.Y);
}

void WriteDoubles(TStream &Stream, const TDoubleDynArray &Values)
{
    for (double value : Values)
        WriteDoubleValue(Stream, value);
}

void WriteModelPoints(TStream &Stream, const TModelPointDynArray &Points)
{
    for (const TModelPoint &point : Points)
        WriteModelPoint(Stream, point);
}

TModelPoint ReadModelPoint(TStream &Stream)
{
    TModelPoint point;
    point.X = ReadDouble(Stream);
    point.Y = ReadDouble(Stream);
    return point;
}

std::int32_t ReadElementCount(TStream &Stream, std::int64_t BytesPerElement)
{
    const std::int32_t count = ReadInteger(Stream);
    // The count itself has been read by now, so only the element bytes remain. With 16-byte points
    // and 40 bytes left, 2 passes (32) and 3 raises (48). The product is taken in 64 bits so that
    // a large count cannot wrap.
    const std::int64_t left = Stream.Size() - Stream.Position();
    if (count < 0 || std::int64_t(count) * BytesPerElement > left)
        throw EReadError(QStringLiteral("Ошибка чтения потока"));
    return count;
}

TDoubleDynArray ReadDoubles(TStream &Stream, std::int32_t Count)
{
    TDoubleDynArray values(static_cast<std::size_t>(Count));
    for (double &value : values)
        value = ReadDouble(Stream);
    return values;
}

TModelPointDynArray ReadModelPoints(TStream &Stream, std::int32_t Count)
{
    TModelPointDynArray points(static_cast<std::size_t>(Count));
    for (TModelPoint &point : points)
        point = ReadModelPoint(Stream);
    return points;
}

TDoubleHalves SplitDouble(double Value)
{
    const auto bits = std::bit_cast<std::uint64_t>(Value);
    // 1.0 has the bits 3FF0000000000000 in hex, giving Low 0 and High 1072693248.
    return {std::int32_t(std::uint32_t(bits)), std::int32_t(std::uint32_t(bits >> 32))};
}

double JoinDouble(std::int32_t Low, std::int32_t High)
{
    // Each half goes through uint32 first; a negative Low would otherwise extend its sign and
    // overwrite High with ones.
    return std::bit_cast<double>(std::uint64_t(std::uint32_t(Low)) |
                                 (std::uint64_t(std::uint32_t(High)) << 32));
}
