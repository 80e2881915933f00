#pragma once

#include "library/core/streams/PropertyHelpers.h"
#include "platform/ui/graphics/RasterGraphics.h"

#include <QByteArray>
#include <algorithm>

inline void WalkPropertyBuffer(TPropertyStream &stream, const QString &name, std::int32_t size)
{
    QByteArray bytes(std::max(size, 0), '\0');
    stream.ReadBuffer(name, bytes.data(), bytes.size());
    TPoint point;
    ReadPropertyPoint(stream, name, point);
    TRect rect;
    stream.ReadRect(name, rect);
    TModelRect modelRect;
    stream.ReadModelRect(name, modelRect);
    TThreePoints three;
    stream.ReadThreePoints(name, three);
    TThreeModelPoints threeModel;
    stream.ReadThreeModelPoints(name, threeModel);
}

inline void WalkPropertyGraphic(TPropertyStream &stream, const QString &name)
{
    TBitmap bitmap;
    try {
        stream.ReadGraphic(name, &bitmap);
    } catch (const EInvalidGraphic &) {
    }
}

// Every reader, for an element whose kind the form does not tell.
inline void WalkPropertyValue(TPropertyStream &stream, const QString &name, std::int32_t size)
{
    double x = 0, y = 0, z = 0, m = 0;
    std::int32_t id = 0, ix = 0, iy = 0;
    TGUID guid;
    stream.ReadInteger(name, 0);
    stream.ReadInt64(name, 0);
    stream.ReadString(name, QString());
    stream.ReadWideString(name, QString());
    stream.ReadFloat(name, 0);
    stream.ReadFloatDef(name, 0);
    stream.ReadBoolean(name, false);
    stream.ReadGUID(name, guid);
    stream.ReadPointXY(name, x, y);
    stream.ReadPointXYZ(name, x, y, z);
    stream.ReadPointXYZM(name, x, y, z, m);
    stream.ReadIdPointXY(name, id, x, y);
    stream.ReadIdPointXYZ(name, id, x, y, z);
    stream.ReadIdPointXYZM(name, id, x, y, z, m);
    stream.ReadPoint(name, ix, iy);
    WalkPropertyBuffer(stream, name, size);
    WalkPropertyGraphic(stream, name);
}

// Reads every element of the current section of a property stream with the reader of its
// kind (every reader for elements of any kind), entering sections down to maxDepth levels:
// what a reader of untrusted data does at most. Bytes that are no image of the graphic's kind
// are the graphic's own error and are dropped. Buffers are read with their stored size up to
// 1 MiB, as a caller's own buffer would be.
inline void WalkPropertySection(TPropertyStream &stream, int maxDepth = 256)
{
    constexpr std::int32_t LargestBuffer = 1 << 20;
    std::uint8_t kind = 0;
    QString name;
    for (int i = 0; stream.GetElementInfo(i, kind, name); ++i) {
        const std::int32_t size = stream.GetValueSize(name);
        switch (kind) {
        case pkAny:
            WalkPropertyValue(stream, name, std::min(size, LargestBuffer));
            if (maxDepth > 0 && stream.OpenSection(name)) {
                WalkPropertySection(stream, maxDepth - 1);
                stream.CloseSection();
            }
            break;
        case pkSection:
            if (maxDepth > 0 && stream.OpenSection(name)) {
                WalkPropertySection(stream, maxDepth - 1);
                stream.CloseSection();
            }
            break;
        case pkBuffer:
            WalkPropertyBuffer(stream, name, std::min(size, LargestBuffer));
            break;
        case pkGraphic:
            WalkPropertyGraphic(stream, name);
            break;
        case pkInteger:
        case pkInt64:
            stream.ReadInteger(name, 0);
            stream.ReadInt64(name, 0);
            break;
        case pkString:
        case pkLongString:
        case pkWideString:
            stream.ReadString(name, QString());
            stream.ReadWideString(name, QString());
            break;
        default:
            WalkPropertyValue(stream, name, 0);
            break;
        }
    }
}
