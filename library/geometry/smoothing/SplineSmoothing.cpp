/*
 * Turns polylines into chains of cubic Bezier segments: a start point, then two control points and
 * an end point per segment. SmoothPart picks the way: methods 8 and 9 slide a four-point window
 * along the contour through SplineSmoothContour and ChainOfWindows, while the others estimate
 * tangents at the source points through HermiteSmoothPart. Both ways report the largest distance
 * by which control points leave the box spanned by their segment's ends.
 */
#include "library/geometry/smoothing/SplineSmoothing.h"

#include "library/geometry/numeric/FloatChecks.h"

#include "platform/base/Exception.h"
#include "platform/base/MathErrors.h"

#include <algorithm>
#include <cmath>

namespace {

TModelPoint operator+(const TModelPoint &a, const TModelPoint &b)
{
    return {a.X + b.X, a.Y + b.Y};
}

TModelPoint operator-(const TModelPoint &a, const TModelPoint &b)
{
    return {a.X - b.X, a.Y - b.Y};
}

TModelPoint operator*(double k, const TModelPoint &p)
{
    return {k * p.X, k * p.Y};
}

double Length(const TModelPoint &v)
{
    return std::hypot(v.X, v.Y);
}

double Dot(const TModelPoint &a, const TModelPoint &b)
{
    return a.X * b.X + a.Y * b.Y;
}

// A vector divided by a value that must not be 0 and must give finite coordinates.
TModelPoint Divided(const TModelPoint &v, double by)
{
    return {CheckedDivide(v.X, by), CheckedDivide(v.Y, by)};
}

double Overshoot(double value, double a, double b)
{
    const double low = std::min(a, b), high = std::max(a, b);
    return value < low ? low - value : value > high ? value - high : 0.0;
}

// The Bezier points of one window (p0, p1, p2, p3).
void WindowSegment(const TModelPoint &p0, const TModelPoint &p1, const TModelPoint &p2,
                   const TModelPoint &p3, bool catmullRom, TModelPoint (&b)[4])
{
    TModelPoint a0, a1, a2, a3;
    // Both branches give a cubic a0 + a1 t + a2 t^2 + a3 t^3 for t from 0 to 1. Catmull-Rom runs
    // from p1 to p2, while the B-spline need not touch them: X values 0, 0, 6, 6 give Bezier
    // points 0, 1, 5, 6 against 1, 2, 4, 5.
    if (catmullRom) {
        a0 = p1;
        a1 = 0.5 * (p2 - p0);
        a2 = 0.5 * (2 * p0 - 5 * p1 + 4 * p2 - p3);
        a3 = 0.5 * (-1 * p0 + 3 * p1 - 3 * p2 + p3);
    } else {
        a0 = (1.0 / 6) * (p0 + 4 * p1 + p2);
        a1 = 0.5 * (p2 - p0);
        a2 = 0.5 * (p0 - 2 * p1 + p2);
        a3 = (1.0 / 6) * (-1 * p0 + 3 * p1 - 3 * p2 + p3);
    }
    b[0] = a0;
    b[1] = a0 + (1.0 / 3) * a1;
    b[2] = a0 + (2.0 / 3) * a1 + (1.0 / 3) * a2;
    b[3] = a0 + a1 + a2 + a3;
}

// The chain of segments made from consecutive windows of the points.
TModelPointDynArray ChainOfWindows(const TModelPointDynArray &p, int segments, bool wrap,
                                   bool catmullRom, double &maxDeviation)
{
    TModelPointDynArray result;
    if (segments <= 0)
        return result;
    result.resize(std::size_t(3 * segments + 1));
    const std::size_t n = p.size();
    // Without wrap the caller must keep segments at p.size() - 3 or less, since the last window
    // reads index segments + 2.
    auto at = [&](int i) { return p[wrap ? std::size_t(i) % n : std::size_t(i)]; };
    for (int k = 0; k < segments; ++k) {
        TModelPoint b[4];
        WindowSegment(at(k), at(k + 1), at(k + 2), at(k + 3), catmullRom, b);
        if (k == 0)
            result[0] = b[0];
        result[std::size_t(3 * k + 1)] = b[1];
        result[std::size_t(3 * k + 2)] = b[2];
        result[std::size_t(3 * k + 3)] = b[3];
        maxDeviation = std::max(maxDeviation, BezierSegmentDeviation(b[0], b[1], b[2], b[3]));
    }
    return result;
}

// The tangent estimate of a method from the incoming chord d1 and the outgoing chord d2.
TModelPoint Tangent(int method, const TModelPoint &d1, const TModelPoint &d2)
{
    const double l1 = Length(d1), l2 = Length(d2);
    // For chords (1, 0) and (0, 3), method 1 gives (0.5, 1.5), method 2 (0.25, 0.75), method 3
    // (0.75, 0.25) and method 4 (0.5, 0.5). Method 2 leans towards the longer chord, method 3
    // towards the shorter.
    switch (method) {
    case 1: return 0.5 * (d1 + d2);
    case 2:
    case 5: return Divided(d1 + d2, l1 + l2);
    case 3:
    case 6:
        return Divided(l1 * l2 * (Divided(d1, l1 * l1) + Divided(d2, l2 * l2)), l1 + l2);
    case 4:
    case 7: return 0.5 * (Divided(d1, l1) + Divided(d2, l2));
    default: return {0, 0};
    }
}

// The two control points of the segment from start to end with chord e.
struct Controls
{
    TModelPoint First, Second;
};

struct HermiteSegment
{
    int Method;
    bool ReflectEnds;
    double Tension;
    TModelPoint Start, End, Previous, Next; // the chords J and N around the chord E
    // At most one may be set, because a free end takes its tangent from the other end.
    bool FreeStart, FreeEnd;

