/*
 * Ties a model window to the graph it was prepared for and guards the start of a model run.
 * Prepare records the slot and a weak reference to its graph window; BeginModelRun then checks
 * that both still match, settles a pending change, tests the model limit and only at the end moves
 * CurrentGraph.
 */
#include "modelwindows/model_target.h"

#include "platform/prompter.h"
#include "state/app_state.h"

namespace kalvora {

QString TooManyElementsMessage(int elements, int limit) {
    return QStringLiteral("An Error Occurred: the graph's axes need %1 model elements; the window has room for %2")
        .arg(elements)
        .arg(limit);
}

void ModelTarget::Prepare(const AppState& state, int g) {
    slot_ = IsGraphSlot(g) ? static_cast<int16_t>(g) : int16_t{0};
    window_.reset();
    if (slot_ != 0) window_ = state.graphs.graphWindowStore[static_cast<size_t>(slot_)];
}

bool ModelTarget::Open(const AppState& state) const {
    if (!IsGraphSlot(slot_) || state.graphs.GraphSlotUsed[static_cast<size_t>(slot_)] == 0) return false;
    const std::shared_ptr<GraphWindowModel> now = state.graphs.graphWindowStore[static_cast<size_t>(slot_)];
    // The weak reference keeps no closed graph alive and locks to null once it is gone, so a new
    // graph in the same slot does not compare equal to it.
    const std::shared_ptr<GraphWindowModel> then = window_.lock();
    return now != nullptr && now == then;
}

bool ModelTarget::CheckOpen(const AppState& state, Prompter& prompter) const {
    if (Open(state)) return true;
    prompter.Message(QStringLiteral("An Error Occurred: the graph this window was opened for has been closed"),
                     MsgButtons::Ok, QStringLiteral("Error"));
    return false;
}

void ModelTarget::Enter(AppState& state) const { state.graphs.CurrentGraph = slot_; }

void SettleChangeRequest(AppState& state, int g) {
    if (state.ChangeModelMode == 0 || !IsGraphSlot(g)) return;
    const int k = state.models.ModelToChange;
    if (k < 1 || k > state.graphs.GraphModelCount[static_cast<size_t>(g)]) state.ChangeModelMode = 0;
}

bool AddsModelBeyondLimit(const AppState& state, int g) {
    if (!IsGraphSlot(g)) return false;
    return state.ChangeModelMode == 0 && state.graphs.GraphModelCount[static_cast<size_t>(g)] >= kMaxModelsPerGraph;
}

bool BeginModelRun(AppState& state, const ModelTarget& target, Prompter& prompter) {
    if (!target.CheckOpen(state, prompter)) return false;
    const int g = target.Slot();
    // Settling comes before the limit test: a change request for a model that is gone turns into
    // an addition, which a graph with 25 models must refuse.
    SettleChangeRequest(state, g);
    if (AddsModelBeyondLimit(state, g)) {
        prompter.Message(kTooManyModelsMessage);
        return false;
    }
    target.Enter(state);
    return true;
}

}  // namespace kalvora
