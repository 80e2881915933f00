#pragma once

#include "platform/base/Color.h"

#include <QImage>
#include <QPoint>
#include <QPolygon>

#include <array>

// The colour cube seen along its grey diagonal: a hexagon of the three faces that meet at
// black (additive) or white (subtractive), with a handle on each channel's axis.
struct TColorCubeGeometry
{
    TColorCubeGeometry(int clientWidth, int clientHeight, bool decremental);

    // The colour at a point of the control; Valid only inside the hexagon.
    TColor ColorAt(int x, int y, bool &Valid) const;
    // The handles of the red, green and blue channels of a colour.
    QPoint RedHandle(TColor color) const;
    QPoint GreenHandle(TColor color) const;
    QPoint BlueHandle(TColor color) const;
    // 0 red, 1 green, 2 blue: the handle within 5 pixels of the point, -1 for none.
    int HandleAt(TColor color, int x, int y) const;

    int CenterX, CenterY, Radius;
    std::array<QPoint, 6> Corners;
    QPolygon Region;
    bool Decremental;
};

// An anti-aliased line in the pen colour, blended into the image's pixels by their distance
// from the line; SquareRootWeights takes the square root of each weight.
void DrawSmoothLine(QImage &image, int x1, int y1, int x2, int y2, TColor pen,
                    bool SquareRootWeights);
