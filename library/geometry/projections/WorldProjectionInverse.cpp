// The numeric inverse shared by the map projections. A rough secant iteration along the
// central meridian and the equator gives the first estimate; two-dimensional Newton steps
// with a difference Jacobian and step halving then solve Project(lon, lat) = (X, Y).
#include "library/geometry/projections/WorldProjection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxEstimateIterations = 101;
constexpr double EstimateTolerance = 1e-8;
constexpr int MaxNewtonSteps = 60;
constexpr int MaxHalvings = 40;
constexpr double NewtonTolerance = 1e-10; // degrees
constexpr double DifferenceStep = 1e-7;   // degrees
// A residual below this (metres) counts as solved; otherwise other starts are tried.
constexpr double SolvedResidual = 1e-6;

TModelPoint Clamped(TModelPoint p)
{
    return {std::clamp(p.X, -180.0, 180.0), std::clamp(p.Y, -90.0, 90.0)};
}

class InverseSolver
{
public:
    InverseSolver(const TWorldProjection &projection, const TModelPoint &target)
        : projection(projection), target(target)
    {
    }

    TModelPoint Solve() const
    {
        const TModelPoint estimate = FirstEstimate();
        Candidate best = Refine(estimate);
        if (best.residual < SolvedResidual)
            return best.point;
        for (const TModelPoint start : {TModelPoint{projection.CentralMeridian, estimate.Y},
                                        TModelPoint{projection.CentralMeridian, 0}}) {
            const Candidate other = Refine(Clamped(start));
            if (other.residual < best.residual)
                best = other;
            if (best.residual < SolvedResidual)
                break;
        }
        return best.point;
    }

private:
    struct Candidate
    {
        TModelPoint point;
        double residual;
    };

    const TWorldProjection &projection;
    const TModelPoint target;

    // Projects the points in place; false when Project raised or gave no number.
    bool ProjectAll(int count, TModelPoint *points) const
    {
        try {
            projection.Project(count, points, points);
        } catch (const Exception &) {
            return false;
        }
        for (int i = 0; i < count; ++i)
            if (!std::isfinite(points[i].X) || !std::isfinite(points[i].Y))
                return false;
        return true;
    }

    // The secant iteration: longitude from the offset to the central meridian's image,
    // latitude from the offset to the equator's image.
    TModelPoint FirstEstimate() const
    {
        const double centre = projection.CentralMeridian;
        TModelPoint origin{centre, 0};
        if (!ProjectAll(1, &origin))
            return Clamped({centre, 0});
        double lon = origin.X < target.X ? 0.1 : -0.1;
        double lat = origin.Y < target.Y ? 0.1 : -0.1;
        for (int iteration = 1; iteration <= MaxEstimateIterations; ++iteration) {
            TModelPoint probes[3] = {{lon, lat}, {centre, lat}, {lon, 0}};
            if (!ProjectAll(3, probes))
                break;
            const double newLon = Secant(target.X, probes[1].X, probes[0].X, lon);
            const double newLat = Secant(target.Y, probes[2].Y, probes[0].Y, lat);
            if (newLon == lon && newLat == lat)
                break;
            const TModelPoint next = Clamped({newLon, newLat});
            const double d = (next.X - lon) * (next.X - lon) + (next.Y - lat) * (next.Y - lat);
            lon = next.X;
            lat = next.Y;
            if (d < EstimateTolerance)
                break;
        }
        return {lon, lat};
    }

    // (wanted - base) x value / (image - base); value itself when that is no number.
    static double Secant(double wanted, double base, double image, double value)
    {
        if (image == base)
            return value;
        const double next = (wanted - base) * value / (image - base);
        return std::isfinite(next) ? next : value;
    }

    // The distance in metres from the image of p to the target; infinite when p has none.
    double Residual(TModelPoint p, TModelPoint &image) const
    {
        image = p;
        if (!ProjectAll(1, &image))
            return INFINITY;
        return std::hypot(image.X - target.X, image.Y - target.Y);
    }

    Candidate Refine(TModelPoint point) const
    {
        TModelPoint image;
        double residual = Residual(point, image);
        for (int step = 0; step < MaxNewtonSteps && std::isfinite(residual); ++step) {
            TModelPoint delta;
            if (!NewtonStep(point, image, delta))
                break;
            bool accepted = false;
            for (int halving = 0; halving < MaxHalvings && !accepted; ++halving) {
                const TModelPoint trial = Clamped({point.X + delta.X, point.Y + delta.Y});
                TModelPoint trialImage;
                const double trialResidual = Residual(trial, trialImage);
                if (trialResidual < residual) {
                    const double moved = std::hypot(trial.X - point.X, trial.Y - point.Y);
                    point = trial;
                    image = trialImage;
                    residual = trialResidual;
                    accepted = true;
                    if (moved < NewtonTolerance)
                        return {point, residual};
                }
                delta = {delta.X / 2, delta.Y / 2};
            }
            if (!accepted)
                break;
        }
        return {point, residual};
    }

    // The Newton correction at point (whose image is given) from a forward-difference
    // Jacobian; false when the Jacobian is singular or cannot be formed.
    bool NewtonStep(const TModelPoint &point, const TModelPoint &image, TModelPoint &delta) const
    {
        const double hLon = point.X + DifferenceStep <= 180 ? DifferenceStep : -DifferenceStep;
        const double hLat = point.Y + DifferenceStep <= 90 ? DifferenceStep : -DifferenceStep;
        TModelPoint probes[2] = {{point.X + hLon, point.Y}, {point.X, point.Y + hLat}};
        if (!ProjectAll(2, probes))
            return false;
        const double a = (probes[0].X - image.X) / hLon, b = (probes[1].X - image.X) / hLat;
        const double c = (probes[0].Y - image.Y) / hLon, d = (probes[1].Y - image.Y) / hLat;
        const double det = a * d - b * c;
        if (det == 0 || !std::isfinite(det))
            return false;
        const double rx = target.X - image.X, ry = target.Y - image.Y;
        delta = {(d * rx - b * ry) / det, (a * ry - c * rx) / det};
        return std::isfinite(delta.X) && std::isfinite(delta.Y);
    }
};

} // namespace

TModelPoint TWorldProjection::UnprojectNumerically(const TModelPoint &point) const
{
    return InverseSolver(*this, point).Solve();
}

bool TWorldProjection::UnprojectClosedForm(int, const TModelPoint *, TModelPoint *) const
{
    return false;
}

void TWorldProjection::Unproject(int count, const TModelPoint *src, TModelPoint *dst) const
{
    try {
        if (UnprojectClosedForm(count, src, dst))
            return;
    } catch (const Exception &) {
    }
    for (int i = 0; i < count; ++i)
        dst[i] = UnprojectNumerically(src[i]);
}
