/*
 * Walks the graph slots in ascending order, hands each used one to the single-graph rebuild in
 * Refresh mode and folds the results into one flag.
 */
#include "redraw/refresh.h"

#include "canvas/graph_window_model.h"
#include "redraw/graph_rebuild.h"
#include "state/app_state.h"

namespace kalvora {

bool RefreshAllGraphs(AppState& state, Prompter& prompter) {
    GraphState& gs = state.graphs;
    const int16_t saved = gs.CurrentGraph;
    const int highest = gs.HighestGraphSlot;
    bool all = true;
    for (int g = 1; g <= highest && g <= kGraphSlots; ++g) {
        gs.CurrentGraph = static_cast<int16_t>(g);
        if (gs.GraphSlotUsed[g] != 1) continue;
        GraphWindowModel& w = gs.GraphWindows(g);
        w.picture1.DrawWidth = 1;
        w.Picture2.DrawWidth = 1;
        // A used slot with no kind flag and no ternary axes still goes to the rebuild, but its
        // failure does not turn the result false.
        const bool kindless = gs.GraphIsXY[g] != kTrue && gs.GraphIsTriangular[g] != kTrue &&
                              gs.GraphIsREE[g] != kTrue && gs.GraphIsSpider[g] != kTrue &&
                              gs.GraphDiagramAxes[g] != DiagramAxes::Ternary;
        if (!RebuildGraph(state, prompter, g, RebuildMode::Refresh) && !kindless) all = false;
    }
    gs.CurrentGraph = saved;
    return all;
}

}  // namespace kalvora
