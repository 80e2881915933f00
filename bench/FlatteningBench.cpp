// Throughput of curve flattening: points produced per second for a closed spline of many
// Bezier segments, at a fine tolerance and at the point cap.
#include "library/core/geometry/CurveFlattening.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A wavy ring of the given number of Bezier segments around a circle of radius 1000.
void WavyRing(int segments, std::vector<TCubicPolynomial> &x, std::vector<TCubicPolynomial> &y)
{
    x.clear();
    y.clear();
    auto at = [](double angle, double radius) {
        return TModelPoint{radius * std::cos(angle), radius * std::sin(angle)};
    };
    const double step = 2 * std::numbers::pi / segments;
    for (int i = 0; i < segments; ++i) {
        const double a = i * step;
        TCubicPolynomial px, py;
        BezierPolynomials(FourPoints(at(a, 1000), at(a + step / 3, 1100), at(a + 2 * step / 3, 900),
                                     at(a + step, 1000)),
                          px, py);
        x.push_back(px);
        y.push_back(py);
    }
}

void FlattenRing(benchmark::State &state, double tolerance, int maxPoints)
{
    std::vector<TCubicPolynomial> x, y;
    WavyRing(int(state.range(0)), x, y);
    TModelPointDynArray points;
    std::size_t produced = 0;
    for (auto _ : state) {
        FlattenPolynomialsToArray(x, y, maxPoints, tolerance, points);
        produced += points.size();
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points"] = double(points.size());
    state.counters["points/s"] = benchmark::Counter(double(produced), benchmark::Counter::kIsRate);
}

void BM_FlattenFine(benchmark::State &state)
{
    FlattenRing(state, 0.01, 0);
}

void BM_FlattenToTheCap(benchmark::State &state)
{
    FlattenRing(state, 1e-9, 0);
}

} // namespace

BENCHMARK(BM_FlattenFine)->Arg(16)->Arg(256)->Arg(4096)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlattenToTheCap)->Arg(16)->Unit(benchmark::kMillisecond);
