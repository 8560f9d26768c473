#pragma once
// The binary-graph drivers: each draws the binary graph of slot
// CurrentGraph entirely from what the slot stores, on screen and into the
// graph metafile data/g10<g>.wmf: the window and metafile, the model
// curves, the axes, the diagram fields of GraphDiagramName, one symbol per
// plottable sample (registered in the point registry), one warning when
// samples fall outside the axes, the axis titles, and the metafile closed.
//
// A sample is plotted when its symbol code and plot flag are not 0, it
// passes the filters and neither of its two values is missing; it lies
// outside when a value rounded to six decimals is beyond a limit.  Such a
// sample is not drawn; it takes a registry point with an empty name.
//
// Every driver checks first what it needs (the slot, the colour of every
// sample it will draw, the square size of a log-log graph) and answers
// false, after a message and before drawing anything, when something is
// wrong.  Axes that cannot be drawn (an empty range, a step of 0) stop the
// drawing with a message; the metafile is then closed and marked incomplete.

#include "state/app_state.h"
#include "symbols/plot_helpers.h"

#include <QString>

#include <cstdint>

namespace kalvora {

class Prompter;

// Linear X and Y; linear X, logarithmic Y; logarithmic X, linear Y; both
// logarithmic (square, of the size that PlotsState::LogLogSize names).
bool DisegnaNormXNormY(AppState& state, Prompter& prompter);
bool DisegnaNormXLogY(AppState& state, Prompter& prompter);
bool DisegnaLogXNormY(AppState& state, Prompter& prompter);
bool DisegnaLogXLogY(AppState& state, Prompter& prompter);

// The driver of CurrentGraph's GraphAxisMode; false (after a message) for
// a mode that names none.
bool DrawBinaryGraph(AppState& state, Prompter& prompter);

// The axis mode of two scale captions ("LIN" or "LOG"): "normx-normy",
// "logx-normy", "normx-logy" or "logx-logy".
QString AxisModeOf(const QString& xScale, const QString& yScale);

// The symbol size ("Min" 2, "Med" 4, "Max" 6) and outline width ("1", "2")
// of graph g; another text keeps the graph's value, or the defaults 4 and 2
// when it has none.
void StoreSymbolStyle(GraphState& graphs, int g, const QString& size, const QString& width);

}  // namespace kalvora
