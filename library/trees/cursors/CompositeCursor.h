#pragma once

#include "platform/base/Color.h"
#include "platform/ui/events/ScreenCursors.h"

#include <QImage>
#include <QString>

class TCustomImageList;

// The composite hint cursor (id 999): a cursor with a text label in a style colour to its
// lower right and a picture of an image list below it.

// Whether the labels are shown; off at start, and nothing in the program turns it on.
bool &ShowCursorHints();

// The composite picture for the key (text, cursor, style, image index) with the cursor's hot
// spot; the last one built is reused while the key stays the same. False when the cursor has
// no picture. An image index without an image list counts as −1.
bool BuildCompositeCursorImage(const QString &Text, TCursor CursorId, int Style, int &HotX, int &HotY,
                               QImage &Image, const TCustomImageList *Images, int ImageIndex);

// Installs the composite as screen cursor 999 and gives 999; gives CursorId itself when it is
// 999 or the composite cannot be built. The text is dropped while hints are off.
TCursor MakeCompositeCursor(const QString &Text, TCursor CursorId, int Style, const TCustomImageList *Images,
                            int ImageIndex);

// How many composite pictures were built so far (reuse shows as an unchanged count).
int CompositeBuildCount();

// The label colour (ARGB) of a style: 0 white, 1 pink, 2 orange, 3 yellow, 4 green, 5 blue,
// 6 violet, anything else grey.
QRgb CompositeLabelColor(int Style);

// The colour as RGB with system colours resolved; clNone gives −1 and clDefault $FF000000.
TColor GetRGBColor(TColor Color);

// Drops the composite (at shut-down).
void FreeCompositeCursor();
