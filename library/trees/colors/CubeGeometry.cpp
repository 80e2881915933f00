/*
 * Converts points of a hexagon to colours and colours to handle points, and draws smooth lines
 * into an image. Three axes leave the centre 120 degrees apart: red straight up, green down to the
 * left, blue down to the right. A channel's value is the distance along its axis, with 255 at
 * Radius. The constructor fixes centre, radius and outline, and the const methods work from these.
 * In decremental mode a channel counts as 255 - value in both directions, which makes the centre
 * white instead of black.
 */
#include "library/trees/colors/CubeGeometry.h"

#include "library/controls/drawing/ColorBlending.h"
#include "library/core/geometry/SegmentGeometry.h"
#include "library/trees/colors/ColorValues.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Colors;

namespace {

constexpr double Pi = std::numbers::pi;
const double Cos30 = std::cos(Pi / 6);
const double Sin30 = 0.5;
const double Tan30 = std::tan(Pi / 6);
const double Sin60 = std::sin(Pi / 3);

double ScaledChannel(int channel, bool decremental, int radius)
{
    return (decremental ? 255 - channel : channel) / 255.0 * radius;
}

TColor PixelColor(const QImage &image, int x, int y)
{
    const QRgb rgb = image.pixel(x, y);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void SetPixelColor(QImage &image, int x, int y, TColor color)
{
    image.setPixel(x, y, qRgb(RedOf(color), GreenOf(color), BlueOf(color)));
}

}  // namespace

TColorCubeGeometry::TColorCubeGeometry(int clientWidth, int clientHeight, bool decremental)
    : CenterX(clientWidth / 2), CenterY(clientHeight / 2),
      Radius(std::max(std::min(clientWidth, clientHeight - 6) / 2, 0)), Decremental(decremental)
{
    for (int i = 0; i < 6; ++i) {
        const double angle = 60 * i * Pi / 180;
        // Sine for x and cosine for y start at the bottom corner and go counterclockwise on
        // screen. A client of 200 x 206 gives centre (100, 103) and Radius 100, so corner 0 is
        // (100, 203) and corner 1 is (187, 153).
        Corners[i] = {CenterX + RoundHalfEven(Radius * std::sin(angle)),
                      CenterY + RoundHalfEven(Radius * std::cos(angle))};
    }
    Corners[2].ry() += 1;
    Corners[4].rx() += 1;
    Corners[5].rx() += 1;
    for (const QPoint &corner : Corners)
        Region << corner;
}

TColor TColorCubeGeometry::ColorAt(int x, int y, bool &Valid) const
{
    Valid = Radius > 0 && Region.containsPoint(QPoint(x, y), Qt::WindingFill);
    if (!Valid)
        return clBlack;
    const double dx = x - CenterX, dy = y - CenterY;
    const double d = std::hypot(dx, dy);
    if (d == 0)
        return Decremental ? clWhite : clBlack;
    // acos covers 0 to 180 degrees; the sign taken from y and the wrap below make it a
    // counterclockwise angle from the right, with red at 90, green at 210 and blue at 330.
    double e = std::acos(std::clamp(dx / d, -1.0, 1.0)) * 180 / Pi;
    if (y > CenterY)
        e = -e;
    if (e < 0)
        e += 360;
    const double f = 255.0 / Radius;
    int red, green, blue;
    // Each sector lies between two axes and the third channel is 0 there. With Radius 100, a point
    // 50 to the right of the centre has f = 2.55, so blue is 2.55 * 50 / Cos30 = 147 and red is
    // 2.55 * 50 * Tan30 = 74.
    if (e <= 90 || e >= 330) {
        green = 0;
        red = RoundHalfEven(f * -dy + f * dx * Tan30);
        blue = RoundHalfEven(f * dx / Cos30);
    } else if (e <= 210) {
        red = RoundHalfEven(f * -dy + f * -dx * Tan30);
        green = RoundHalfEven(f * -dx / Sin60);
        blue = 0;
    } else {
        red = 0;
        const double g = f * -dx;
        green = RoundHalfEven(g / Cos30 + f * dy - g * Tan30);
        blue = RoundHalfEven(-g / Cos30 + f * dy + g * Tan30);
    }
    // Corners are rounded and partly shifted by a pixel, so a point in the region can exceed 255
    // slightly; the limit has to come before the complement.
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    if (Decremental) {
        red = 255 - red;
        green = 255 - green;
        blue = 255 - blue;
    }
    return RGBColor(red, green, blue);
}

QPoint TColorCubeGeometry::RedHandle(TColor color) const
{
    return {CenterX, CenterY - RoundHalfEven(ScaledChannel(RedOf(color), Decremental, Radius))};
}

QPoint TColorCubeGeometry::GreenHandle(TColor color) const
{
    const double c = ScaledChannel(GreenOf(color), Decremental, Radius);
    return {CenterX - RoundHalfEven(Cos30 * c), CenterY + RoundHalfEven(c * Sin30)};
}

QPoint TColorCubeGeometry::BlueHandle(TColor color) const
{
    const double c = ScaledChannel(BlueOf(color), Decremental, Radius);
    return {CenterX + RoundHalfEven(Cos30 * c), CenterY + RoundHalfEven(c * Sin30)};
}

int TColorCubeGeometry::HandleAt(TColor color, int x, int y) const
{
    const QPoint handles[] = {RedHandle(color), GreenHandle(color), BlueHandle(color)};
    double distances[3];
    for (int i = 0; i < 3; ++i)
        distances[i] = std::hypot(x - handles[i].x(), y - handles[i].y());
    // Ties arise when handles coincide, as the three do at the centre for black in additive mode:
    // there a point below and to the right takes blue, another point below takes green, and the
    // rest take red.
    int best = distances[0] <= 5 ? 0 : -1;
    if (distances[1] <= 5
        && (best < 0 || distances[1] < distances[best] || (distances[1] == distances[best] && y > CenterY)))
        best = 1;
    if (distances[2] <= 5
        && (best < 0 || distances[2] < distances[best]
            || (distances[2] == distances[best] && y > CenterY && x > CenterX)))
        best = 2;
    return best;
}

void DrawSmoothLine(QImage &image, int x1, int y1, int x2, int y2, TColor pen, bool SquareRootWeights)
{
    const bool alongX = std::abs(x2 - x1) > std::abs(y2 - y1);
    const int longStart = alongX ? x1 : y1, longEnd = alongX ? x2 : y2;
    const int shortStart = alongX ? y1 : x1, shortEnd = alongX ? y2 : x2;
    const int longDifference = longEnd - longStart, shortDifference = shortEnd - shortStart;
    const double slope = longDifference != 0 ? double(shortDifference) / longDifference : 0;
    const double length = std::hypot(double(x2 - x1), double(y2 - y1));
    // The reach of 1.5 pixels is turned into a distance perpendicular to the line: differences of
    // 30 and 40 give length 50 and width 1.5 * 40 / 50 = 1.2.
    const double width = std::abs(shortDifference) < 0.0001 || length == 0
                             ? 1.5
                             : 1.5 * std::abs(longDifference) / length;
    const int direction = longDifference >= 0 ? 1 : -1;
    const TDoublePoint a{double(x1), double(y1)}, b{double(x2), double(y2)};
    for (int offset = 0;; offset += direction) {
        const int along = longStart + offset;
        const int across = RoundHalfEven(shortStart + offset * slope);
        for (int k = -1; k <= 1; ++k) {
            const int px = alongX ? along : across + k;
            const int py = alongX ? across + k : along;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
                continue;
            const double distance = length == 0 ? std::hypot(px - a.X, py - a.Y)
                                                 : PointLineDistance({double(px), double(py)}, a, b, true);
            // w is the share of the pixel already there, 0 on the line and 1 from width onwards.
            // The root raises it, 0.25 to 0.5, so the pen fades sooner.
            double w = std::min(distance / width, 1.0);
            if (SquareRootWeights)
                w = std::sqrt(w);
            SetPixelColor(image, px, py, BlendColorsF(pen, PixelColor(image, px, py), 1 - w, w));
        }
        // Testing after drawing includes the end point and lets a line of zero length draw once.
        if (along == longEnd)
            break;
    }
}
