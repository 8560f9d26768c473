#pragma once
// A benchmark of the program's work beside its floor (the bare work it
// cannot do without) in the same run: both run alternately in each
// iteration, so that load on the machine falls on both alike, and the
// counters give their mean times and the ratio of ours over the floor.
// Times are this thread's CPU time: on a machine shared with other builds
// the wall clock counts the waits for a core as well.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace kalvora::bench {

inline double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

template <class Floor, class Ours>
void CompareWithFloor(benchmark::State& state, Floor runFloor, Ours runOurs) {
    double floor = 0, ours = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuMs();
        runFloor();
        const double t1 = ThreadCpuMs();
        runOurs();
        const double t2 = ThreadCpuMs();
        floor += t1 - t0;
        ours += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor / n;
    state.counters["ours_ms"] = ours / n;
    state.counters["ratio"] = floor > 0 ? ours / floor : 0;
}

}  // namespace kalvora::bench
