// Start-up to the main window: the program's state and main window made and
// shown maximised (Load included), beside a bare Qt main window with a
// client area made and shown the same way, alternately in one run.  The
// splash's pauses are not part of either.
//
// Two forms: inside this process (the application and its fonts already
// there), and as whole processes, this program started again to show one of
// the two windows and end, timed by the CPU time the child took.

#include <benchmark/benchmark.h>

#include "bench_compare.h"
#include "bench_graph.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include "platform/scripted_prompter.h"
#include "shell/main_window.h"
#include "state/app_state.h"

namespace {

constexpr char kProbeVariable[] = "KALVORA_BENCH_STARTUP_PROBE";

void ShowBareMainWindow() {
    auto w = std::make_unique<QMainWindow>();
    auto* mdi = new QMdiArea(w.get());
    w->setCentralWidget(mdi);
    w->menuBar()->addMenu(QStringLiteral("File"));
    w->statusBar();
    w->showMaximized();
    QApplication::processEvents();
}

// The program's state and main window, shown; `keep` leaves them to the
// end of the process (the probe ends without tearing windows down, as a
// start-up does not).
void ShowProgramMainWindow(bool keep = false) {
    auto state = std::make_unique<kalvora::AppState>();
    auto prompter = std::make_unique<kalvora::ScriptedPrompter>();
    auto main = std::make_unique<kalvora::MDIForm1>(*state, *prompter);
    main->MakeVisible();
    QApplication::processEvents();
    if (keep) {
        (void)main.release(), (void)prompter.release(), (void)state.release();
        return;
    }
    main.reset();
}

// The child's part: started with the probe variable, this program makes
// its application, shows the window named and ends, before any benchmark.
struct StartUpProbe {
    StartUpProbe() {
        const char* which = std::getenv(kProbeVariable);
        if (!which) return;
        kalvora::bench::EnsureGuiApp();
        if (std::string(which) == "bare") ShowBareMainWindow();
        else ShowProgramMainWindow(true);
        std::_Exit(0);
    }
} startUpProbe;

// CPU milliseconds (user and system) of one run of this program as a probe.
double ProbeCpuMs(const char* which) {
    rusage before{}, after{};
    getrusage(RUSAGE_CHILDREN, &before);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kProbeVariable) + "=" + which);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()) != 0) return 0;
    int status = 0;
    waitpid(pid, &status, 0);
    getrusage(RUSAGE_CHILDREN, &after);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(after.ru_utime) - ms(before.ru_utime) + ms(after.ru_stime) - ms(before.ru_stime);
}

void BM_StartUpProcessAgainstBareMainWindow(benchmark::State& st) {
    double floor = 0, ours = 0;
    for (auto _ : st) {
        floor += ProbeCpuMs("bare");
        ours += ProbeCpuMs("program");
    }
    const double n = static_cast<double>(st.iterations());
    st.counters["floor_ms"] = floor / n;
    st.counters["ours_ms"] = ours / n;
    st.counters["ratio"] = floor > 0 ? ours / floor : 0;
}
BENCHMARK(BM_StartUpProcessAgainstBareMainWindow)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartUpAgainstBareMainWindow(benchmark::State& st) {
    kalvora::bench::EnsureGuiApp();
    kalvora::bench::CompareWithFloor(st, ShowBareMainWindow, [] { ShowProgramMainWindow(); });
}
BENCHMARK(BM_StartUpAgainstBareMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace
