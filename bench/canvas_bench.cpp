// Drawing 5000 sample symbols on both surfaces of a graph: the screen
// picture and the graph metafile, as one drawing pass does.

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "state/app_state.h"

#include "bench_graph.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kalvora;

struct Fixture : bench::GraphFixture {
    Fixture() : GraphFixture("kalvora_canvas_bench") {}
};

// Drawing passes over a linear 500 x 300 graph in slot 1: `prepare` sets up
// the picture, then `draw` puts one symbol at each of 5000 places spread over
// the plot box, at (x, y) on the picture and (xm, ym) in the metafile.
template <class Prepare, class Draw>
void DrawingPasses(benchmark::State& st, Prepare prepare, Draw draw) {
    Fixture f;
    Kalplot& kp = KalplotObj(f.state);
    for (auto _ : st) {
        QString file = GraphMetafileBase(f.state, 1);
        kp.NewRectGraph(file, 500, 300);
        PictureBox& pic = f.state.graphs.GraphWindows(1).picture1;
        prepare(pic);
        for (int i = 0; i < 5000; ++i) {
            const double x = 100 + (i * 37) % 500, y = 100 + (i * 53) % 300;
            const int xm = 100 + (i * 29) % 400, ym = 10 + (i * 31) % 240;
            draw(kp, pic, x, y, xm, ym);
        }
        kp.Finegraph();
    }
}

// 5000 open squares: a box on the picture and a five-record square in the
// metafile (pen, select, polyline, select back, delete): 25000 records.
void BM_FiveThousandSquaresOnBothSurfaces(benchmark::State& st) {
    DrawingPasses(
        st,
        [](PictureBox& pic) {
            pic.DrawWidth = 1;
            pic.FillStyle = 1;
        },
        [](Kalplot& kp, PictureBox& pic, double x, double y, int xm, int ym) {
            pic.Line(x - 2, y - 2, x + 2, y + 2, qRgb(0, 0, 255), PictureBox::LineKind::Box);
            kp.L_Rectangle(xm - 2, ym - 2, xm + 2, ym + 2, 0, 1, qRgb(0, 0, 255), 0);
        });
    st.counters["records"] = 25000;
}
BENCHMARK(BM_FiveThousandSquaresOnBothSurfaces)->Unit(benchmark::kMillisecond);

// 5000 filled circles: the heaviest symbol (pen and brush, nine records).
void BM_FiveThousandFilledCirclesOnBothSurfaces(benchmark::State& st) {
    DrawingPasses(
        st,
        [](PictureBox& pic) {
            pic.FillStyle = 0;
            pic.FillColor = qRgb(255, 0, 0);
        },
        [](Kalplot& kp, PictureBox& pic, double x, double y, int xm, int ym) {
            pic.Circle(x, y, 3, qRgb(255, 0, 0));
            kp.LF_Circle(xm, ym, 2, 1, qRgb(0, 0, 0), 0, qRgb(255, 0, 0));
        });
    st.counters["records"] = 45000;
}
BENCHMARK(BM_FiveThousandFilledCirclesOnBothSurfaces)->Unit(benchmark::kMillisecond);

}  // namespace
