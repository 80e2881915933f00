#pragma once

#include <memory>

class TShapeMultipart;

// Smoothed copies of a polyline or polygon whose parts are Bezier chains; the caller owns the
// result, which has no owner. MaxDeviation, when given, receives the largest deviation of a
// segment over all parts.

// Every part through the Catmull-Rom spline (CatmullRom) or the uniform B-spline, closed for a
// polygon; the result is of the factory's class for the source's type, measures and heights 0.
std::unique_ptr<TShapeMultipart> SplineSmoothShape(TShapeMultipart &Shape, int EndMode,
                                                   double *MaxDeviation, bool CatmullRom);
// Method 8 is the B-spline and 9 Catmull-Rom of SplineSmoothShape; the others build Hermite
// curves into a shape of the source's own class, closed when Closed is set or the source is a
// polygon, measures and heights carried from the points. A part without points raises
// "Недопустимый номер точки".
std::unique_ptr<TShapeMultipart> SplineSmoothShapeEx(TShapeMultipart &Shape, int Method,
                                                     bool ReflectEnds, bool Closed,
                                                     double *MaxDeviation, int EndMode,
                                                     double Tension);
