#include "library/geometry/smoothing/SplineSmoothing.h"

#include "platform/base/Exception.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

TModelPoint operator+(const TModelPoint &a, const TModelPoint &b) { return {a.X + b.X, a.Y + b.Y}; }
TModelPoint operator-(const TModelPoint &a, const TModelPoint &b) { return {a.X - b.X, a.Y - b.Y}; }
TModelPoint operator*(const TModelPoint &a, double k) { return {a.X * k, a.Y * k}; }
TModelPoint operator/(const TModelPoint &a, double k) { return {a.X / k, a.Y / k}; }

double Dot(const TModelPoint &a, const TModelPoint &b) { return a.X * b.X + a.Y * b.Y; }
double Length(const TModelPoint &a) { return std::sqrt(Dot(a, a)); }

bool IsFinite(const TModelPoint &p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// How far a value lies outside lo..hi (in either order).
double Beyond(double value, double a, double b)
{
    const double lo = std::min(a, b), hi = std::max(a, b);
    return value < lo ? lo - value : value > hi ? value - hi : 0;
}

double SegmentDeviation(const TModelPoint &b0, const TModelPoint &b1, const TModelPoint &b2,
                        const TModelPoint &b3)
{
    return std::max({Beyond(b1.X, b0.X, b3.X), Beyond(b1.Y, b0.Y, b3.Y),
                     Beyond(b2.X, b0.X, b3.X), Beyond(b2.Y, b0.Y, b3.Y)});
}

// The Bézier points of one window of four chain points.
std::array<TModelPoint, 4> WindowSegment(const TModelPoint &p0, const TModelPoint &p1,
                                         const TModelPoint &p2, const TModelPoint &p3,
                                         bool catmullRom)
{
    TModelPoint a0, a1, a2, a3;
    if (catmullRom) {
        a0 = p1;
        a1 = (p2 - p0) / 2;
        a2 = (p0 * 2 - p1 * 5 + p2 * 4 - p3) / 2;
        a3 = (p1 * 3 - p0 - p2 * 3 + p3) / 2;
    } else {
        a0 = (p0 + p1 * 4 + p2) / 6;
        a1 = (p2 - p0) / 2;
        a2 = (p0 - p1 * 2 + p2) / 2;
        a3 = (p1 * 3 - p0 - p2 * 3 + p3) / 6;
    }
    return {a0, a0 + a1 / 3, a0 + a1 * (2.0 / 3) + a2 / 3, a0 + a1 + a2 + a3};
}

TModelPointDynArray SmoothWindows(const std::vector<TModelPoint> &sequence, int segments,
                                  bool catmullRom, double &maxDeviation)
{
    TModelPointDynArray result;
    if (segments <= 0)
        return result;
    result.resize(3 * segments + 1);
    const int n = static_cast<int>(sequence.size());
    for (int k = 0; k < segments; ++k) {
        const auto b = WindowSegment(sequence[k % n], sequence[(k + 1) % n],
                                     sequence[(k + 2) % n], sequence[(k + 3) % n], catmullRom);
        if (k == 0)
            result[0] = b[0];
        result[3 * k + 1] = b[1];
        result[3 * k + 2] = b[2];
        result[3 * k + 3] = b[3];
        maxDeviation = std::max(maxDeviation, SegmentDeviation(b[0], b[1], b[2], b[3]));
    }
    return result;
}

// The tangent at a point between the incoming chord d1 and the outgoing chord d2.
TModelPoint EstimateTangent(int method, const TModelPoint &d1, double l1, const TModelPoint &d2,
                            double l2)
{
    switch (method) {
    case 1:
        return (d1 + d2) / 2;
    case 2:
    case 5:
        return (d1 + d2) / (l1 + l2);
    case 3:
    case 6:
        return (d1 / (l1 * l1) + d2 / (l2 * l2)) * (l1 * l2 / (l1 + l2));
    case 4:
    case 7:
        return (d1 / l1 + d2 / l2) / 2;
    default:
        return {0, 0};
    }
}

// The tangent at a free end from the segment's other tangent t and its chord e of length r.
TModelPoint FreeEndTangent(const TModelPoint &t, const TModelPoint &e, double r, double scale,
                           bool reflect)
{
    if (reflect)
        return TModelPoint{(e.X * e.X - e.Y * e.Y) * t.X + 2 * e.X * e.Y * t.Y,
                           (e.Y * e.Y - e.X * e.X) * t.Y + 2 * e.X * e.Y * t.X}
               / (r * r);
    return (e * 3 / scale - t) / 2;
}

struct HermiteSegment
{
    TModelPoint Control1, Control2;
};

// Control points of segment C of a part of n points; false when the arithmetic fails.
bool HermiteControls(const TModelPointDynArray &p, int c, int method, bool reflectEnds,
                     bool closed, double tension, HermiteSegment &segment)
{
    const int n = static_cast<int>(p.size());
    const int last = closed ? n : n - 1;
    const int q = c % n;
    const TModelPoint e = p[q] - p[c - 1];
    const double r = Length(e);
    TModelPoint j{0, 0}, next{0, 0};
    if (c >= 2)
        j = p[c - 1] - p[c - 2];
    else if (closed)
        j = p[0] - p[n - 1];
    if (closed)
        next = p[(q + 1) % n] - p[q];
    else if (q + 1 < n)
        next = p[q + 1] - p[q];
    const double l1 = Length(j), l2 = Length(next);
    const double scale = method == 1 ? 1 : r;
    const bool freeStart = !closed && c == 1;
    const bool freeEnd = !closed && c == last;

    TModelPoint ts = freeStart ? TModelPoint{} : EstimateTangent(method, j, l1, e, r);
    TModelPoint te = freeEnd ? TModelPoint{} : EstimateTangent(method, e, r, next, l2);
    if (freeStart)
        ts = FreeEndTangent(te, e, r, scale, reflectEnds);
    if (freeEnd)
        te = FreeEndTangent(ts, e, r, scale, reflectEnds);
    if (method >= 5 && method <= 7) {
        const double tsLength = Length(ts), teLength = Length(te);
        const TModelPoint unitS = ts / tsLength, unitE = te / teLength;
        const double cs = Dot(unitS, e), ce = Dot(unitE, e);
        te = unitE * (9 * r / (6 * r + cs + 2 * ce));
        ts = unitS * (9 * r / (6 * r + 2 * cs + ce));
    }
    ts = ts * tension;
    te = te * tension;
    segment.Control1 = p[c - 1] + ts * scale / 3;
    segment.Control2 = p[q] - te * scale / 3;
    return IsFinite(segment.Control1) && IsFinite(segment.Control2);
}

double ValueAt(const TDoubleDynArray &values, int index)
{
    return index < static_cast<int>(values.size()) ? values[index] : 0;
}

TSmoothPart HermiteSmoothPart(const TSmoothPart &part, int method, bool reflectEnds, bool closed,
                              double &maxDeviation, double tension)
{
    const TModelPointDynArray &p = part.Points;
    const int n = static_cast<int>(p.size());
    if (n == 0)
        throw Exception(QStringLiteral("Недопустимый номер точки"));
    TSmoothPart result;
    auto append = [&](const TModelPoint &point, int source) {
        result.Points.push_back(point);
        result.Z.push_back(ValueAt(part.Z, source));
        result.M.push_back(ValueAt(part.M, source));
    };
    append(p[0], 0);
    const int segments = closed ? n : n - 1;
    for (int c = 1; c <= segments; ++c) {
        const int q = c % n;
        HermiteSegment segment{p[c - 1], p[q]};
        if (n >= 3 && !HermiteControls(p, c, method, reflectEnds, closed, tension, segment))
            segment = {p[c - 1], p[q]};
        append(segment.Control1, c - 1);
        append(segment.Control2, q);
        append(p[q], q);
        maxDeviation = std::max(maxDeviation,
                                SegmentDeviation(p[c - 1], segment.Control1, segment.Control2, p[q]));
    }
    return result;
}

}  // namespace

