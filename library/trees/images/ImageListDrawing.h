#pragma once

class QPainter;
class TCustomImageList;

// Draws picture Index of the list at (X, Y), faded when not Enabled. Nothing without a list
// or for an index without a picture.
void DrawImageListImage(QPainter &Canvas, int X, int Y, bool Enabled, int Index, const TCustomImageList *Images);
