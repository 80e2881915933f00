#pragma once

#include <QImage>

// The colour selector's bitmaps, white (transparent) ground: the 7 x 4 down arrow of its combo
// button, and the 87 x 30 other-colour picture: "RGB=(00h,00h,00h)" on its first line with
// the six zero digits where the highlight writes the hot colour's digits (digit i at
// x = 28 + 6i + 7 (i div 2), y = 2), the caption on the second, and from y = 22 the glyphs
// 0123456789ABCDEF- in cells of 5 x 8 (glyph k at x = 5k).
QImage ComboArrowPicture();
QImage OtherColorPicture(bool russian);

// The arrows of the tree's insert line, 16 x 16 on a transparent ground: 481 points into a
// node (as its child), 482 at the gap between nodes.
QImage InsertLinePicture(int index);
