#pragma once
// What the mouse does on a graph window, apart from the widgets: the items
// of the popup menu by graph kind, the case a double click opens, the pick
// requests a press serves, and the model-point check.  The graph window
// (graph_window.cpp) calls these and applies their answers.

#include "state/graph_window_state.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kalvora {

struct AppState;
struct PointRegistry;

// ---- after a load ----
// Every graph open when a data set is installed was drawn from the earlier
// one: each is marked so (GraphFromEarlierData) and the hovered name is
// forgotten.  Drawing a graph again clears its mark.
void MarkGraphsFromEarlierData(AppState& state);

// ---- hover ----
// The hover ends: the red marker of the window that shows it is hidden and
// the hovered name forgotten.  True when a read-out was shown (the caller
// clears the status bar).  A move that hits no point ends it, and so does
// any redraw of the graph that shows it (EndHoverOnGraph), so the popup's
// sample commands and the picks act only on the point under the mouse.
bool EndHover(AppState& state);
bool EndHoverOnGraph(AppState& state, int g);
// What a mouse move found: the status-bar texts, the marker's centre (in
// the scale of the picture moved over) and the hovered name.
struct HoverHit {
    QString panel1, panel2, panel3;
    double markerX = 0, markerY = 0;
    QString name;
};
struct HoverResult {
    std::optional<HoverHit> hit;  // the last point hit in registry order
    int pattern = 0;              // REE or spider pattern to highlight, 0 none
};
// A move to (x, y) on picture1 / Picture2 of slot g; mostraSpecifiche is the
// drawing object's flag that enables the X-Y point tests.
HoverResult HoverOnPicture1(const AppState& state, const PointRegistry& points, int g, double x, double y,
                            bool mostraSpecifiche);
HoverResult HoverOnPicture2(const AppState& state, const PointRegistry& points, int g, double x, double y,
                            bool mostraSpecifiche);

// The popup menu's items whose visibility depends on the graph, in menu
// order, with their visibility for slot g.
std::vector<std::pair<QString, bool>> GraphPopupItems(const AppState& state, int g);
// True when slot g is a plain X-Y plot (diagram "none"): the only graph
// whose release sets the visibility of "Change Model" from the status bar.
bool IsPlainXYGraph(const AppState& state, int g);
// True when status-bar panel 1 names a point of a model curve.
bool PanelNamesModelPoint(const QString& panel1);

// The double-click case on picture1 / Picture2 of slot s's window, after
// its state changes (CurrentGraph, TriangularReplot); nullopt: nothing.
// While CurrentGraph is a ternary diagram (GraphDiagramAxes Ternary), a
// double click on picture1 does nothing.
std::optional<GraphDoubleClick> DoubleClickOnPicture1(AppState& state, int s);
std::optional<GraphDoubleClick> DoubleClickOnPicture2(AppState& state, int s);
// ---- picks ----
// True when a name can be delivered: not empty (a sample outside the axes)
// and not a point of a model curve.
bool IsPickableName(const QString& name);
// The picks one press serves, in the order of the picture pressed
// (picture 1 or 2), each cleared; armed picks stay armed when the hovered
// name cannot be delivered.  On picture1 with PickForMixing the end
// members go to the Mixing Window with the sample's X and Y values.  The
// graph window says each in a message (PickMessage) and announces it
// (AppEvents::pickServed); the window that asked writes it into its control.
std::vector<ServedPick> ServePicks(AppState& state, int picture);
// "<name> Selected".
QString PickMessage(const ServedPick& pick);

// ---- model points ----
// The model number k named by panel 1 ("Sample: MODEL:  k"), when it is
// 1..GraphModelCount of slot g; nullopt otherwise.
std::optional<int> ModelPointOnPanel(const AppState& state, int g, const QString& panel1);
// The model-point check: the element names and partition coefficients of
// model k of graph g, read from its description file into the model rows'
// names and ModelD.  False (nothing changed) when the file is missing or short.
[[nodiscard]] bool ReadModelPointElements(AppState& state, int g, int k);

}  // namespace kalvora
