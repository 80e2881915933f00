// The map projections against PROJ: for each class with a PROJ counterpart, 2,000,000 points
// of the class's domain are projected forward by both, and the projected points back. Prints
// points per second of ours and of proj_trans_generic on the same points in the same run, and
// their ratio (target: at least 1.0 both ways).
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/ProjectionUnit.h"
#include "library/geometry/projections/WorldProjection.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <proj.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int PointCount = 2000000;

struct BenchCase
{
    const char *label;
    const char *className;
    std::function<void(TWorldProjection &)> setup;
    // The PROJ operation with the same parameters.
    const char *proj;
    TModelRect domain;
    bool projInverse = true;
};

constexpr double A = 6378245, B = 6356863.0188;

void Krassovsky(TWorldProjection &p)
{
    p.EllipsoidA = A;
    p.EllipsoidB = B;
    p.CentralMeridian = 33;
}

void Sphere(TWorldProjection &p)
{
    p.CentralMeridian = 33;
}

const TModelRect World{-180, 89, 180, -89};

const BenchCase Cases[] = {
    {"Cassini",
     "TCassiniCylinderProjection",
     Sphere,
     "+proj=cass +R=6370997 +lon_0=33",
     {-12, 80, 78, -80}},
    {"Gauss-Lambert",
     "TTransverseCylinderProjection",
     Sphere,
     "+proj=tmerc +R=6370997 +lon_0=33",
     {-12, 80, 78, -80}},
    {"Gauss-Krüger",
     "TGaussKrugerProjection",
     Krassovsky,
     "+proj=tmerc +a=6378245 +b=6356863.0188 +lon_0=33",
     {27, 80, 39, -80}},
    {"wide zone",
     "TWideGaussKrugerProjection",
     Krassovsky,
     "+proj=tmerc +a=6378245 +b=6356863.0188 +lon_0=33",
     {3, 80, 63, -80}},
    {"UTM",
     "TUTMProjection",
     Krassovsky,
     "+proj=tmerc +k_0=0.9996 +a=6378245 +b=6356863.0188 +lon_0=33",
     {27, 80, 39, -80}},
    {"Mercator",
     "TConformalCylinderProjection",
     [](TWorldProjection &p) {
         Krassovsky(p);
         p.StandardParallel = 0;
     },
     "+proj=merc +a=6378245 +b=6356863.0188",
     {-180, 85, 180, -85}},
    {"equal-area cylinder", "TAuthalicCylinderProjection",
     [](TWorldProjection &p) { p.StandardParallel = 0; }, "+proj=cea +R=6370997", World},
    {"isocylindrical", "TIsoCylinderProjection", Sphere, "+proj=cea +R=6370997", World},
    {"equidistant (A = B)", "TEquidistantCylinderProjection", Sphere, "+proj=eqc +R=6370997",
     World},
    {"square", "TSquareEquidistantCylinderProjection", Sphere, "+proj=eqc +R=6370997", World},
    {"Wetch", "TWetchCylinderProjection", Sphere, "+proj=cc +R=6370997", {-180, 87, 180, -87}},
    {"Gall", "THollCylinderProjection", Sphere, "+proj=gall +R=6370997", World},
    {"Sanson", "TPointSinusoidalIsometricPseudocylinderProjection", Sphere, "+proj=sinu +R=6370997",
     World},
    {"pole-line sinusoidal", "TLineSinusoidalIsometricPseudocylinderProjection", Sphere,
     "+proj=eck6 +R=6370997", World},
    {"Kavraisky sinusoidal", "TKavraiSinusoidalIsometricPseudocylinderProjection", Sphere,
     "+proj=wag1 +R=6370997", World},
    {"Mollweide", "TPointEllipticIsometricPseudocylinderProjection", Sphere,
     "+proj=moll +R=6370997", World},
    {"Eckert IV", "TEkkertEllipticIsometricPseudocylinderProjection", Sphere,
     "+proj=eck4 +R=6370997", World},
    {"combined K (0, 1)", "TComboIsometricPseudocylinderProjection",
     [](TWorldProjection &p) {
         p.K1 = 0;
         p.K2 = 1;
     },
     "+proj=sinu +R=6370997", World},
    {"combined K (0, 0)", "TComboIsometricPseudocylinderProjection",
     [](TWorldProjection &p) {
         p.K1 = 0;
         p.K2 = 0;
     },
     "+proj=cea +R=6370997", World},
    {"Kavraisky elliptical", "TKavraiEllipticPseudocylinderProjection",
     [](TWorldProjection &p) { p.StandardParallel = 0; }, "+proj=kav7 +R=6370997", World},
    {"TsNIIGAiK", "TGinzburgPseudocylinderProjection", Sphere, "+proj=gins8 +R=6370997", World,
     false},
};

