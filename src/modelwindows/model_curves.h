#pragma once
// The model curves of a binary graph: every model 1..GraphModelCount of
// the graph read back from its curve file data/<g>modello<k>.txt and drawn
// under the axes and samples, each step inside the plot box as a model point
// (registered as "MODEL:  k") and consecutive steps joined by segments cut
// at the box.
//
// The box of a linear side runs from the axis minimum to its maximum; that
// of a logarithmic side over the whole decades the axis shows (AxisDecades:
// an axis maximum of 150 gives 1000), and a value of 0 or less lies outside
// it.  A segment is cut linearly in data
// units on every kind of side.  A segment whose first step lies outside the
// box is skipped on a linear graph and ends the model's segments on a graph
// with a logarithmic side.
//
// Each curve is drawn with the rows its own run kept (GraphState::ModelXRow
// and ModelYRow), the graph's rows where none were kept.  A curve file that
// cannot be read, or that is larger than the model tables (more than 20
// rows, more than 5002 steps), is reported once ("An Error Occurred: ...",
// naming it) and skipped; the other curves and the rest of the graph are
// drawn.  So is a file whose style numbers lie outside what they are drawn
// with (StyleNumbersProblem).  Only the steps the tables hold (1..5000) are
// copied.  A curve shows at most one message per drawing.

#include <optional>
#include <utility>
#include <vector>

class QObject;

namespace kalvora {

struct AppState;
struct GraphState;
class Prompter;

// The plot box of a model curve, in data units.
struct ModelBox {
    double xl = 0, xu = 0, yl = 0, yu = 0;
};

// The box of graph g by its axis mode; nullopt for a mode that is none of
// the four binary modes.
std::optional<ModelBox> ModelCurveBox(const GraphState& gs, int g);

// The box test of a point of graph g: on a linear side min <= v <= max, on a
// logarithmic side v > 0 and a <= Log10 v <= b + 1.
bool InModelBox(const GraphState& gs, int g, double x, double y);

// P2 = (x2, y2) cut to the box by the four rules (x above, x below, y above,
// y below, the first that holds, until none holds), linear in data units;
// nullopt when a rule would divide by zero.
struct CutEnd {
    double x = 0, y = 0;
};
std::optional<CutEnd> CutToBox(double x1, double y1, double x2, double y2, const ModelBox& box);

// What a curve of graph g draws from its steps (x, y), already rounded:
// the steps inside the box (1-based) as points, then the segments, each
// from a step inside the box to the next step cut to the box.  A cut that
// would divide by zero counts in zeroDivisions and draws nothing.
struct CurveSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct CurvePlan {
    std::vector<int> points;
    std::vector<CurveSegment> segments;
    int zeroDivisions = 0;
};
CurvePlan PlanModelCurve(const GraphState& gs, int g, const std::vector<std::pair<double, double>>& steps);

// The curves of graph g, drawn on its window and into its open metafile
// (the body of the drivers' model drawing, which InstallModelCurves
// connects to AppEvents::drawModelCurves).  CurrentGraph must be g.  The
// messages go to `prompter`.
void DrawModelCurves(AppState& state, int g, Prompter& prompter);
// Connects the drawing for as long as context lives (the main window).
void InstallModelCurves(AppState& state, QObject& context);

// Two older forms of the same drawing that nothing calls: both read
// data/modello<k>.txt (no graph number), draw against the linear box with
// the linear line whatever the axis mode, and end a model's segments at the
// first step outside.  disegnaMOD1 draws graph ClickedGraph (made
// CurrentGraph), clears picture1 only, rounds to five decimals, names its
// points "MODEL: " alone and closes the metafile; RidisegnaMod clears
// nothing, reads the steps into 0..J-1, sets ModelElementCount, and draws
// step 0 and then each segment's first step with the segment, up to
// ModelStepCount.
void disegnaMOD1(AppState& state, Prompter& prompter);
void RidisegnaMod(AppState& state, Prompter& prompter);

}  // namespace kalvora
