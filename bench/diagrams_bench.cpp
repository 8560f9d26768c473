// A classification diagram of a full data set: 5000 samples on the TAS
// diagram (fields, axes, symbols, metafile) and on the Ta/Yb-Th/Yb diagram,
// whose two ratio columns are computed again on every plot.

#include "canvas/graph_slots.h"
#include "canvas/kalplot.h"
#include "diagrams/diagram_plots.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"

#include <QGuiApplication>

#include "bench_graph.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace kalvora;

// The data set is put straight into the state and its grid, with no file read. Samples, elements
// and grid rows count from 1, and the base class has made the program folder before this
// constructor runs.
struct Fixture : bench::FolderFixture {
    Fixture() : FolderFixture("kalvora_diagrams_bench") {
        bench::EnsureGuiApp();
        // The order must match that of the values in `v` below, since both are indexed by e - 1.
        const char* names[] = {"SiO2", "Na2O", "K2O", "Ta", "Yb", "Th"};
        for (int e = 1; e <= 6; ++e) state.ElementNames[e] = QString::fromLatin1(names[e - 1]);
        state.ElementCount = state.ElementCountLoaded = 6;
        state.SampleCount = kMaxSamples;
        // One row more than the samples, because sample s is written to row s and row 0 stays
        // free.
        state.DataGrid.SetRows(kMaxSamples + 1);
        state.DataGrid.SetCols(10);
        for (int s = 1; s <= kMaxSamples; ++s) {
            state.SampleNames[s] = QStringLiteral("S%1").arg(s);
            // Codes cycle through 1 to 12: sample 11 gets 12 and sample 12 gets 1.
            state.DataGrid.SetTextMatrix(s, 1, QString::number(s % 12 + 1));
            state.DataGrid.SetTextMatrix(s, 2, QString::number(s % 12 + 1));
            state.DataGrid.SetTextMatrix(s, 3, QStringLiteral("1"));
            state.SampleFilterPass[s] = 1;
            // t runs from 0 to 0.99 and repeats every 100 samples, so SiO2 spans 42 to 73.68. Yb
            // is at least 1, which keeps both ratios finite and positive: t = 0.5 gives Ta/Yb =
            // 1.1 / 2.5 = 0.44.
            const double t = (s % 100) / 100.0;
            const double v[] = {42 + 32 * t, 2 + 5 * t, 0.3 + 4 * t, 0.1 + 2 * t, 1 + 3 * t, 0.2 + 10 * t};
            for (int e = 1; e <= 6; ++e) state.SampleValues(s, e) = v[e - 1];
        }
        state.DataLoaded = kTrue;
    }
    ScriptedPrompter prompter;
    DiagramDialogTexts texts{"500", "350", "500x500", "Med", "2", "1"};
};

// Times `plot` (one diagram of the fixture's data), closing the graph after each.
template <class Plot>
void TimeDiagrams(benchmark::State& st, Plot plot) {
    // Built once outside the loop, so filling the data is not timed; its state carries over from
    // one iteration to the next.
    Fixture f;
    for (auto _ : st) {
        plot(f);
        // Inside the timed loop, so the cost of closing slot 1 counts in the result.
        CloseGraphWindow(f.state.graphs, 1);
    }
}

void BM_TasOfFiveThousandSamples(benchmark::State& st) {
    TimeDiagrams(st, [](Fixture& f) {
        static_cast<void>(PlotLinearDiagram(f.state, f.prompter, QStringLiteral("LeBas"), f.texts));
    });
}
BENCHMARK(BM_TasOfFiveThousandSamples)->Unit(benchmark::kMillisecond);

// Same data and loop as the TAS benchmark, so the two times can be compared directly.
void BM_TaYbThYbOfFiveThousandSamples(benchmark::State& st) {
    TimeDiagrams(st, [](Fixture& f) {
        static_cast<void>(PlotLogTernaryDiagram(f.state, f.prompter, QStringLiteral("TaYbThYb"), f.texts));
    });
}
BENCHMARK(BM_TaYbThYbOfFiveThousandSamples)->Unit(benchmark::kMillisecond);

}  // namespace