    Controls Build() const
    {
        const TModelPoint e = End - Start;
        const double r = Length(e);
        // Method 1 tangents already carry the length of the chords; the others do not and need the
        // factor r.
        const double scale = Method == 1 ? 1.0 : r;
        TModelPoint ts = FreeStart ? TModelPoint{} : Tangent(Method, Previous, e);
        TModelPoint te = FreeEnd ? TModelPoint{} : Tangent(Method, e, Next);
        if (FreeStart)
            ts = FromOther(te, e, r, scale);
        if (FreeEnd)
            te = FromOther(ts, e, r, scale);
        // Methods 5 to 7 keep only the tangents' directions and set their lengths by the angles to
        // the chord. Tangents along the chord get 9r / 9r = 1, tangents at right angles to it 9r /
        // 6r = 1.5, so the control arms grow from r/3 to r/2.
        if (Method >= 5 && Method <= 7) {
            const TModelPoint us = Divided(ts, Length(ts));
            const TModelPoint ue = Divided(te, Length(te));
            const double cs = Dot(us, e), ce = Dot(ue, e);
            te = CheckedDivide(9 * r, 6 * r + cs + 2 * ce) * ue;
            ts = CheckedDivide(9 * r, 6 * r + 2 * cs + ce) * us;
        }
        // Tension comes last, so it acts on free ends too; 0 puts the control points on the
        // segment's ends.
        ts = Tension * ts;
        te = Tension * te;
        const Controls controls{Start + (scale / 3) * ts, End - (scale / 3) * te};
        for (const TModelPoint &p : {controls.First, controls.Second}) {
            CheckedResult(p.X);
            CheckedResult(p.Y);
        }
        return controls;
    }

    // A free end's tangent from the other tangent of the segment: mirrored across the chord,
    // or (3·E/I − T)/2.
    TModelPoint FromOther(const TModelPoint &t, const TModelPoint &e, double r, double scale) const
    {
        if (ReflectEnds) {
            // The reflection keeps the part along e and reverses the part across it: for e = (2,
            // 0), t = (1, 1) becomes (4, -4) / 4 = (1, -1).
            const TModelPoint mirrored{(e.X * e.X - e.Y * e.Y) * t.X + 2 * e.X * e.Y * t.Y,
                                       (e.Y * e.Y - e.X * e.X) * t.Y + 2 * e.X * e.Y * t.X};
            return Divided(mirrored, r * r);
        }
        // This makes the cubic's second derivative zero at the free end, before any rescaling or
        // tension.
        return 0.5 * (Divided(3 * e, scale) - t);
    }
};

// Measures and Heights stay empty if the input has none; otherwise they grow in step with Points,
// with valuesOf as the index of the source point whose values are copied.
void Append(TSmoothingPart &out, const TSmoothingPart &in, const TModelPoint &point,
            std::size_t valuesOf)
{
    out.Points.push_back(point);
    if (!in.Measures.empty())
        out.Measures.push_back(in.Measures[valuesOf]);
    if (!in.Heights.empty())
        out.Heights.push_back(in.Heights[valuesOf]);
}

} // namespace

