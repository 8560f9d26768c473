// A binary and a ternary plot of a full data set (5000 samples), from the
// Plot command to the finished graph window and metafile, the graph window
// itself following the drawing as in the program.

#include "bench_data.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window.h"
#include "canvas/kalplot.h"
#include "dataset/kvd_file.h"
#include "platform/scripted_prompter.h"
#include "plots/binary_plot.h"
#include "plots/triangular_plot.h"
#include "state/app_state.h"

#include <QApplication>
#include <QMdiArea>

#include "bench_graph.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace kalvora;

struct Fixture : bench::FolderFixture {
    Fixture() : FolderFixture("kalvora_plots_bench") {
        bench::EnsureGuiApp();
        OpenDataSetFile(state, QString::fromStdString(bench::LimitDataFile().string()));
        area = std::make_unique<QMdiArea>();
        area->resize(1600, 1000);
        InstallGraphWindows(state, *area, nullptr);
    }
    ~Fixture() { area.reset(); }
    // Frees the slot for the next plot (not timed).
    void Close(benchmark::State& st) {
        st.PauseTiming();
        CloseGraphWindow(state.graphs, 1);
        QCoreApplication::processEvents();
        st.ResumeTiming();
    }
    ScriptedPrompter prompter;
    std::unique_ptr<QMdiArea> area;
};

// Times `plot` (the Plot command on the fixture) to the finished graph
// window, freeing the slot after each plot.
template <class Plot>
void TimePlots(benchmark::State& st, Plot plot) {
    Fixture f;
    for (auto _ : st) {
        if (plot(f) != PlotOutcome::Drawn) st.SkipWithError("not drawn");
        QCoreApplication::processEvents();
        f.Close(st);
    }
}

void BM_BinaryPlotOf5000Samples(benchmark::State& st) {
    const BinaryPlotTexts t{"C1", "C7", "LIN", "LIN", "500", "300", "Med", "2"};
    TimePlots(st, [&](Fixture& f) { return PlotBinary(f.state, f.prompter, t); });
}
BENCHMARK(BM_BinaryPlotOf5000Samples)->Unit(benchmark::kMillisecond);

void BM_LogLogPlotOf5000Samples(benchmark::State& st) {
    const BinaryPlotTexts t{"C1", "C7", "LOG", "LOG", "500", "300", "Med", "2"};
    TimePlots(st, [&](Fixture& f) { return PlotBinary(f.state, f.prompter, t); });
}
BENCHMARK(BM_LogLogPlotOf5000Samples)->Unit(benchmark::kMillisecond);

void BM_TernaryPlotOf5000Samples(benchmark::State& st) {
    const TriangularPlotTexts t{"C1", "C2", "C7", "500x500", "Med", "2"};
    TimePlots(st, [&](Fixture& f) { return PlotTriangular(f.state, f.prompter, t); });
}
BENCHMARK(BM_TernaryPlotOf5000Samples)->Unit(benchmark::kMillisecond);

}  // namespace
