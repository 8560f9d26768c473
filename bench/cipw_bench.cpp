// The CIPW norm of a data set at the sample limit (5000 analyses), with the
// table and the result matrix written, and the norm arithmetic alone; and
// the two side by side on the same analyses (the arithmetic is the floor).

#include <benchmark/benchmark.h>

#include "norms/cipw.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"

#include "bench_compare.h"

#include <memory>
#include <vector>

namespace {

// The major elements of sample s of the varied rocks below, in their order.
void VariedRock(int s, double v[11]) {
    // From basanites to rhyolites, so every branch of the norm runs.
    const double f = (s % 100) / 99.0;
    const double r[11] = {42 + 34 * f,   3 - 2.8 * f,   14 - 1 * f,  3 - 2 * f,     9 - 8 * f,     0.2 - 0.15 * f,
                          12 - 11.8 * f, 11 - 10.3 * f, 3 + 1.5 * f, 0.5 + 4.5 * f, 0.6 - 0.55 * f};
    for (int e = 0; e < 11; ++e) v[e] = r[e];
}

std::unique_ptr<kalvora::AppState> VariedRocks() {
    auto app = std::make_unique<kalvora::AppState>();
    const char* cols[] = {"SiO2", "TiO2", "Al2O3", "Fe2O3", "FeO", "MnO", "MgO", "CaO", "Na2O", "K2O", "P2O5"};
    app->ElementCount = 11;
    for (int e = 1; e <= 11; ++e) app->ElementNames[e] = QString::fromLatin1(cols[e - 1]);
    app->SampleCount = 5000;
    for (int s = 1; s <= 5000; ++s) {
        app->SampleNames[s] = QStringLiteral("S%1").arg(s);
        double v[11];
        VariedRock(s, v);
        for (int e = 1; e <= 11; ++e) app->SampleValues(s, e) = v[e - 1];
    }
    app->DataLoaded = kalvora::kTrue;
    return app;
}

void BM_CipwNormFullTable(benchmark::State& state) {
    auto app = VariedRocks();
    kalvora::ScriptedPrompter p;
    for (auto _ : state) benchmark::DoNotOptimize(kalvora::CipwObj(*app).Norm(p));
}
BENCHMARK(BM_CipwNormFullTable)->Unit(benchmark::kMillisecond);

void BM_CipwNormArithmetic(benchmark::State& state) {
    kalvora::AppState app;
    kalvora::CIPW cipw(app);
    kalvora::CipwAnalysis a;
    a.SiO2 = 50.83f, a.TiO2 = 2.03f, a.Al2O3 = 14.07f, a.Fe2O3 = 2.88f, a.FeO = 9.06f, a.MnO = 0.18f, a.MgO = 6.34f,
    a.CaO = 10.42f, a.Na2O = 2.23f, a.K2O = 0.82f, a.P2O5 = 0.23f;
    for (auto _ : state) {
        for (int s = 0; s < 5000; ++s) {
            a.SiO2 = 42.0f + static_cast<float>(s % 100) * 0.34f;
            cipw.ComputeSample(a);
            benchmark::DoNotOptimize(cipw.Quartz);
        }
    }
}
BENCHMARK(BM_CipwNormArithmetic)->Unit(benchmark::kMillisecond);

// The full table against the arithmetic of the same 5000 analyses alone.
void BM_CipwTableAgainstArithmetic(benchmark::State& state) {
    auto app = VariedRocks();
    kalvora::ScriptedPrompter p;
    std::vector<kalvora::CipwAnalysis> rocks(5001);
    for (int s = 1; s <= 5000; ++s) {
        double v[11];
        VariedRock(s, v);
        kalvora::CipwAnalysis& a = rocks[static_cast<size_t>(s)];
        a.SiO2 = float(v[0]), a.TiO2 = float(v[1]), a.Al2O3 = float(v[2]), a.Fe2O3 = float(v[3]), a.FeO = float(v[4]),
        a.MnO = float(v[5]), a.MgO = float(v[6]), a.CaO = float(v[7]), a.Na2O = float(v[8]), a.K2O = float(v[9]),
        a.P2O5 = float(v[10]);
    }
    kalvora::CIPW arithmetic(*app);
    kalvora::bench::CompareWithFloor(
        state,
        [&] {
            for (int s = 1; s <= 5000; ++s) {
                arithmetic.ComputeSample(rocks[static_cast<size_t>(s)]);
                for (int c = 1; c <= 32; ++c) benchmark::DoNotOptimize(arithmetic.ColumnValue(c));
            }
        },
        [&] { benchmark::DoNotOptimize(kalvora::CipwObj(*app).Norm(p)); });
}
BENCHMARK(BM_CipwTableAgainstArithmetic)->Unit(benchmark::kMillisecond);

}  // namespace
