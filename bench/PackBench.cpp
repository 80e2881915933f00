// Packs against std::multimap: insertion, exact search and removal of N random keys.
// Each iteration times the same work on both containers, the two taking turns at going first;
// the reported time is the pack's, and the counter "pack/multimap" is the ratio of each side's
// fastest pass.
#include "library/core/containers/TypedPacks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Multimap = std::multimap<std::int32_t, void *>;

// A fixed seed gives the same keys in each run. The generator's unsigned 32-bit values are cast to
// signed, so about half the keys are negative: 4294967295 becomes -1. Keys may repeat; among 2^20
// of them some 128 equal pairs are to be expected.
std::vector<std::int32_t> RandomKeys(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::int32_t> keys(count);
    for (std::int32_t &key : keys)
        key = static_cast<std::int32_t>(random());
    return keys;
}

// Makes a distinct payload from the key without allocating. The pointer is only a value and must
// not be dereferenced.
void *DataOf(std::int32_t key)
{
    return reinterpret_cast<void *>(static_cast<std::intptr_t>(key));
}

std::unique_ptr<TIntegerPack> FilledPack(const std::vector<std::int32_t> &keys)
{
    auto pack = std::make_unique<TIntegerPack>(false);
    for (std::int32_t key : keys)
        pack->AddWithData(key, DataOf(key), true);
    return pack;
}

Multimap FilledMultimap(const std::vector<std::int32_t> &keys)
{
    Multimap map;
    for (std::int32_t key : keys)
        map.emplace(key, DataOf(key));
    return map;
}

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Runs packWork and mapWork once per iteration on what prepare() builds outside the
// timing (the two containers, or nothing), alternating which goes first.
template <typename Prepare, typename PackWork, typename MapWork>
void Compare(benchmark::State &state, Prepare prepare, PackWork packWork, MapWork mapWork)
{
    // Larger than any real pass, so the first measured time replaces it.
    double packBest = 1e300;
    double mapBest = 1e300;
    bool packFirst = true;
    for (auto _ : state) {
        // Both containers live until the end of the loop body, so building and destroying them
        // falls outside the two timed spans.
        auto [pack, map] = prepare();
        double packTime = 0;
        double mapTime = 0;
        auto timePack = [&] {
            const auto start = Clock::now();
            packWork(pack);
            packTime = Seconds(start, Clock::now());
        };
        auto timeMap = [&] {
            const auto start = Clock::now();
            mapWork(map);
            mapTime = Seconds(start, Clock::now());
        };
        if (packFirst) {
            timePack();
            timeMap();
        } else {
            timeMap();
            timePack();
        }
        packFirst = !packFirst;
        // The benchmarks are registered with UseManualTime, so this value, and not the loop's own
        // duration, is what the library reports.
        state.SetIterationTime(packTime);
        packBest = std::min(packBest, packTime);
        mapBest = std::min(mapBest, mapTime);
    }
    // Below 1 the pack is faster: best passes of 2 ms and 4 ms give 0.5.
    state.counters["pack/multimap"] = packBest / mapBest;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Insert(benchmark::State &state)
{
    const auto keys = RandomKeys(static_cast<std::size_t>(state.range(0)), 1);
    Compare(
        state, [] { return std::make_pair(std::make_unique<TIntegerPack>(false), Multimap()); },
        [&](std::unique_ptr<TIntegerPack> &pack) {
            for (std::int32_t key : keys)
                pack->AddWithData(key, DataOf(key), true);
        },
        [&](Multimap &map) {
            for (std::int32_t key : keys)
                map.emplace(key, DataOf(key));
        });
}

void BM_Find(benchmark::State &state)
{
    const auto keys = RandomKeys(static_cast<std::size_t>(state.range(0)), 2);
    auto probes = keys;
    // Without the shuffle the keys would be looked up in the order they were inserted.
    std::shuffle(probes.begin(), probes.end(), std::mt19937(3));
    const auto pack = FilledPack(keys);
    const auto map = FilledMultimap(keys);
    // The searches share the two containers filled above, so prepare has only placeholders to
    // return.
    Compare(
        state, [] { return std::make_pair(0, 0); },
        [&](int) {
            // DoNotOptimize keeps the compiler from dropping a search whose result is not used.
            for (std::int32_t key : probes)
                benchmark::DoNotOptimize(pack->Find(key, false));
        },
        [&](int) {
            for (std::int32_t key : probes)
                benchmark::DoNotOptimize(map.find(key));
        });
}

void BM_Remove(benchmark::State &state)
{
    const auto keys = RandomKeys(static_cast<std::size_t>(state.range(0)), 4);
    auto order = keys;
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    // Removal uses the containers up, so each iteration gets newly filled ones.
    Compare(
        state, [&] { return std::make_pair(FilledPack(keys), FilledMultimap(keys)); },
        [&](std::unique_ptr<TIntegerPack> &pack) {
            for (std::int32_t key : order)
                pack->RemoveKey(&key, false);
        },
        [&](Multimap &map) {
            // Erasing by iterator removes one entry. Erasing by key would remove all equal ones at
            // once, and the next find of a repeated key would give end(), which must not be
            // erased.
            for (std::int32_t key : order)
                map.erase(map.find(key));
        });
}

} // namespace

// The sizes are 1024, 32768 and 1048576 keys; the same holds for the two registrations below.
BENCHMARK(BM_Insert)->RangeMultiplier(32)->Range(1 << 10, 1 << 20)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Find)->RangeMultiplier(32)->Range(1 << 10, 1 << 20)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Remove)->RangeMultiplier(32)->Range(1 << 10, 1 << 20)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