std::vector<TModelPoint> RandomPoints(const TModelRect &domain)
{
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> lon(domain.Left, domain.Right);
    std::uniform_real_distribution<double> lat(domain.Bottom, domain.Top);
    std::vector<TModelPoint> points(PointCount);
    for (TModelPoint &point : points)
        point = {lon(random), lat(random)};
    return points;
}

// Seconds of one proj_trans_generic over the arrays, in place.
double ProjSeconds(PJ *operation, PJ_DIRECTION direction, std::vector<double> &x,
                   std::vector<double> &y)
{
    QElapsedTimer timer;
    timer.start();
    proj_trans_generic(operation, direction, x.data(), sizeof(double), x.size(), y.data(),
                       sizeof(double), y.size(), nullptr, 0, 0, nullptr, 0, 0);
    return timer.nsecsElapsed() / 1e9;
}

void BM_ProjectionAgainstProj(benchmark::State &state, const BenchCase &row, bool forward)
{
    const std::unique_ptr<TProjection> created =
        FindProjectionClass(QString::fromLatin1(row.className))->Create();
    auto &projection = dynamic_cast<TWorldProjection &>(*created);
    row.setup(projection);
    PJ_CONTEXT *context = proj_context_create();
    PJ *operation = proj_create(context, row.proj);

    const std::vector<TModelPoint> source = RandomPoints(row.domain);
    std::vector<TModelPoint> projected(source.size());
    projection.Project(int(source.size()), source.data(), projected.data());
    std::vector<TModelPoint> ours(source.size());
    double oursSeconds = 0, projSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (forward)
            projection.Project(int(source.size()), source.data(), ours.data());
        else
            projection.Unproject(int(projected.size()), projected.data(), ours.data());
        oursSeconds += timer.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(ours.data());

        std::vector<double> x(source.size()), y(source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            x[i] = forward ? source[i].X * DegreesToRadians : projected[i].X;
            y[i] = forward ? source[i].Y * DegreesToRadians : projected[i].Y;
        }
        projSeconds += ProjSeconds(operation, forward ? PJ_FWD : PJ_INV, x, y);
        benchmark::DoNotOptimize(x.data());
    }
    const double points = double(PointCount) * double(state.iterations());
    state.counters["ours_pts/s"] = points / oursSeconds;
    state.counters["proj_pts/s"] = points / projSeconds;
    state.counters["ratio"] = projSeconds / oursSeconds;
    proj_destroy(operation);
    proj_context_destroy(context);
}

} // namespace

int main(int argc, char **argv)
{
    InitializeProjectionUnit();
    for (const BenchCase &row : Cases) {
        benchmark::RegisterBenchmark((std::string("forward/") + row.label).c_str(),
                                     BM_ProjectionAgainstProj, row, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        if (row.projInverse)
            benchmark::RegisterBenchmark((std::string("inverse/") + row.label).c_str(),
                                         BM_ProjectionAgainstProj, row, false)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(2);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FinalizeProjectionUnit();
    return 0;
}
