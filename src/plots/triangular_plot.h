#pragma once
// The Plot command of the Triangular Plot dialog: a ternary diagram of
// three columns, A at the top apex, B at the lower left, C at the lower
// right, each sample placed by its three values as shares of their sum.

#include "plots/binary_plot.h"

#include <QString>

namespace kalvora {

struct AppState;
class Prompter;

struct TriangularPlotTexts {
    QString a, b, c;      // Combo1, Combo2, Combo3: the column names
    QString size;         // Combo4: "300x300", "500x500", "700x700"
    QString symbolSize;   // Combo7: "Min", "Med", "Max"
    QString symbolWidth;  // Combo5: "1", "2"
};

// The Plot command.  In redraw mode (GraphState::TriangularReplot set by a
// double click on a triangular graph, PlotsState::TriangularReplotSlot its
// slot) it redraws that graph in its slot, or opens a new graph when that
// graph has been closed since; otherwise it takes a new slot.  Everything
// is checked first: a refusal changes nothing and keeps the redraw mode.
// A sample is drawn when it passes the sample test and its three values
// are present, none below 0 and not all 0.
[[nodiscard]] PlotOutcome PlotTriangular(AppState& state, Prompter& prompter, const TriangularPlotTexts& texts);

}  // namespace kalvora
