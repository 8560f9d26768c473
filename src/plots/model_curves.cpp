/*
 * Empties the current graph's two pictures, marks the slot as XY and then signals for its model
 * curves, or signals nothing when the slot counts none.
 */
#include "plots/model_curves.h"

#include "canvas/graph_window_model.h"
#include "state/app_state.h"
#include "symbols/plot_helpers.h"

namespace kalvora {

void disegnaMOD(AppState& state, Prompter& prompter) {
    GraphState& gs = state.graphs;
    const int g = gs.CurrentGraph;
    if (!IsGraphSlot(g)) return;
    GraphWindowModel& w = gs.GraphWindows(g);
    w.picture1.Cls();
    w.Picture2.Cls();
    SetGraphKind(gs, g, GraphKind::XY);
    if (gs.GraphModelCount[g] > 0) emit state.events.drawModelCurves(g, prompter);
}

}  // namespace kalvora
