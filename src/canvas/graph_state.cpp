/*
 * Creates a slot's window model on first request and returns the same one until the store is
 * emptied.
 */
#include "canvas/graph_state.h"

#include "canvas/graph_window_model.h"

#include <stdexcept>

namespace kalvora {

GraphWindowModel& GraphState::GraphWindows(int g) {
    if (g < 1 || g > kGraphSlots) throw std::out_of_range("graph slot outside 1..15");
    if (!graphWindowStore[g]) {
        graphWindowStore[g] = std::make_shared<GraphWindowModel>(g);
        GraphWindowLoaded[g] = -1;  // the window's Load
        // Runs after the model is stored, so a callback asking for this slot gets it instead of
        // creating another.
        if (onGraphWindowCreated) onGraphWindowCreated(*graphWindowStore[g]);
    }
    return *graphWindowStore[g];
}

}  // namespace kalvora
