// One drawing pass of a full data set: 5000 samples through the symbol
// dispatchers of a linear and of a triangular graph, every symbol code in
// turn, drawn on screen and into the metafile and registered.

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "symbols/linear_symbols.h"
#include "symbols/ternary_symbols.h"

#include "bench_graph.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvora;

// The linear graph with a symbol width of 1 and no diagram.
struct Fixture : bench::GraphFixture {
    Fixture() : GraphFixture("kalvora_symbols_bench") {
        GraphState& gs = state.graphs;
        gs.GraphSymbolLineWidth[1] = 1;
        gs.GraphDiagramName[1] = "none";
    }
};

// The linear graph's 5000 symbols, in one drawing pass over the graph's
// pictures when `onePass` (as the binary plot draws its samples: the
// pictures announce the pass once), else each symbol announced by itself.
void FiveThousandOnALinearGraph(benchmark::State& st, bool onePass) {
    Fixture f;
    Kalplot& kp = KalplotObj(f.state);
    for (auto _ : st) {
        QString file = GraphMetafileBase(f.state, 1);
        kp.NewRectGraph(file, 500, 300);
        {
            GraphWindowModel& w = f.state.graphs.GraphWindows(1);
            const PicturePass pass({onePass ? &w.picture1 : nullptr, onePass ? &w.Picture2 : nullptr});
            for (int s = 1; s <= 5000; ++s)
                InsertPoint(f.state, "S", (s * 37) % 100, (s * 53) % 100, 4, qRgb(255, 0, 0), s % 12 + 1);
        }
        kp.Finegraph();
    }
    st.SetItemsProcessed(st.iterations() * 5000);
}

void BM_FiveThousandSamplesOnALinearGraph(benchmark::State& st) { FiveThousandOnALinearGraph(st, false); }
BENCHMARK(BM_FiveThousandSamplesOnALinearGraph)->Unit(benchmark::kMillisecond);

void BM_FiveThousandSamplesOnALinearGraphInOnePass(benchmark::State& st) { FiveThousandOnALinearGraph(st, true); }
BENCHMARK(BM_FiveThousandSamplesOnALinearGraphInOnePass)->Unit(benchmark::kMillisecond);

void BM_FiveThousandSamplesOnATriangularGraph(benchmark::State& st) {
    Fixture f;
    Kalplot& kp = KalplotObj(f.state);
    ScriptedPrompter prompter;
    for (auto _ : st) {
        QString file = GraphMetafileBase(f.state, 1);
        kp.NewTriplot(file, 2, prompter);
        for (int s = 1; s <= 5000; ++s)
            T_InsertPoint(f.state, "S", s % 97, (s * 7) % 89, (s * 13) % 83 + 1, 4, qRgb(255, 0, 0), s % 12 + 1);
        kp.Finegraph();
    }
    st.SetItemsProcessed(st.iterations() * 5000);
}
BENCHMARK(BM_FiveThousandSamplesOnATriangularGraph)->Unit(benchmark::kMillisecond);

}  // namespace
