#pragma once

#include "library/core/streams/PropertyHelpers.h"
#include "platform/ui/graphics/RasterGraphics.h"

#include <QByteArray>

// Reads every element of the current section of a property stream with the reader of its
// kind, entering sections down to maxDepth levels: what a reader of untrusted data does at most.
// Bytes that are no image of the graphic's kind are the graphic's own error and are dropped.
inline void WalkPropertySection(TPropertyStream &stream, int maxDepth = 256)
{
    std::uint8_t kind = 0;
    QString name;
    for (int i = 0; stream.GetElementInfo(i, kind, name); ++i) {
        const std::int32_t size = stream.GetValueSize(name);
        double x = 0, y = 0, z = 0, m = 0;
        std::int32_t id = 0, ix = 0, iy = 0;
        TGUID guid;
        switch (kind) {
        case pkSection:
            if (maxDepth > 0 && stream.OpenSection(name)) {
                WalkPropertySection(stream, maxDepth - 1);
                stream.CloseSection();
            }
            break;
        case pkBuffer: {
            QByteArray bytes(std::max(size, 0), '\0');
            stream.ReadBuffer(name, bytes.data(), bytes.size());
            TPoint point;
            ReadPropertyPoint(stream, name, point);
            TModelRect rect;
            stream.ReadModelRect(name, rect);
            break;
        }
        case pkGraphic: {
            TBitmap bitmap;
            try {
                stream.ReadGraphic(name, &bitmap);
            } catch (const EInvalidGraphic &) {
            }
            break;
        }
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
            break;
        }
    }
}
