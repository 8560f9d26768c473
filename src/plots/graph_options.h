#pragma once
// The graph options dialog's work: its OK, which redraws a binary graph in
// its own slot with other columns, scales, limits, steps or size (the
// Q'(F')-ANOR diagram through a redraw of its own), and the range
// proposals behind its column lists, scale toggles and "refresh" buttons.

#include "operations/elab_dati.h"

#include <QString>

#include <optional>

namespace kalvora {

struct AppState;
class Prompter;

// What the dialog's boxes and lists hold when OK is pressed.
struct GraphOptionsTexts {
    QString xColumn, yColumn;            // Combo1, Combo2
    QString xScale, yScale;              // Label8, Label7: "LIN" or "LOG"
    QString xMax, xMin, xStep;           // Text1, Text2, Text3
    QString yMax, yMin, yStep;           // Text4, Text5, Text6
    QString xTopExponent, xLowExponent;  // Text8, Text7
    QString yTopExponent, yLowExponent;  // Text10, Text9
    QString width, height;               // Text11, Text12
    QString squareSize;                  // Combo6
};

enum class OptionsOutcome {
    Redrawn,        // the graph was drawn again by its driver
    QfAnorRedrawn,  // the Q'(F')-ANOR diagram was drawn again
    Refused,        // a message said what was wrong; nothing was stored
    Failed,         // the settings were stored but the drawing stopped (with a message)
};

// OK for graph g, the graph the dialog was opened for.  Everything is
// checked before anything is stored: the graph is still an open binary
// graph; a linear axis has a step above 0 and a maximum above its minimum;
// a logarithmic axis has two numbers as exponents, the upper above the
// lower; the plot size is a number of pixels in range (or, with both axes
// logarithmic, the square size is one of the three); on a diagram the
// limits keep its fields in view ("Values < 77are not allowed for Xmax"),
// on a logarithmic axis as powers of ten.  A new X or Y column drops the
// graph's model curves.
[[nodiscard]] OptionsOutcome ApplyGraphOptions(AppState& state, Prompter& prompter, int g,
                                               const GraphOptionsTexts& texts);

// Which control asked for a range proposal: a column list (or a column
// picked for it), a scale toggle, or a "refresh" button.
enum class ProposalMember { ColumnList, Toggle, Refresh };

// The proposal for one axis from the samples a binary graph of columns
// xName and yName would draw.  The toggles and "refresh" take the upper
// exponent as Int(log10 M) + 1 for every M; "refresh" also keeps a lower
// limit that only the widening made negative at 0.  Empty when the axis
// files could not be written or read (a message has said why) or nothing
// can be plotted ("An Error Occurred: nothing to plot ..."): the boxes then
// keep what they hold.
[[nodiscard]] std::optional<AxisRangeFields> ProposeAxisRange(AppState& state, Prompter& prompter, const QString& xName,
                                                              const QString& yName, AxisKind axis,
                                                              ProposalMember member);

}  // namespace kalvora
