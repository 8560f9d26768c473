/*
 * Checks the texts of a ternary plot against the data set, then draws the samples into a graph
 * slot. The checks run before the slot is chosen, so a refusal leaves the graphs alone. Once a
 * slot is held, its columns, style and size are stored there first, because the samples are
 * inserted with the stored symbol size and a later rebuild reads the same fields. One test, drawn,
 * decides both whose colours are checked and which samples are inserted.
 */
#include "plots/triangular_plot.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "dataset/data_set.h"
#include "platform/prompter.h"
#include "plots/binary_drivers.h"
#include "state/app_state.h"
#include "symbols/sample_style.h"
#include "symbols/ternary_symbols.h"

#include <array>

namespace kalvora {

namespace {

const QString kError = QStringLiteral("Error");

}  // namespace

PlotOutcome PlotTriangular(AppState& state, Prompter& prompter, const TriangularPlotTexts& t) {
    auto refuse = [&](const QString& text) {
        prompter.Message(text, MsgButtons::Ok, kError);
        return PlotOutcome::Refused;
    };
    if (state.DataLoaded != kTrue) return refuse(QStringLiteral("An Error Occurred: open an input file first"));
    const int16_t sizeType = SquareSizeType(t.size);
    if (sizeType == 0)
        return refuse(
            QStringLiteral("An Error Occurred: the graph size must be 300x300, 500x500 or 700x700, not \"%1\"")
                .arg(t.size));
    const std::array<QString, 3> names{t.a, t.b, t.c};
    std::array<int16_t, 3> col{};
    for (size_t i = 0; i < 3; ++i) {
        col[i] = FindColumn(state, names[i]);
        if (col[i] == kColumnNotFound)
            return refuse(QStringLiteral("An Error Occurred: no column is named \"%1\"").arg(names[i]));
    }
    // Shares need a positive sum: values 0, 0 and 5 pass and land on an apex, while one missing or
    // negative value drops the sample.
    auto drawn = [&](int s) {
        if (!PassesSampleTest(state, s)) return false;
        double sum = 0;
        for (int16_t c : col) {
            const double v = state.SampleValues(s, c);
            if (IsMissing(v) || v < 0) return false;
            sum += v;
        }
        // Three zeros have no place in the triangle.
        return sum != 0;
    };
    if (!ColoursUsable(state, prompter, drawn)) return PlotOutcome::Refused;

    GraphState& gs = state.graphs;
    const int asked = state.plots.TriangularReplotSlot;
    // The stored slot may have been closed or reused for another kind of graph since the double
    // click, so a redraw needs it to be still in use and still triangular; otherwise a new slot is
    // taken.
    const bool redraw = gs.TriangularReplot == kTrue && IsGraphSlot(asked) && gs.GraphSlotUsed[asked] == 1 &&
                        gs.GraphIsTriangular[asked] == kTrue;
    int g = 0;
    if (redraw) {
        g = asked;
        gs.CurrentGraph = static_cast<int16_t>(g);
        GraphWindowModel& w = gs.GraphWindows(g);
        w.picture1.Cls();
        // NewTriplot grows the window again to the plot's size.
        w.SetSizeTwips(140, 120);
    } else {
        g = TakeGraphSlot(gs, prompter);
        if (g == 0) return PlotOutcome::NoSlot;
        gs.GraphModelCount[g] = 0;
    }
    // The redraw request is used up here, after a slot is secured, so a NoSlot return keeps it for
    // the next Plot.
    gs.TriangularReplot = kFalse;
    state.plots.TriangularReplotSlot = 0;

    gs.GraphPointCount[g] = 0;
    StoreSymbolStyle(gs, g, t.symbolSize, t.symbolWidth);
    gs.GraphApexTop[g] = col[0];
    gs.GraphApexLeft[g] = col[1];
    gs.GraphApexRight[g] = col[2];
    SetGraphKind(gs, g, GraphKind::Triangular);
    ClearGraphDiagram(gs, g);
    gs.GraphTriangleSize[g] = sizeType;

    Kalplot& kp = KalplotObj(state);
    Kalplot::PassGuard guard(kp);
    QString file = GraphMetafileBase(state, g);
    kp.NewTriplot(file, sizeType, prompter);
    for (int s = 1; s <= state.SampleCount; ++s) {
        if (!drawn(s)) continue;
        T_InsertPoint(state, state.SampleNames[static_cast<size_t>(s)], state.SampleValues(s, col[0]),
                      state.SampleValues(s, col[1]), state.SampleValues(s, col[2]), gs.GraphSymbolSize[g],
                      *SampleColour(state, s), SampleSymbolCode(state, s));
    }
    kp.TAssi(qRgb(0, 0, 0));
    kp.Finegraph();
    return PlotOutcome::Drawn;
}

}  // namespace kalvora
