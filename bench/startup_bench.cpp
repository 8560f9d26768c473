// Start-up to the main window: the program's state and main window made and
// shown maximised (Load included), beside a bare Qt main window with a
// client area made and shown the same way, alternately in one run.  The
// splash's pauses are not part of either.

#include <benchmark/benchmark.h>

#include "bench_compare.h"
#include "bench_graph.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

#include <memory>

#include "platform/scripted_prompter.h"
#include "shell/main_window.h"
#include "state/app_state.h"

namespace {

void BM_StartUpAgainstBareMainWindow(benchmark::State& st) {
    kalvora::bench::EnsureGuiApp();
    kalvora::bench::CompareWithFloor(
        st,
        [] {
            auto w = std::make_unique<QMainWindow>();
            auto* mdi = new QMdiArea(w.get());
            w->setCentralWidget(mdi);
            w->menuBar()->addMenu(QStringLiteral("File"));
            w->statusBar();
            w->showMaximized();
            QApplication::processEvents();
        },
        [] {
            auto state = std::make_unique<kalvora::AppState>();
            kalvora::ScriptedPrompter prompter;
            auto main = std::make_unique<kalvora::MDIForm1>(*state, prompter);
            main->MakeVisible();
            QApplication::processEvents();
            main.reset();
        });
}
BENCHMARK(BM_StartUpAgainstBareMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace
