#pragma once

#include "platform/base/Color.h"

#include <QPoint>
#include <QRect>

// The arithmetic of the colour pickers, apart from the widgets: which colour lies under a
// point and where a colour puts the marker.

enum TColorCircleType { ccVerticalBar, ccHorizontalBar, ccCircle };

// A hue strip, a hue and saturation field or a colour wheel in its drawing rectangle
// (left, top, right, bottom; points relative to left and top).
struct TColorCircleGeometry
{
    TColorCircleGeometry(TColorCircleType type, const QRect &area, int insideRadius,
                         double multiplierValue);

    // The colour at (x, y) relative to the rectangle; Valid only inside it (edges included)
    // and, for the wheel, between InsideRadius and the radius.
    TColor ColorAt(int x, int y, bool &Valid) const;
    // The marker of a colour; ClientWidth places the hue strip's marker.
    QPoint MarkerFor(TColor color, int clientWidth) const;
    // Where a marker moved to p ends up: on the wheel's rim for a point outside it, else
    // clamped to the rectangle.
    QPoint Constrain(QPoint p) const;

    TColorCircleType Type;
    int Left, Top, Width, Height;
    int CenterX, CenterY, Radius;
    int InsideRadius;
    double MultiplierValue;  // below 0: no brightness slider
};

// The wheel's keyboard position in polar form, kept between presses so that steps do not
// gather rounding. Unset: radius -1, angle -1000.
struct TPolarState
{
    double Radius = -1;
    double Angle = -1000;
    void Reset() { *this = TPolarState(); }
};

enum TPickerKey { pkLeft, pkUp, pkRight, pkDown };

// The wheel's marker after a key: Up and Down change the radius, Left and Right turn.
QPoint PolarKeyStep(const TColorCircleGeometry &wheel, QPoint marker, TPolarState &state,
                    TPickerKey key, int step);

// The saturation and brightness square of one hue, inset by 5 on every side.
struct TColorBarGeometry
{
    TColorBarGeometry(int width, int height, int hue);
    TColor ColorAt(int x, int y) const;
    int Saturation(QPoint marker) const;
    int Brightness(QPoint marker) const;
    QPoint MarkerFor(TColor color) const;
    QPoint Constrain(QPoint p) const;

    int Width, Height, Hue;
};

// The brightness slider: its ramp's colour at a row and its marker.
TColor MultiplierRowColor(TColor multiColor, int row, int height);
int MultiplierMarkerY(double value, int height);
double MultiplierValueAt(int y, int height);
