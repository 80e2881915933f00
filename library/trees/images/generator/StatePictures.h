#pragma once

class QPainter;

// The tree's state and glyph pictures, 16 x 16 each, drawn on a transparent-colour ground:
// 0-4 check box checked, mixed, unchecked, radio checked, unchecked; 5-9 the same grayed;
// 10-14 the same small; 15-19 small and grayed; 20-23 plus and minus, normal and small.
constexpr int TreePictureCount = 24;

// Draws picture Index with its top-left corner at (Left, 0).
void DrawTreePicture(QPainter &painter, int Left, int Index);
