// A binary and a ternary plot of a full data set (5000 samples), from the
// Plot command to the finished graph window and metafile, the graph window
// itself following the drawing as in the program.

#include "bench_data.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window.h"
#include "canvas/kalplot.h"
#include "dataset/kvd_file.h"
#include "operations/elab_dati.h"
#include "platform/scripted_prompter.h"
#include "plots/binary_plot.h"
#include "plots/triangular_plot.h"
#include "state/app_state.h"

#include <QApplication>
#include <QMdiArea>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace kalvora;

void EnsureApp() {
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kalvora_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

struct Fixture {
    Fixture() {
        EnsureApp();
        folder = std::filesystem::temp_directory_path() / "kalvora_plots_bench";
        std::filesystem::create_directories(folder / "data");
        state.ProgramFolder = folder;
        OpenDataSetFile(state, QString::fromStdString(bench::LimitDataFile().string()));
        KalplotObj(state).SetPrompter(&prompter);
        ElabDatiObj(state).SetPrompter(&prompter);
        area = std::make_unique<QMdiArea>();
        area->resize(1600, 1000);
        InstallGraphWindows(state, *area, nullptr);
    }
    ~Fixture() {
        state.graphs.onGraphWindowCreated = nullptr;
        area.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Frees the slot for the next plot (not timed).
    void Close(benchmark::State& st) {
        st.PauseTiming();
        CloseGraphWindow(state.graphs, 1);
        QCoreApplication::processEvents();
        st.ResumeTiming();
    }
    std::filesystem::path folder;
    AppState state;
    ScriptedPrompter prompter;
    std::unique_ptr<QMdiArea> area;
};

void BM_BinaryPlotOf5000Samples(benchmark::State& st) {
    Fixture f;
    const BinaryPlotTexts t{"C1", "C7", "LIN", "LIN", "500", "300", "Med", "2"};
    for (auto _ : st) {
        if (PlotBinary(f.state, f.prompter, t) != PlotOutcome::Drawn) st.SkipWithError("not drawn");
        QCoreApplication::processEvents();
        f.Close(st);
    }
}
BENCHMARK(BM_BinaryPlotOf5000Samples)->Unit(benchmark::kMillisecond);

void BM_LogLogPlotOf5000Samples(benchmark::State& st) {
    Fixture f;
    const BinaryPlotTexts t{"C1", "C7", "LOG", "LOG", "500", "300", "Med", "2"};
    for (auto _ : st) {
        if (PlotBinary(f.state, f.prompter, t) != PlotOutcome::Drawn) st.SkipWithError("not drawn");
        QCoreApplication::processEvents();
        f.Close(st);
    }
}
BENCHMARK(BM_LogLogPlotOf5000Samples)->Unit(benchmark::kMillisecond);

void BM_TernaryPlotOf5000Samples(benchmark::State& st) {
    Fixture f;
    const TriangularPlotTexts t{"C1", "C2", "C7", "500x500", "Med", "2"};
    for (auto _ : st) {
        if (PlotTriangular(f.state, f.prompter, t) != PlotOutcome::Drawn) st.SkipWithError("not drawn");
        QCoreApplication::processEvents();
        f.Close(st);
    }
}
BENCHMARK(BM_TernaryPlotOf5000Samples)->Unit(benchmark::kMillisecond);

}  // namespace
