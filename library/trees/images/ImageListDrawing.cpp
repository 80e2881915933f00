/*
 * Looks up the picture by index and hands it to the DrawImageListImage overload that takes the
 * image itself.
 */
#include "library/trees/images/ImageListDrawing.h"

#include "library/controls/drawing/ImageDrawing.h"
#include "platform/ui/drawing/CustomImageList.h"

void DrawImageListImage(QPainter &Canvas, int X, int Y, bool Enabled, int Index, const TCustomImageList *Images)
{
    if (Images && Images->HasImage(Index))
        DrawImageListImage(Canvas, X, Y, Images->Image(Index), Enabled);
}
