/*
 * Hands out graph slots and takes them back, keeping GraphSlotUsed, HighestGraphSlot and the
 * stored window models in step. A slot is taken by marking it used; closing it clears its entries,
 * recomputes the highest slot and notifies the window model last.
 */
#include "canvas/graph_slots.h"

#include "state/graph_state.h"
#include "canvas/graph_window_model.h"
#include "platform/prompter.h"
#include "state/app_state.h"

namespace kalvora {

int TakeGraphSlot(GraphState& graphs, Prompter& prompter) {
    for (int i = 1; i <= kGraphSlots; ++i) {
        if (graphs.GraphSlotUsed[i] == 0) {
            graphs.CurrentGraph = static_cast<int16_t>(i);
            graphs.GraphSlotUsed[i] = 1;
            // A gap is filled without lowering the mark: with slots 1 and 3 in use, slot 2 is
            // taken and the highest stays 3.
            if (i > graphs.HighestGraphSlot) graphs.HighestGraphSlot = static_cast<int16_t>(i);
            return i;
        }
    }
    prompter.Message(QStringLiteral("I'm not able to open more than 15 windows. Please close one or more winndows!!!"),
                     MsgButtons::Ok, QStringLiteral("Attention!"));
    return 0;
}

void RecomputeHighestGraphSlot(GraphState& graphs) {
    for (int i = kGraphSlots; i >= 1; --i) {
        if (graphs.GraphSlotUsed[i] == 1) {
            graphs.HighestGraphSlot = static_cast<int16_t>(i);
            return;
        }
    }
    if (graphs.HighestGraphSlot == 1) graphs.HighestGraphSlot = 0;
}

void CloseGraphWindow(GraphState& graphs, int s) {
    if (!IsGraphSlot(s)) return;
    graphs.GraphSlotUsed[s] = 0;
    graphs.GraphModelCount[s] = 0;
    graphs.GraphFromEarlierData[s] = false;
    graphs.GraphSpiderModelCount[s] = 0;
    // Works only after GraphSlotUsed[s] is cleared above; otherwise the scan could still find this
    // slot.
    RecomputeHighestGraphSlot(graphs);
    graphs.GraphWindowLoaded[s] = 0;
    for (int p = 1; p <= 50; ++p)
        for (int i = 1; i <= 15; ++i) graphs.PatternLog[s][i][p] = 0.0f;
    graphs.GraphSpiderNormFile[s].clear();
    graphs.GraphSpiderSampleList[s].clear();
    graphs.GraphSpiderSampleCount[s] = 0;
    if (std::shared_ptr<GraphWindowModel> window = graphs.graphWindowStore[s]) {
        // The store is emptied before the notice, so code reacting to it no longer finds this
        // window, while the local pointer keeps the model alive until the call returns.
        graphs.graphWindowStore[s].reset();
        window->NotifyClosed();
    }
}

void FreeAllGraphSlots(GraphState& graphs) {
    for (int s = 1; s <= kGraphSlots; ++s) {
        if (graphs.GraphSlotUsed[s] == 1) {
            graphs.GraphSlotUsed[s] = 0;
            CloseGraphWindow(graphs, s);
        }
    }
    // Needed because the recomputation can keep an old value: after slots 1 and 3 are closed in
    // turn it still says 3.
    graphs.HighestGraphSlot = 0;
}

std::filesystem::path GraphMetafilePath(const AppState& state, int g) {
    // The number follows "g10" without padding, so slot 3 gives g103.wmf and slot 12 gives
    // g1012.wmf.
    return state.DataFolder() / ("g10" + std::to_string(g) + ".wmf");
}

QString GraphMetafileBase(const AppState& state, int g) {
    return QString::fromStdString((state.DataFolder() / ("g10" + std::to_string(g))).string());
}

}  // namespace kalvora
