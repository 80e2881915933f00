#pragma once

#include "library/geometry/worldmap/WorldMap.h"
#include "platform/base/Exception.h"
#include "platform/com/streams/MemoryStream.h"

#include <QByteArray>

// Reads arbitrary bytes as the world-map blob. True when they read as a map or were refused
// with one of the system's errors; False for anything else (a finding).
inline bool ReadWorldMapInput(const QByteArray &Bytes, bool *Read = nullptr)
{
    TMemoryStream stream(Bytes);
    try {
        TWorldMap map(stream);
        if (Read)
            *Read = true;
        return true;
    } catch (const Exception &) {
        if (Read)
            *Read = false;
        return true;
    } catch (...) {
        return false;
    }
}
