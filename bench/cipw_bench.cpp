// The CIPW norm of a data set at the sample limit (5000 analyses), with the
// table and the result matrix written, and the norm arithmetic alone.

#include <benchmark/benchmark.h>

#include "norms/cipw.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"

#include <memory>

namespace {

std::unique_ptr<kalvora::AppState> VariedRocks() {
    auto app = std::make_unique<kalvora::AppState>();
    const char* cols[] = {"SiO2", "TiO2", "Al2O3", "Fe2O3", "FeO", "MnO", "MgO", "CaO", "Na2O", "K2O", "P2O5"};
    app->ElementCount = 11;
    for (int e = 1; e <= 11; ++e) app->ElementNames[e] = QString::fromLatin1(cols[e - 1]);
    app->SampleCount = 5000;
    for (int s = 1; s <= 5000; ++s) {
        app->SampleNames[s] = QStringLiteral("S%1").arg(s);
        // From basanites to rhyolites, so every branch of the norm runs.
        const double f = (s % 100) / 99.0;
        const double v[11] = {42 + 34 * f, 3 - 2.8 * f, 14 - 1 * f, 3 - 2 * f, 9 - 8 * f, 0.2 - 0.15 * f,
                              12 - 11.8 * f, 11 - 10.3 * f, 3 + 1.5 * f, 0.5 + 4.5 * f, 0.6 - 0.55 * f};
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
    a.SiO2 = 50.83f, a.TiO2 = 2.03f, a.Al2O3 = 14.07f, a.Fe2O3 = 2.88f, a.FeO = 9.06f, a.MnO = 0.18f,
    a.MgO = 6.34f, a.CaO = 10.42f, a.Na2O = 2.23f, a.K2O = 0.82f, a.P2O5 = 0.23f;
    for (auto _ : state) {
        for (int s = 0; s < 5000; ++s) {
            a.SiO2 = 42.0f + static_cast<float>(s % 100) * 0.34f;
            cipw.ComputeSample(a);
            benchmark::DoNotOptimize(cipw.Quartz);
        }
    }
}
BENCHMARK(BM_CipwNormArithmetic)->Unit(benchmark::kMillisecond);

}  // namespace
