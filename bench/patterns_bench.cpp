// The REE normalisation of every sample of a full data set (the ratio and
// Eu/Eu* columns do this), and the REE plot of 50 samples: normalisation,
// graph creation and 50 patterns on the screen picture and in the metafile.

#include "patterns/pattern_plot.h"
#include "patterns/ree.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"

#include <QGuiApplication>

#include "bench_compare.h"
#include "bench_graph.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

using namespace kalvora;

const char* const kRee[] = {"La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};

struct ReeFixture : bench::FolderFixture {
    explicit ReeFixture(int samples = 5000, const char* folderName = "kalvora_patterns_bench")
        : FolderFixture(folderName) {
        bench::EnsureGuiApp();
        std::ofstream(folder / "data" / "normREE-NAA-Haskin1968.txt")
            << "0.332,0.876,0.112,0.60,1,0.183,0.0685,0.252,0.047,0.317,0.070,0.201,0.030,0.207,0.0325\n";
        for (int k = 1; k <= 15; ++k) {
            state.ReeNames[k] = kRee[k - 1];
            state.ElementNames[k] = kRee[k - 1];
        }
        state.ElementCount = state.ElementCountLoaded = state.ElementCountLoaded2 = 15;
        state.SampleCount = static_cast<int16_t>(samples);
        state.DataGrid.SetRows(samples + 1);
        state.DataGrid.SetCols(4);
        state.ResetPalette();
        for (int s = 1; s <= samples; ++s) {
            state.SampleNames[s] = QStringLiteral("S%1").arg(s);
            state.SampleFilterPass[s] = 1;
            state.DataGrid.SetTextMatrix(s, 1, QString::number(s % 12 + 1));
            state.DataGrid.SetTextMatrix(s, 2, QString::number(s % 12 + 1));
            state.DataGrid.SetTextMatrix(s, 3, QStringLiteral("1"));
            for (int k = 1; k <= 15; ++k)
                state.SampleValues(s, k) = (s % 7 == 0 && k % 4 == 0) ? kMissingValue : 30.0 / k + s % 13;
        }
        for (int k = 1; k <= 15; ++k) state.patterns.ReeMarkerColour[k] = kMarkerPresent;
        if (!ReadReeTableForDialog(state, QStringLiteral("\\data\\normREE-NAA-Haskin1968.txt"), nullptr, nullptr))
            throw std::runtime_error("the REE table of the benchmark cannot be read");
    }
};

void BM_NormaliseEverySample(benchmark::State& st) {
    ReeFixture f;
    REE& ree = ReeObj(f.state);
    for (auto _ : st) {
        for (int s = 1; s <= 5000; ++s) ree.DeterminaValoriREE(s);
        benchmark::DoNotOptimize(f.state.patterns.ReeNormalized[15]);
    }
}
BENCHMARK(BM_NormaliseEverySample)->Unit(benchmark::kMillisecond);

void BM_ReePlotOf50Samples(benchmark::State& st) {
    ReeFixture f;
    ScriptedPrompter prompter;
    ReePlotRequest r;
    for (int i = 1; i <= 50; ++i) r.entries << QStringLiteral("S%1").arg(i * 97);
    r.countLabel = QStringLiteral("50");
    r.tableText = QStringLiteral("COND-Haskin et al.(1968)");
    for (auto _ : st) {
        f.state.graphs.CurrentGraph = 1;
        f.state.graphs.SpiderReplot = kTrue;  // redraw slot 1 in place
        if (PlotReeGraph(f.state, r, prompter) == 0) st.SkipWithError("no plot");
    }
}
BENCHMARK(BM_ReePlotOf50Samples)->Unit(benchmark::kMillisecond);

// 5000 REE patterns: 100 graphs of 50 samples each, one after another in
// the same slot, each with its normalisation, window and metafile.
std::vector<ReePlotRequest> FiveThousandPatterns() {
    std::vector<ReePlotRequest> graphs(100);
    for (int k = 0; k < 100; ++k) {
        for (int i = 1; i <= 50; ++i) graphs[k].entries << QStringLiteral("S%1").arg(k * 50 + i);
        graphs[k].countLabel = QStringLiteral("50");
        graphs[k].tableText = QStringLiteral("COND-Haskin et al.(1968)");
    }
    return graphs;
}

bool PlotFiveThousandPatterns(ReeFixture& f, const std::vector<ReePlotRequest>& graphs, ScriptedPrompter& prompter) {
    for (const ReePlotRequest& r : graphs) {
        f.state.graphs.CurrentGraph = 1;
        f.state.graphs.SpiderReplot = kTrue;
        if (PlotReeGraph(f.state, r, prompter) == 0) return false;
    }
    return true;
}

void BM_FiveThousandReePatterns(benchmark::State& st) {
    ReeFixture f;
    ScriptedPrompter prompter;
    const std::vector<ReePlotRequest> graphs = FiveThousandPatterns();
    for (auto _ : st)
        if (!PlotFiveThousandPatterns(f, graphs, prompter)) return st.SkipWithError("no plot");
    st.SetItemsProcessed(st.iterations() * 5000);
}
BENCHMARK(BM_FiveThousandReePatterns)->Unit(benchmark::kMillisecond);

// matplotlib drawing the same 5000 patterns as one LineCollection figure,
// rendered and saved as SVG (bench/matplotlib_ree_patterns.py): the CPU
// seconds it reports, its start and imports left out; negative when
// matplotlib is not there.
double PeerSeconds() {
    FILE* p =
        popen("/usr/bin/python3 -W ignore " KALVORA_SOURCE_DIR "/bench/matplotlib_ree_patterns.py 2>/dev/null", "r");
    if (!p) return -1;
    double s = -1;
    if (std::fscanf(p, "%lf", &s) != 1) s = -1;
    if (pclose(p) != 0) s = -1;
    return s;
}

// Ours beside matplotlib, alternately in one loop: "peer_ratio" is our CPU
// time over matplotlib's (the aim: at most 0.4).  Skipped with a message
// without python3-matplotlib.
void BM_FiveThousandReePatternsOverMatplotlib(benchmark::State& st) {
    if (PeerSeconds() < 0) return st.SkipWithError("matplotlib is not there (apt-get install python3-matplotlib)");
    ReeFixture f;
    ScriptedPrompter prompter;
    const std::vector<ReePlotRequest> graphs = FiveThousandPatterns();
    double ours = 0, peer = 0;
    for (auto _ : st) {
        const double t0 = bench::ThreadCpuMs();
        if (!PlotFiveThousandPatterns(f, graphs, prompter)) return st.SkipWithError("no plot");
        ours += bench::ThreadCpuMs() - t0;
        const double p = PeerSeconds();
        if (p < 0) return st.SkipWithError("matplotlib's figure failed");
        peer += 1000 * p;
    }
    const double n = static_cast<double>(st.iterations());
    st.counters["ours_ms"] = ours / n;
    st.counters["peer_ms"] = peer / n;
    st.counters["peer_ratio"] = ours / peer;
}
BENCHMARK(BM_FiveThousandReePatternsOverMatplotlib)->Unit(benchmark::kMillisecond)->Iterations(5);

// The cost of a pattern does not grow with the data set: 1000 patterns of a
// data set of 5000 samples (every fifth sample, so that the listed ones lie
// all through it) against 1000 patterns of a data set of 1000.  The samples
// of both sets hold the same mix of values, symbols and gaps.
void BM_ReePatternCostAt5000AgainstAt1000(benchmark::State& st) {
    ReeFixture small(1000, "kalvora_patterns_bench_1000"), large(5000, "kalvora_patterns_bench_5000");
    ScriptedPrompter prompter;
    auto requests = [](int stride) {
        std::vector<ReePlotRequest> graphs(20);
        for (int k = 0; k < 20; ++k) {
            for (int i = 1; i <= 50; ++i) graphs[k].entries << QStringLiteral("S%1").arg((k * 50 + i) * stride);
            graphs[k].countLabel = QStringLiteral("50");
            graphs[k].tableText = QStringLiteral("COND-Haskin et al.(1968)");
        }
        return graphs;
    };
    const std::vector<ReePlotRequest> ofSmall = requests(1), ofLarge = requests(5);
    auto plot = [&](AppState& state, const std::vector<ReePlotRequest>& graphs) {
        for (const ReePlotRequest& r : graphs) {
            state.graphs.CurrentGraph = 1;
            state.graphs.SpiderReplot = kTrue;
            if (PlotReeGraph(state, r, prompter) == 0) st.SkipWithError("no plot");
        }
    };
    bench::CompareWithFloor(
        st, [&] { plot(small.state, ofSmall); }, [&] { plot(large.state, ofLarge); });
}
BENCHMARK(BM_ReePatternCostAt5000AgainstAt1000)->Unit(benchmark::kMillisecond);

}  // namespace
