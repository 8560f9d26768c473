#pragma once
// Refresh: every graph slot in use (1 to HighestGraphSlot) drawn again from
// its stored state, as the rebuild of one graph does (graph_rebuild.h),
// with the Refresh's own differences: the logarithmic axes of binary graphs
// set to whole decades, the stored Q'(F')-ANOR limits with the norm
// computed again, the REE and spider lists read from their list files, the
// REE check of La, Sm, Eu and Yb, the presence markers of the two pattern
// dialogs reset, and an REE graph's spider models counted and drawn.
// Both drawing surfaces of every window get the width 1.  CurrentGraph
// keeps its value.  The popup's "Refresh" and the project file's Open call
// it.

namespace kalvora {

struct AppState;
class Prompter;

// True when every slot in use was drawn again; a slot that could not be
// was reported through `prompter` and keeps its picture.
bool RefreshAllGraphs(AppState& state, Prompter& prompter);

}  // namespace kalvora
