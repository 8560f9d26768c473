#pragma once
// The rebuild of a graph from what its slot stores (GraphState), the
// current data set, the data table's symbol, colour and plot-flag columns,
// the CIPW results and the sample list of an REE or spider graph: AGG for
// the graph clicked last, and the same rebuild, with its own differences,
// for every open graph (refresh.h).
//
// The diagram key of the slot comes first (the ternary diagrams of the
// diagram table and Q'(F')-ANOR have their own placement), then the slot's
// kind: binary (through the binary drivers, which draw every other
// diagram's fields), plain ternary, REE pattern or spider pattern.
//
// A slot whose rebuild cannot be made (a missing column, an unreadable
// reference or list, a range that cannot be drawn) says why and keeps its
// picture and state; derived columns are reused, not appended again.

namespace kalvora {

struct AppState;
class Prompter;

enum class RebuildMode {
    Single,   // AGG: the graph clicked last, rebuilt for a symbol edit
    Refresh,  // one slot of the Refresh of every open graph
};

// Rebuilds slot g; true when it was drawn again.  CurrentGraph is left at g.
bool RebuildGraph(AppState& state, Prompter& prompter, int g, RebuildMode mode);

// AGG: rebuilds slot ClickedGraph.
bool AGG(AppState& state, Prompter& prompter);

// The decade normalisation of a binary graph's logarithmic axis that the
// Refresh applies: returns false (nothing changed) when the stored range
// cannot be normalised (a maximum of 0 or below, or a range the rule would
// invert).  A bound that already stands at its rule's value stays.
// deeperMinimum: a minimum of at most 1 goes one decade further down (the
// single logarithmic axis of a "normx-logy" or "logx-normy" graph).
bool NormaliseLogAxis(double& minimum, double& maximum, bool deeperMinimum);

}  // namespace kalvora
