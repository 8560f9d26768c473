// Derived columns and filters on a data set of 5000 samples: one column
// computed, rounded and appended, and the filter list applied.

#include <benchmark/benchmark.h>

#include "operations/elab_dati.h"
#include "operations/sample_filters.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"

#include <filesystem>

namespace {

// Times a quotient column and a filter pass over the same synthetic two-column data set.
// FillSamples loads the state directly, without reading a file, and each benchmark then takes its
// ElabDati object from that state before the timed loop starts.
void FillSamples(kalvora::AppState& app) {
    app.ProgramFolder = std::filesystem::temp_directory_path() / "kalvora_ops_bench";
    std::filesystem::create_directories(app.DataFolder());
    app.ElementNames[1] = QStringLiteral("SiO2");
    app.ElementNames[2] = QStringLiteral("MgO");
    app.ElementCount = app.ElementCountLoaded = app.ElementCountLoaded2 = 2;
    app.SampleCount = kalvora::kMaxSamples;
    for (int s = 1; s <= app.SampleCount; ++s) {
        app.SampleValues(s, 1) = 40 + (s % 3700) / 100.0;
        // Stays between 0.1 and 15.09, so the divisor is never zero. Sample 1500 has 40 + 15 = 55
        // over 0.1, a quotient of 550.
        app.SampleValues(s, 2) = 0.1 + (s % 1500) / 100.0;
    }
}

// One quotient column of 5000 samples, rounded to 11 decimals when stored.
void BM_DivisionColumn(benchmark::State& state) {
    kalvora::AppState app;
    FillSamples(app);
    kalvora::ElabDati& ops = kalvora::ElabDatiObj(app);
    kalvora::ScriptedPrompter prompter;
    for (auto _ : state) {
        // Drops the column appended by the previous iteration; otherwise the column count would
        // grow with the number of iterations.
        app.ElementCount = 2;
        ops.Divisione(prompter, QStringLiteral("SiO2"), QStringLiteral("MgO"));
    }
}
BENCHMARK(BM_DivisionColumn)->Unit(benchmark::kMillisecond);

void BM_ApplyNineFilters(benchmark::State& state) {
    kalvora::AppState app;
    FillSamples(app);
    // Odd conditions test SiO2 and even ones MgO, with i as the number, so the list is filled to
    // its limit.
    for (int i = 1; i <= kalvora::kMaxFilters; ++i)
        kalvora::AddFilterCondition(app, i % 2 ? QStringLiteral("SiO2") : QStringLiteral("MgO"), 1, i);
    kalvora::ElabDati& ops = kalvora::ElabDatiObj(app);
    kalvora::ScriptedPrompter prompter;
    for (auto _ : state) benchmark::DoNotOptimize(ops.Filtri(prompter));
}
BENCHMARK(BM_ApplyNineFilters)->Unit(benchmark::kMicrosecond);

}  // namespace
