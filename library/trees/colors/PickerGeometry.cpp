/*
 * Computes colours from points and marker positions from colours for the hue strip, the hue and
 * saturation field, the wheel, the square of one hue and the brightness slider. Colours pass
 * through HSV on the way, except on the slider, which scales the RGB channels. The wheel and its
 * variants use points relative to their rectangle, and the square uses points relative to its
 * inset corner. Constrain is meant to run on a moved marker before its colour is read, as it
 * brings the point back into the area.
 */
#include "library/trees/colors/PickerGeometry.h"

#include "library/trees/colors/ColorValues.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Colors;

namespace {

constexpr double Pi = std::numbers::pi;

}  // namespace

TColorCircleGeometry::TColorCircleGeometry(TColorCircleType type, const QRect &area,
                                           int insideRadius, double multiplierValue)
    : Type(type), Left(area.left()), Top(area.top()), Width(area.width()), Height(area.height()),
      CenterX(Width / 2), CenterY(Height / 2), Radius(std::min(Width, Height) / 2),
      InsideRadius(insideRadius), MultiplierValue(multiplierValue)
{
}

TColor TColorCircleGeometry::ColorAt(int x, int y, bool &Valid) const
{
    Valid = x >= 0 && y >= 0 && x <= Width && y <= Height && Width > 0 && Height > 0;
    if (!Valid)
        return clBlack;
    // A negative multiplier means full brightness; the vertical strip ignores the value
    // altogether.
    const int value = MultiplierValue < 0 ? 255 : RoundHalfEven(MultiplierValue * 255);
    switch (Type) {
    case ccVerticalBar:
        return HsvToColor(RoundHalfEven(double(y) / Height * 360), 255, 255);
    case ccHorizontalBar:
        return HsvToColor(RoundHalfEven(double(x) * 360 / Width), 255 - RoundHalfEven(double(y) * 255 / Height),
                          value);
    case ccCircle: {
        const double dx = x - CenterX, dy = y - CenterY;
        const double d = std::hypot(dx, dy);
        if (d > Radius || d < InsideRadius) {
            Valid = false;
            return clBlack;
        }
        int hue;
        if (dx == 0 && dy < 0)
            hue = 90;
        else if (dx == 0 && dy > 0)
            hue = 270;
        else {
            // atan2(dx, dy) is measured from straight down, so taking off 90 puts hue 0 at the
            // right and lets it grow counterclockwise. A point to the left gives -90 - 90 = -180,
            // which wraps to 180.
            hue = RoundHalfEven(std::atan2(dx, dy) * 180 / Pi) - 90;
            if (hue < 0)
                hue += 360;
        }
        const int saturation = Radius > 0 ? RoundHalfEven(d * 255 / Radius) : 0;
        return HsvToColor(hue, std::min(saturation, 255), value);
    }
    }
    return clBlack;
}

QPoint TColorCircleGeometry::MarkerFor(TColor color, int clientWidth) const
{
    const THsvColor hsv = ColorToHsv(color);
    switch (Type) {
    case ccVerticalBar:
        return {clientWidth / 2, RoundHalfEven(hsv.H / 360.0 * Height)};
    case ccHorizontalBar:
        return {RoundHalfEven(hsv.H / 360.0 * Width), Height - RoundHalfEven(hsv.S / 255.0 * Height)};
    case ccCircle: {
        const double r = hsv.S / 255.0 * std::min(Width / 2, Height / 2);
        const double angle = hsv.H * Pi / 180;
        // Screen y grows downwards, hence the minus before the sine. In a 200 x 200 area hue 90 at
        // full saturation lands at (100, 0).
        return {RoundHalfEven(std::cos(angle) * r + Width / 2), RoundHalfEven(Height / 2 - std::sin(angle) * r)};
    }
    }
    return {};
}

QPoint TColorCircleGeometry::Constrain(QPoint p) const
{
    if (Type != ccCircle)
        return {std::clamp(p.x(), 0, std::max(Width, 0)), std::clamp(p.y(), 0, std::max(Height, 0))};
    const int m = std::min(Width / 2, Height / 2);
    const double dx = p.x() - CenterX, dy = p.y() - CenterY;
    const double d = std::hypot(dx, dy);
    if (d <= m)
        return p;
    if (std::abs(dx) < 0.1)
        return {CenterX, CenterY + (dy < 0 ? -(m - 1) : m - 1)};
    // The target is one pixel inside the rim, so rounding cannot push the marker out of the wheel.
    // With centre (100, 100) and m = 100, the point (400, 500) has d = 500 and k = 0.198 and
    // becomes (159, 179).
    const double k = (m - 1) / d;
    return {RoundHalfEven(CenterX + dx * k), RoundHalfEven(CenterY + dy * k)};
}

