// Conversion of date-times to Hijri dates and day arithmetic across
// centuries. Goal: any date between 1900 and 2100 converts in under 200 ns.
#include "calendar/Misri.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

// The slowest day of the range: every day timed over a short run of
// conversions, the quickest of three runs so that a preempted run does not
// count; nanoseconds per conversion.
double SlowestDay(TDateTime first, int days) {
    constexpr int kRun = 16;
    double slowest = 0;
    for (int day = 0; day < days; ++day) {
        double quickest = 1e9;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kRun; ++i)
                benchmark::DoNotOptimize(TMisri(first + day));
            const std::chrono::duration<double, std::nano> took =
                std::chrono::steady_clock::now() - start;
            quickest = std::min(quickest, took.count() / kRun);
        }
        slowest = std::max(slowest, quickest);
    }
    return slowest;
}

// The mean over a stride through 1900 to 2100, and the slowest day beside it
// (worst_ns).
void BM_FromDateTime(benchmark::State& state) {
    const TDateTime first = EncodeDate(1900, 1, 1);
    const int span = static_cast<int>(EncodeDate(2100, 12, 31) - first);
    int i = 0;
    for (auto _ : state) {
        i = (i + 7919) % span;  // a stride through the whole range
        benchmark::DoNotOptimize(TMisri(first + i));
    }
    static const double slowest = SlowestDay(first, span + 1);
    state.counters["worst_ns"] = slowest;
}
BENCHMARK(BM_FromDateTime);

void BM_ToDateTime(benchmark::State& state) {
    const TMisri d(17, 9, 1520);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.ToDateTime());
}
BENCHMARK(BM_ToDateTime);

void BM_AddDays(benchmark::State& state) {
    const TMisri d(30, 12, 1418);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(d.AddDays(n));
}
BENCHMARK(BM_AddDays)->Arg(1)->Arg(300)->Arg(36525)->Arg(-36525)->Arg(1000000);

}  // namespace
