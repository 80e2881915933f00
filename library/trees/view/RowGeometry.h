#pragma once

#include <QPoint>
#include <QRect>

// What places the parts of a tree row.
struct RowLayoutInput
{
    QRect Row;            // the row, its left already moved by the horizontal scroll position
    int Level = 0;
    bool ShowRoot = true;
    bool ShowLines = true;
    bool ShowButtons = true;
    int Indent = 19;
    int StateImagesWidth = 0; // 0 without state images
    int StateIndex = -1;
    int ImagesWidth = 0;      // 0 without images
    int ImageIndex = -1;
    int TextWidth = 0;        // the measured caption; an empty caption is measured as none
    bool EmptyText = false;
};

// Where a row's parts lie, in the row's coordinates: the same rectangles serve drawing and
// hit testing, so a click finds what is drawn where it lands.
struct RowLayout
{
    int LevelX = 0;      // the caption level's offset from the row's left
    QRect Button;        // the expand button's place, 24 pixels wide
    QRect StateImage;    // empty without a state picture
    QRect Image;         // empty without images
    QRect Text;          // the caption rectangle, as high as the row

    // On the drawn button: 4 to 18 pixels right of its place's left edge.
    bool IsOnButton(QPoint point) const;
    // Left of the caption: the button, the indent, the state picture, the image.
    bool IsLeftOfText(QPoint point) const { return point.x() < Text.left(); }
    bool IsOnText(QPoint point) const { return point.x() >= Text.left() && point.x() < Text.right() + 1; }
};

RowLayout LayOutRow(const RowLayoutInput &Input);

// The row count of a row-height drag with the mouse at Y: the distance from the row's top in
// item heights, rounded to the nearest, kept within MinRows..MaxRows and at least 1.
// 0 when the item height is 0.
int DraggedRowCount(int Y, int RowTop, int ItemHeight, int MinRows, int MaxRows);
