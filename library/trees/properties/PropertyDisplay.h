#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <QRect>
#include <QString>

class TCanvas;
class TProperties;

// Coordinates, lengths and areas as the user sees them: through the coordinate display
// context of the list's root, unchanged without one.
void PointToDisplay(const TProperties *Properties, const TDoublePoint &ModelPoint, TDoublePoint &DisplayPoint);
void PointFromDisplay(const TProperties *Properties, const TDoublePoint &DisplayPoint, TDoublePoint &ModelPoint);
double LengthToDisplay(const TProperties *Properties, double Value);
double LengthFromDisplay(const TProperties *Properties, double Value);
// The area through the length conversion of its side, keeping its sign; an area the
// conversion leaves the same (within the default tolerance) comes back bit for bit.
double AreaToDisplay(const TProperties *Properties, double Area);
// Fixed-point texts with the list's precision and the decimal separator in force.
QString LengthToText(const TProperties *Properties, double Value);
QString AreaToText(const TProperties *Properties, double Area);

// Draws the text clipped to the rectangle, from its left edge and one pixel below its top.
void DrawPropertyText(const QString &Text, TCanvas &Canvas, const QRect &Rect);
