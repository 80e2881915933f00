/*
 * Turns model points, lengths and areas into what the user sees, and formats and draws the
 * resulting text. The conversions ask the property list for its coordinate context and pass values
 * through unchanged when the list or the context is missing. The text functions convert first and
 * then format with the list's precision, or two digits without a list.
 */
#include "library/trees/properties/PropertyDisplay.h"

#include "library/core/geometry/CoordinateInterfaces.h"
#include "library/trees/properties/Properties.h"
#include "platform/base/FormatSettings.h"
#include "platform/ui/drawing/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

IPropertiesCoordinates *ContextOf(const TProperties *properties)
{
    return properties ? properties->GetCoordinates() : nullptr;
}

// Equal within the default tolerance of a floating-point comparison.
bool SameValue(double a, double b)
{
    // The tolerance follows the smaller magnitude but never drops below 1e-12: around 2,000,000 it
    // is 2e-6, and next to zero it is still 1e-12.
    const double epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= epsilon;
}

QString FixedText(double value, int digits)
{
    // The number is always written with a point, which the next step can then swap for the
    // separator in force.
    QString text = QString::number(value, 'f', std::clamp(digits, 0, 18));
    text.replace(QLatin1Char('.'), CurrentFormatSettings().DecimalSeparator);
    return text;
}

} // namespace

void PointToDisplay(const TProperties *Properties, const TDoublePoint &ModelPoint, TDoublePoint &DisplayPoint)
{
    if (IPropertiesCoordinates *context = ContextOf(Properties))
        context->PointToDisplay(ModelPoint, DisplayPoint);
    else
        DisplayPoint = ModelPoint;
}

void PointFromDisplay(const TProperties *Properties, const TDoublePoint &DisplayPoint, TDoublePoint &ModelPoint)
{
    if (IPropertiesCoordinates *context = ContextOf(Properties))
        context->PointFromDisplay(DisplayPoint, ModelPoint);
    else
        ModelPoint = DisplayPoint;
}

double LengthToDisplay(const TProperties *Properties, double Value)
{
    IPropertiesCoordinates *context = ContextOf(Properties);
    return context ? context->LengthToDisplay(Value) : Value;
}

double LengthFromDisplay(const TProperties *Properties, double Value)
{
    IPropertiesCoordinates *context = ContextOf(Properties);
    return context ? context->LengthFromDisplay(Value) : Value;
}

double AreaToDisplay(const TProperties *Properties, double Area)
{
    IPropertiesCoordinates *context = ContextOf(Properties);
    if (!context)
        return Area;
    // The root is taken of the magnitude, as a negative area would give NaN. If lengths scale by
    // 10, an area of -4 has side 2, shown as 20, and becomes -400.
    const double side = context->LengthToDisplay(std::sqrt(std::fabs(Area)));
    const double result = Area < 0 ? -(side * side) : side * side;
    // Squaring a root rarely restores the exact number, so without this an unscaled area of 2
    // could come back as 2.0000000000000004.
    return SameValue(result, Area) ? Area : result;
}

QString LengthToText(const TProperties *Properties, double Value)
{
    return FixedText(LengthToDisplay(Properties, Value), Properties ? Properties->GetPrecision() : 2);
}

QString AreaToText(const TProperties *Properties, double Area)
{
    return FixedText(AreaToDisplay(Properties, Area), Properties ? Properties->GetPrecision() : 2);
}

void DrawPropertyText(const QString &Text, TCanvas &Canvas, const QRect &Rect)
{
    const TBackgroundMode mode = Canvas.BackgroundMode;
    Canvas.BackgroundMode = bkTransparent;
    Canvas.TextRect(Rect, Rect.left(), Rect.top() + 1, Text);
    Canvas.BackgroundMode = mode;
}