TModelPointDynArray SplineSmoothContour(std::span<const TModelPoint> Points, int EndMode,
                                        double &MaxDeviation, bool Closed, bool CatmullRom)
{
    MaxDeviation = 0;
    const int n = static_cast<int>(Points.size());
    if (n == 0)
        return {};
    std::vector<TModelPoint> sequence(Points.begin(), Points.end());
    if (Closed)
        return SmoothWindows(sequence, n, CatmullRom, MaxDeviation);
    if (n == 1)
        return {Points[0]};
    const int padding = EndMode == 1 || EndMode == 2 ? EndMode : 0;
    sequence.insert(sequence.begin(), padding, Points.front());
    sequence.insert(sequence.end(), padding, Points.back());
    return SmoothWindows(sequence, static_cast<int>(sequence.size()) - 3, CatmullRom,
                         MaxDeviation);
}

std::vector<TSmoothPart> HermiteSmoothParts(const std::vector<TSmoothPart> &Parts, int Method,
                                            bool ReflectEnds, bool Closed,
                                            double *MaxDeviation, double Tension)
{
    double deviation = 0;
    std::vector<TSmoothPart> result;
    for (const TSmoothPart &part : Parts)
        result.push_back(HermiteSmoothPart(part, Method, ReflectEnds, Closed, deviation, Tension));
    if (MaxDeviation)
        *MaxDeviation = deviation;
    return result;
}
