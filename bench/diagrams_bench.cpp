// A classification diagram of a full data set: 5000 samples on the TAS
// diagram (fields, axes, symbols, metafile) and on the Ta/Yb-Th/Yb diagram,
// whose two ratio columns are computed again on every plot.

#include "canvas/graph_slots.h"
#include "canvas/kalplot.h"
#include "diagrams/diagram_plots.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace kalvora;

void EnsureApp() {
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kalvora_bench";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

struct Fixture {
    Fixture() {
        EnsureApp();
        folder = std::filesystem::temp_directory_path() / "kalvora_diagrams_bench";
        std::filesystem::create_directories(folder / "data");
        state.ProgramFolder = folder;
        const char* names[] = {"SiO2", "Na2O", "K2O", "Ta", "Yb", "Th"};
        for (int e = 1; e <= 6; ++e) state.ElementNames[e] = QString::fromLatin1(names[e - 1]);
        state.ElementCount = state.ElementCountLoaded = 6;
        state.SampleCount = kMaxSamples;
        state.DataGrid.SetRows(kMaxSamples + 1);
        state.DataGrid.SetCols(10);
        for (int s = 1; s <= kMaxSamples; ++s) {
            state.SampleNames[s] = QStringLiteral("S%1").arg(s);
            state.DataGrid.SetTextMatrix(s, 1, QString::number(s % 12 + 1));
            state.DataGrid.SetTextMatrix(s, 2, QString::number(s % 12 + 1));
            state.DataGrid.SetTextMatrix(s, 3, QStringLiteral("1"));
            state.SampleFilterPass[s] = 1;
            const double t = (s % 100) / 100.0;
            const double v[] = {42 + 32 * t, 2 + 5 * t, 0.3 + 4 * t, 0.1 + 2 * t, 1 + 3 * t, 0.2 + 10 * t};
            for (int e = 1; e <= 6; ++e) state.SampleValues(s, e) = v[e - 1];
        }
        state.DataLoaded = kTrue;
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    AppState state;
    ScriptedPrompter prompter;
    DiagramDialogTexts texts{"500", "350", "500x500", "Med", "2", "1"};
};

void BM_TasOfFiveThousandSamples(benchmark::State& st) {
    Fixture f;
    for (auto _ : st) {
        PlotLinearDiagram(f.state, f.prompter, QStringLiteral("LeBas"), f.texts);
        CloseGraphWindow(f.state.graphs, 1);
    }
}
BENCHMARK(BM_TasOfFiveThousandSamples)->Unit(benchmark::kMillisecond);

void BM_TaYbThYbOfFiveThousandSamples(benchmark::State& st) {
    Fixture f;
    for (auto _ : st) {
        PlotLogTernaryDiagram(f.state, f.prompter, QStringLiteral("TaYbThYb"), f.texts);
        CloseGraphWindow(f.state.graphs, 1);
    }
}
BENCHMARK(BM_TaYbThYbOfFiveThousandSamples)->Unit(benchmark::kMillisecond);

}  // namespace