QPoint PolarKeyStep(const TColorCircleGeometry &wheel, QPoint marker, TPolarState &state,
                    TPickerKey key, int step)
{
    const double cx = wheel.CenterX, cy = wheel.CenterY;
    const double dx = marker.x() - cx, dy = marker.y() - cy;
    // The marker is read only while a part of the state is unset, so the state must be reset when
    // the marker moves by other means. The angle counts clockwise from straight up.
    if (state.Radius < 0)
        state.Radius = std::hypot(dx, dy);
    if (state.Angle <= -1000)
        state.Angle = std::atan2(dx, -dy);
    // The centre has no direction; angle 0 makes Up leave it straight upwards.
    if (state.Radius < 0.0001)
        state.Angle = 0;
    const double limit = std::min(cx, cy);
    switch (key) {
    case pkUp:
        state.Radius += step;
        break;
    case pkDown:
        state.Radius -= step;
        break;
    case pkLeft:
    case pkRight:
        if (state.Radius > 0.0001) {
            // The turn grows as the radius shrinks, so the marker covers the same arc at each
            // distance. With step 1 it is half a degree at the rim and one degree halfway in.
            const double turn = step * Pi / 180 * (limit / state.Radius) / 2;
            state.Angle += key == pkRight ? turn : -turn;
        }
        break;
    }
    state.Radius = std::min(state.Radius, limit);
    // Down can take the stored radius below 0. The marker then sits at the centre, and the next
    // key reads the radius from it again.
    const double r = std::max(state.Radius, 0.0);
    return {RoundHalfEven(std::sin(state.Angle) * r + cx), RoundHalfEven(cy - r * std::cos(state.Angle))};
}

TColorBarGeometry::TColorBarGeometry(int width, int height, int hue) : Width(width), Height(height), Hue(hue) {}

TColor TColorBarGeometry::ColorAt(int x, int y) const
{
    const int w = Width - 10, h = Height - 10;
    const int s = w > 0 ? RoundHalfEven(double(x) * 255 / w) : 0;
    const int v = h > 0 ? 255 - RoundHalfEven(double(y) * 255 / h) : 255;
    return HsvToColor(Hue, std::clamp(s, 0, 255), std::clamp(v, 0, 255));
}

// The result is not limited, so the marker has to be inside the square, as Constrain leaves it;
// the same holds for Brightness.
int TColorBarGeometry::Saturation(QPoint marker) const
{
    return Width > 10 ? RoundHalfEven(double(marker.x()) / (Width - 10) * 255) : 0;
}

int TColorBarGeometry::Brightness(QPoint marker) const
{
    return Height > 10 ? 255 - RoundHalfEven(double(marker.y()) / (Height - 10) * 255) : 255;
}

QPoint TColorBarGeometry::MarkerFor(TColor color) const
{
    const THsvColor hsv = ColorToHsv(color);
    // Brightness runs downwards from 255 at the top. A square of Width 265 has 255 steps, so there
    // x equals the saturation.
    return {RoundHalfEven((Width - 10) * hsv.S / 255.0), RoundHalfEven((Height - 10) * (255 - hsv.V) / 255.0)};
}

QPoint TColorBarGeometry::Constrain(QPoint p) const
{
    return {std::clamp(p.x(), 0, std::max(Width - 10, 0)), std::clamp(p.y(), 0, std::max(Height - 10, 0))};
}

TColor MultiplierRowColor(TColor multiColor, int row, int height)
{
    const int span = height - 10;
    if (span <= 0)
        return multiColor;
    // The ramp runs from the full colour at row 5 to black at height - 5. With height 110, row 55
    // gives k = 0.5 and a red of 200 becomes 100.
    const double k = 1 - double(row - 5) / span;
    return RGBColor(RoundHalfEven(RedOf(multiColor) * k), RoundHalfEven(GreenOf(multiColor) * k),
                    RoundHalfEven(BlueOf(multiColor) * k));
}

int MultiplierMarkerY(double value, int height)
{
    // Inverse of MultiplierValueAt: with height 110 the value 0.25 gives 100 * 0.75 + 5 = 80, and
    // row 80 gives 0.25 again.
    return RoundHalfEven((height - 10) * (1 - value)) + 5;
}

double MultiplierValueAt(int y, int height)
{
    return height > 10 ? std::clamp(1 - double(y - 5) / (height - 10), 0.0, 1.0) : 1.0;
}