// A Bezier curve stays within the hull of its points, so this bounds how far it leaves the box of
// b0 and b3 along either axis. From (0, 0) to (10, 0), a control point (3, 2) gives 2.
double BezierSegmentDeviation(const TModelPoint &b0, const TModelPoint &b1,
                              const TModelPoint &b2, const TModelPoint &b3)
{
    double deviation = 0;
    for (const TModelPoint &p : {b1, b2}) {
        deviation = std::max(deviation, Overshoot(p.X, b0.X, b3.X));
        deviation = std::max(deviation, Overshoot(p.Y, b0.Y, b3.Y));
    }
    return deviation;
}

TModelPointDynArray SplineSmoothContour(const TModelPointDynArray &points, int endMode,
                                        double &maxDeviation, bool closed, bool catmullRom)
{
    maxDeviation = 0;
    const int n = int(points.size());
    if (closed)
        return ChainOfWindows(points, n, true, catmullRom, maxDeviation);
    if (n <= 1)
        return points;
    // Repeating the ends draws the curve out to them: with first X values 0 and 6, a B-spline
    // starts at (0 + 4 * 0 + 6) / 6 = 1 after one repeat and at 0 after two. Without repeats, two
    // or three points leave no window and the result is empty.
    const int padding = endMode == 1 || endMode == 2 ? endMode : 0;
    TModelPointDynArray padded;
    padded.insert(padded.end(), std::size_t(padding), points.front());
    padded.insert(padded.end(), points.begin(), points.end());
    padded.insert(padded.end(), std::size_t(padding), points.back());
    return ChainOfWindows(padded, int(padded.size()) - 3, false, catmullRom, maxDeviation);
}

TSmoothingPart HermiteSmoothPart(const TSmoothingPart &part, int method, bool reflectEnds,
                                 bool closed, double tension, double &maxDeviation)
{
    const std::vector<TModelPoint> &p = part.Points;
    const int n = int(p.size());
    if (n == 0)
        throw Exception(QStringLiteral("Недопустимый номер точки"));
    TSmoothingPart result;
    Append(result, part, p[0], 0);
    const int segments = closed ? n : n - 1;
    for (int c = 1; c <= segments; ++c) {
        const std::size_t from = std::size_t(c - 1), to = std::size_t(c % n);
        Controls controls{p[from], p[to]};
        if (n >= 3) {
            HermiteSegment segment{method, reflectEnds, tension, p[from], p[to], {}, {},
                                   !closed && c == 1, !closed && c == segments};
            // In a closed part of 4 points, segment 1 takes its previous chord from point 3, and
            // segment 4 runs from point 3 to point 0 with its next chord towards point 1.
            if (closed || c > 1)
                segment.Previous = p[from] - p[std::size_t((c - 2 + n) % n)];
            if (closed || int(to) < n - 1)
                segment.Next = p[(to + 1) % std::size_t(n)] - p[to];
            try {
                controls = segment.Build();
            } catch (const EMathError &) {
                controls = {p[from], p[to]}; // no tangent: a straight segment
            }
        }
        Append(result, part, controls.First, from);
        Append(result, part, controls.Second, to);
        Append(result, part, p[to], to);
        maxDeviation = std::max(maxDeviation, BezierSegmentDeviation(p[from], controls.First,
                                                                     controls.Second, p[to]));
    }
    return result;
}

TSmoothingPart SmoothPart(const TSmoothingPart &part, int method, bool reflectEnds, bool closed,
                          int endMode, double tension, double &maxDeviation)
{
    if (method != 8 && method != 9)
        return HermiteSmoothPart(part, method, reflectEnds, closed, tension, maxDeviation);
    // SplineSmoothContour resets its deviation to 0, so a local variable protects what
    // maxDeviation already holds; HermiteSmoothPart only raises it.
    double deviation = 0;
    TSmoothingPart result;
    result.Points = SplineSmoothContour(part.Points, endMode, deviation, closed, method == 9);
    maxDeviation = std::max(maxDeviation, deviation);
    // Spline points do not match the source points one to one, so the values are zeros that only
    // keep the arrays equal in length.
    if (!part.Measures.empty())
        result.Measures.assign(result.Points.size(), 0.0);
    if (!part.Heights.empty())
        result.Heights.assign(result.Points.size(), 0.0);
    return result;
}
