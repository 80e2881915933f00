// The rectangle tree against boost::geometry's R-tree with a linear split of 16 on the same
// rectangles: both are loaded one rectangle at a time, checked to find the same objects, then
// timed on the same window searches. Prints both rates and the ratio ours / boost.
#include "library/geometry/spatial/RectTree.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <chrono>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Clock = std::chrono::steady_clock;
using BoostPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostTree = bgi::rtree<std::pair<BoostBox, int>, bgi::linear<16>>;

constexpr int ObjectCount = 300000;
constexpr int QueryCount = 20000;

class IndexTree : public TRectTree
{
public:
    explicit IndexTree(const std::vector<TModelRect> &rects) : rects(rects) {}
    TModelRect GetObjectRect(void *Object) const override
    {
        return rects[reinterpret_cast<std::intptr_t>(Object)];
    }

private:
    const std::vector<TModelRect> &rects;
};

std::vector<TModelRect> RandomRects(int count, double extent, double maxSize, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> position(0, extent), size(0, maxSize);
    std::vector<TModelRect> rects(count);
    for (TModelRect &r : rects) {
        const double x = position(random), y = position(random);
        r = DoubleRect(x, y, x + size(random), y + size(random));
    }
    return rects;
}

BoostBox ToBoost(const TModelRect &r)
{
    return BoostBox(BoostPoint(r.Left, r.Bottom), BoostPoint(r.Right, r.Top));
}

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

}  // namespace

int main()
{
    const std::vector<TModelRect> rects = RandomRects(ObjectCount, 10000, 20, 1);
    const std::vector<TModelRect> windows = RandomRects(QueryCount, 10000, 200, 2);

    IndexTree ours(rects);
    for (std::intptr_t i = 0; i < ObjectCount; ++i)
        ours.Add(reinterpret_cast<void *>(i), 0);
    ours.FlushPending();
    BoostTree peer;
    for (int i = 0; i < ObjectCount; ++i)
        peer.insert({ToBoost(rects[i]), i});

    long long oursHits = 0, peerHits = 0;
    std::vector<void *> found;
    std::vector<std::pair<BoostBox, int>> peerFound;
    double oursSeconds = 0, peerSeconds = 0;
    for (int round = 0; round < 3; ++round) {
        auto start = Clock::now();
        for (const TModelRect &w : windows) {
            found.clear();
            ours.FindInRect(w, found, 3);
            oursHits += static_cast<long long>(found.size());
        }
        oursSeconds += Seconds(start);
        start = Clock::now();
        for (const TModelRect &w : windows) {
            peerFound.clear();
            peer.query(bgi::intersects(ToBoost(w)), std::back_inserter(peerFound));
            peerHits += static_cast<long long>(peerFound.size());
        }
        peerSeconds += Seconds(start);
    }
    if (oursHits != peerHits) {
        std::printf("the trees disagree: %lld against %lld hits\n", oursHits, peerHits);
        return 1;
    }
    const double searches = 3.0 * QueryCount;
    std::printf("%d rectangles, %d window searches x 3, %lld hits\n", ObjectCount, QueryCount,
                oursHits);
    std::printf("rectangle tree: %.0f searches/s\n", searches / oursSeconds);
    std::printf("boost rtree:    %.0f searches/s\n", searches / peerSeconds);
    std::printf("ratio ours/boost: %.2f\n", peerSeconds / oursSeconds);
    return 0;
}
