// The data window at the table limits: a 5000 samples by 100 columns data
// file read into the data set and shown in the data window, and the memory
// the shown window takes beyond an empty one.

#include <benchmark/benchmark.h>

#include "bench_data.h"
#include "bench_compare.h"
#include "bench_graph.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <malloc.h>
#include <unistd.h>

#include "dataset/kvd_file.h"
#include "platform/clock.h"
#include "platform/flex_grid_widget.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "shell/data_table_window.h"
#include "shell/main_window.h"

namespace {

namespace fs = std::filesystem;

QApplication& App() {
    kalvora::bench::EnsureGuiApp();
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

// Resident memory of this process in bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Heap bytes in use (memory that was freed earlier in the run and is still
// resident does not count).
double HeapBytesInUse() {
    const struct mallinfo2 mi = mallinfo2();
    return static_cast<double>(mi.uordblks + mi.hblkhd);
}

struct Shell {
    kalvora::AppState state;
    kalvora::ScriptedPrompter prompter;
    kalvora::MDIForm1 main{state, prompter};
    Shell() {
        main.exitHandler = [] {};
        main.resize(1280, 900);
        main.MakeVisible();
        QApplication::processEvents();
    }
    // File > Open of the file, then the window painted once.
    void OpenAndShow(const QString& path) {
        prompter.openAnswers.push_back(path);
        main.Action(QStringLiteral("opzFileKalvora"))->trigger();
        kalvora::BackGrnd* data = main.ExistingDataWindow();
        data->Grid()->viewport()->repaint();
        QApplication::processEvents();
    }
};

void BM_DataWindowExtraMemory(benchmark::State& st) {
    App();
    const QString path = QString::fromStdString(kalvora::bench::LimitDataFile().string());
    double extraRss = 0, extraHeap = 0;
    for (auto _ : st) {
        Shell shell;
        // The empty data window, shown.
        shell.main.ShowChild(shell.main.DataWindow());
        shell.main.ExistingDataWindow()->Grid()->viewport()->repaint();
        QApplication::processEvents();
        const double rssBefore = ResidentBytes(), heapBefore = HeapBytesInUse();
        shell.OpenAndShow(path);
        extraRss = ResidentBytes() - rssBefore;
        extraHeap = HeapBytesInUse() - heapBefore;
    }
    // Measured from /proc/self/statm; run this first in a fresh process
    // (--benchmark_filter=Memory) so that freed memory of other benchmarks
    // does not hide the growth.  The heap figure does not depend on that.
    st.counters["extra_rss_MB"] = extraRss / (1024.0 * 1024.0);
    st.counters["extra_heap_MB"] = extraHeap / (1024.0 * 1024.0);
}
BENCHMARK(BM_DataWindowExtraMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenAndShowInDataWindow(benchmark::State& st) {
    App();
    const QString path = QString::fromStdString(kalvora::bench::LimitDataFile().string());
    Shell shell;
    for (auto _ : st) shell.OpenAndShow(path);
    if (shell.state.SampleCount != 5000 || shell.state.ElementCount != 100) st.SkipWithError("file not loaded");
}
BENCHMARK(BM_OpenAndShowInDataWindow)->Unit(benchmark::kMillisecond);

// The open and show against the read of the same file into a data set
// alone, alternately in each iteration.
void BM_OpenAndShowAgainstRead(benchmark::State& st) {
    App();
    const QString path = QString::fromStdString(kalvora::bench::LimitDataFile().string());
    Shell shell;
    kalvora::AppState readOnly;
    kalvora::bench::CompareWithFloor(
        st, [&] { benchmark::DoNotOptimize(kalvora::OpenDataSetFile(readOnly, path, nullptr)); },
        [&] { shell.OpenAndShow(path); });
    if (shell.state.SampleCount != 5000 || readOnly.SampleCount != 5000) st.SkipWithError("file not loaded");
}
BENCHMARK(BM_OpenAndShowAgainstRead)->Unit(benchmark::kMillisecond);

// The splash's pause on the wall clock: its CPU time beside its real time
// shows whether it sleeps (CPU near 0) or spins (CPU as long as the pause).
void BM_SplashPauseCpu(benchmark::State& st) {
    App();
    kalvora::SystemClock clock;
    for (auto _ : st) kalvora::Pause(clock, 0.5);
}
BENCHMARK(BM_SplashPauseCpu)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
