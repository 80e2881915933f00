#pragma once

#include "library/core/containers/Object.h"
#include "platform/ui/events/ScreenCursors.h"

#include <QImage>

// What the image cache keeps of a screen cursor: its hot spot, the extent of its visible
// pixels and its 32-bit ARGB picture (null when the cursor has none).
class TBaseCursorInfo : public TObject
{
public:
    int HotX = 0;
    int HotY = 0;
    int Width = 0;
    int Height = 0;
    QImage Image;
    // The cache key of the screen cursor's picture the entry was made from (0 for none).
    qint64 SourceKey = 0;
};

// The cached picture of screen cursor CursorId; false when the cursor gives none (the
// platform's standard shapes). The entry of an id is kept until the program ends and made
// again when another cursor has been stored under the id since, so an id asked before the
// cursor loaders ran gets its picture once they have. Width and Height cover the pixels that are not white over white, plus one; Width is at
// least 16.
bool GetCursorImage(TCursor CursorId, QImage &Image, int &HotX, int &HotY, int &Width, int &Height);

// Frees the cache (at shut-down).
void FreeCursorImages();
