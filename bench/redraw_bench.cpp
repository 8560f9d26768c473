// The Refresh of 15 binary graphs of a full data set (5000 samples each),
// the graph windows following the drawing as in the program.

#include "bench_data.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window.h"
#include "canvas/kalplot.h"
#include "dataset/kvd_file.h"
#include "platform/scripted_prompter.h"
#include "plots/binary_plot.h"
#include "redraw/refresh.h"
#include "state/app_state.h"

#include <QApplication>
#include <QMdiArea>

#include "bench_graph.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kalvora;

// Times RefreshAllGraphs on graphs that were really plotted. The data set is opened and the graph
// windows are installed in an MDI area before the graphs are plotted, all outside the timed loop.
void BM_RefreshOf15BinaryGraphsOf5000Samples(benchmark::State& st) {
    bench::FolderFixture f("kalvora_redraw_bench");
    // Qt needs its application object before any widget, so this comes before the QMdiArea.
    bench::EnsureGuiApp();
    OpenDataSetFile(f.state, QString::fromStdString(bench::LimitDataFile().string()));
    ScriptedPrompter prompter;
    auto area = std::make_unique<QMdiArea>();
    area->resize(1600, 1000);
    InstallGraphWindows(f.state, *area, nullptr);
    const BinaryPlotTexts t{"C1", "C7", "LIN", "LIN", "500", "300", "Med", "2"};
    for (int g = 1; g <= kGraphSlots; ++g)
        if (PlotBinary(f.state, prompter, t) != PlotOutcome::Drawn) st.SkipWithError("not drawn");
    // Handles events left over from plotting, which would otherwise be charged to the first
    // refresh.
    QCoreApplication::processEvents();
    for (auto _ : st) {
        if (!RefreshAllGraphs(f.state, prompter)) st.SkipWithError("not refreshed");
        // Inside the timing, so that window updates queued by the refresh count towards its cost.
        QCoreApplication::processEvents();
    }
    area.reset();
}
BENCHMARK(BM_RefreshOf15BinaryGraphsOf5000Samples)->Unit(benchmark::kMillisecond);

}  // namespace
