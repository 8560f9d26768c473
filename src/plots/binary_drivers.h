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

// The size type of a square-size text: 1, 2, 3 for "300x300", "500x500",
// "700x700", 0 for any other text.
int16_t SquareSizeType(const QString& text);

// The symbol size ("Min" 2, "Med" 4, "Max" 6) and outline width ("1", "2")
// of graph g; another text keeps the graph's value, or the defaults 4 and 2
// when it has none.
void StoreSymbolStyle(GraphState& graphs, int g, const QString& size, const QString& width);

// Symbol code and plot flag not 0, and the sample passes the filters.
bool PassesSampleTest(const AppState& state, int s);

// The first sample among those that `drawn` accepts whose colour code names
// no palette colour: "An Error Occurred: the colour of sample ..." and
// false.  True when every such sample has a colour.
template <typename Drawn>
bool ColoursUsable(AppState& state, Prompter& prompter, Drawn drawn);
bool ReportUnusableColour(AppState& state, Prompter& prompter, int s);
bool SampleHasColour(const AppState& state, int s);

template <typename Drawn>
bool ColoursUsable(AppState& state, Prompter& prompter, Drawn drawn) {
    for (int s = 1; s <= state.SampleCount; ++s)
        if (drawn(s) && !SampleHasColour(state, s)) return ReportUnusableColour(state, prompter, s);
    return true;
}

// The out-of-area warning, shown when count is above 0.
void OutOfAreaWarning(Prompter& prompter, int count, const QString& title);

}  // namespace kalvora
