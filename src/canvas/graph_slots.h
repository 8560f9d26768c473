#pragma once
// Taking and freeing the 15 graph slots, and the path of a slot's graph
// metafile.

#include <QString>

#include <filesystem>

namespace kalvora {

struct AppState;
struct GraphState;
class Prompter;

// The first free slot 1..15: marks it used, makes it CurrentGraph, raises
// HighestGraphSlot.  With every slot in use shows "I'm not able to open more
// than 15 windows. Please close one or more winndows!!!" (title
// "Attention!") and answers 0, changing nothing.
int TakeGraphSlot(GraphState& graphs, Prompter& prompter);

// After a slot was freed: the highest slot still in use, scanning 15 down
// to 1; with none in use the value stays, except that 1 becomes 0.
void RecomputeHighestGraphSlot(GraphState& graphs);

// The close of slot s's graph window (its close box, or the closing of the
// data window): frees the slot, resets its model count, loaded flag,
// pattern store and REE/spider entries, recomputes HighestGraphSlot, tells
// the window model (closed()) and drops it, so the next reference creates a
// fresh window.  The graph metafile is not touched.  The caller clears the
// status bar.  Slots outside 1..15 are ignored.
void CloseGraphWindow(GraphState& graphs, int s);

// The closing of the data window: closes the window of every slot in use
// and sets HighestGraphSlot to 0.
void FreeAllGraphSlots(GraphState& graphs);

// data\g10<g>.wmf, and the same without its extension (the form the plot
// commands pass to the graph-window procedures, which append ".wmf").
std::filesystem::path GraphMetafilePath(const AppState& state, int g);
QString GraphMetafileBase(const AppState& state, int g);

}  // namespace kalvora
