#pragma once
// What every model window (the Models, phase-table, Mixing, Isotopic AFC and
// Spider Models windows) shares about the graph it works for and the limits
// of a model run.
//
// A model window works for one graph: the slot its opener or Change Model
// prepared it for, whatever graph the mouse has passed over since.  Its
// ModelTarget remembers that slot and the graph window it held then, so
// that a window whose graph was closed (the slot freed, perhaps taken by a
// new graph) refuses instead of adding a model to another graph.  Before
// RecuperoXY, the model call and the redraw the window sets CurrentGraph to
// the slot and passes the slot as numgraph.
//
// An OK that would add a model beyond the 25 of a graph refuses before it
// stores anything; so does one with more model elements than the window or
// the phase table has rows.
//
// Change Model reaches each window through ModelsState::changeModelRefill
// (state/models_state.h), which the window installs; a ratio-mixing model
// it refills leaves its stored weights in ModelsState::ChangedMixWeights.

#include <QString>

#include <cstdint>
#include <memory>

namespace kalvora {

struct AppState;
class GraphWindowModel;
class Prompter;

// The message of the 25-model limit (the openers and every OK).
inline const QString kTooManyModelsMessage = QStringLiteral("more than 25 models are not allowed");

// The D rows of the Models window and the element rows of the phase table.
inline constexpr int kModelWindowDRows = 10;
inline constexpr int kPhaseTableRows = 6;

// "An Error Occurred: this graph has N model elements; the window has room
// for LIMIT" (the text names both numbers).
QString TooManyElementsMessage(int elements, int limit);

class ModelTarget {
public:
    // Prepares the window for graph slot g (its opener, Change Model).
    void Prepare(const AppState& state, int g);
    // The slot prepared for; 0 before the first preparation.
    int16_t Slot() const { return slot_; }
    // True while the slot still holds the graph window it held when the
    // window was prepared.
    [[nodiscard]] bool Open(const AppState& state) const;
    // Open, or false after "An Error Occurred: the graph this window was
    // opened for has been closed" (title "Error").
    bool CheckOpen(const AppState& state, Prompter& prompter) const;
    // CurrentGraph = the slot.
    void Enter(AppState& state) const;

private:
    int16_t slot_ = 0;
    std::weak_ptr<GraphWindowModel> window_;
};

// A change request whose model no longer exists on graph g (Clear Model
// ran since Change Model) becomes an addition: ChangeModelMode = 0.
void SettleChangeRequest(AppState& state, int g);

// True when the next model run for graph g adds a model (ChangeModelMode 0)
// to a graph that already holds 25.
bool AddsModelBeyondLimit(const AppState& state, int g);

// The common start of a model window's OK for its target: the graph is
// still open, the change request is settled and the run would not add a
// 26th model ("more than 25 models are not allowed"); then CurrentGraph =
// the slot.  False after a message, with nothing stored.  The caller checks
// its own row limits (TooManyElementsMessage) after RecuperoXY.
bool BeginModelRun(AppState& state, const ModelTarget& target, Prompter& prompter);

}  // namespace kalvora
