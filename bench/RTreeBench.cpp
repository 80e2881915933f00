// The rectangle tree against boost::geometry::index::rtree with a linear split of 16: window
// searches over a few hundred thousand rectangles. Each iteration times the same windows on
// both trees, the two taking turns at going first; the reported time is ours, and the counter
// "tree/boost" is the ratio of each side's fastest pass. Both trees are loaded one rectangle at
// a time.
#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/spatial/RectTree.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <random>
#include <vector>

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoostPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostTree = bgi::rtree<std::pair<BoostBox, const void *>, bgi::linear<16>>;
using Clock = std::chrono::steady_clock;

struct Box
{
    TModelRect Rect;
};

// The tree holds its objects as untyped pointers and learns their rectangles through this
// override, so each pointer given to Add must point to a Box: the cast checks nothing.
class BoxTree : public TRectTree
{
public:
    TModelRect GetObjectRect(void *object) override { return static_cast<Box *>(object)->Rect; }
};

// Small rectangles scattered over a square of 100000 units.
std::deque<Box> RandomBoxes(std::size_t count)
{
    // The fixed seed repeats the same rectangles on each run, so that two runs can be compared.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0, 100000);
    std::uniform_real_distribution<double> size(0, 100);
    std::deque<Box> boxes;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = coordinate(random), y = coordinate(random);
        // The order is left, top, right, bottom, with the top as the larger y. Drawing x = 10, y =
        // 20 and then sizes 5 and 8 gives left 10, top 25, right 18, bottom 20.
        boxes.push_back({{x, y + size(random), x + size(random), y}});
    }
    return boxes;
}

// Taking side off the range keeps each window inside the square: with a side of 1000 the lower
// left corners lie between 0 and 99000.
std::vector<TModelRect> RandomWindows(std::size_t count, double side)
{
    std::mt19937 random(12);
    std::uniform_real_distribution<double> coordinate(0, 100000 - side);
    std::vector<TModelRect> windows;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = coordinate(random), y = coordinate(random);
        windows.push_back({x, y + side, x + side, y});
    }
    return windows;
}

// Boost wants the minimum corner first and the maximum second, here left-bottom and right-top.
BoostBox ToBoost(const TModelRect &r)
{
    return BoostBox(BoostPoint(r.Left, r.Bottom), BoostPoint(r.Right, r.Top));
}

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_WindowSearch(benchmark::State &state)
{
    // Both trees are filled with the addresses of these elements, so the deque is declared before
    // them and is destroyed after them.
    const std::deque<Box> boxes = RandomBoxes(std::size_t(state.range(0)));
    BoxTree tree;
    BoostTree peer;
    for (const Box &box : boxes) {
        tree.Add(const_cast<Box *>(&box), 0);
        peer.insert({ToBoost(box.Rect), &box});
    }
    // Called before any clock starts, so that its work is not charged to the first timed pass.
    tree.FlushPending();
    const std::vector<TModelRect> windows = RandomWindows(2000, 1000);

    double treeBest = 1e300, boostBest = 1e300;
    std::size_t treeHits = 0, boostHits = 0;
    std::vector<std::pair<BoostBox, const void *>> found;
    auto searchTree = [&] {
        const auto start = Clock::now();
        for (const TModelRect &window : windows)
            tree.Search(window, [&treeHits](void *, void *) { ++treeHits; }, nullptr, rtmTouch);
        return Seconds(start, Clock::now());
    };
    auto searchBoost = [&] {
        const auto start = Clock::now();
        for (const TModelRect &window : windows) {
            // Clearing keeps the capacity, so later queries seldom pay for an allocation.
            found.clear();
            peer.query(bgi::intersects(ToBoost(window)), std::back_inserter(found));
            boostHits += found.size();
        }
        return Seconds(start, Clock::now());
    };
    bool treeFirst = true;
    for (auto _ : state) {
        double treeTime, boostTime;
        if (treeFirst) {
            treeTime = searchTree();
            boostTime = searchBoost();
        } else {
            boostTime = searchBoost();
            treeTime = searchTree();
        }
        treeFirst = !treeFirst;
        // UseManualTime on the registration below makes the library report this value instead of
        // its own clock, which would include the Boost pass.
        state.SetIterationTime(treeTime);
        treeBest = std::min(treeBest, treeTime);
        boostBest = std::min(boostBest, boostTime);
    }
    // Both sides ran the same windows equally often, so the totals over all iterations have to
    // agree.
    if (treeHits != boostHits)
        state.SkipWithError("the trees found different rectangles");
    // A value below 1 means that the rectangle tree's fastest pass beat Boost's.
    state.counters["tree/boost"] = treeBest / boostBest;
    state.SetItemsProcessed(state.iterations() * std::int64_t(windows.size()));
}

} // namespace

BENCHMARK(BM_WindowSearch)->Arg(300000)->UseManualTime()->Unit(benchmark::kMillisecond);
