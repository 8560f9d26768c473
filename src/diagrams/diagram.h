#pragma once
// The fixed field boundaries and field names of a classification,
// discrimination or mantle end-member diagram, drawn into the graph being
// drawn (state.graphs.CurrentGraph), on screen and into its metafile.
//
// The caller has opened the graph's window and metafile (NewRectGraph,
// NewLogLogGraph or NewTriplot), set its axis limits and line width and, on
// X-Y graphs, drawn the axes; the samples come after, so their symbols lie
// over the field lines.  The plot drivers pass the graph's
// GraphDiagramName.

#include <QString>

namespace kalvora {

struct AppState;
struct FieldTable;
class Prompter;

// Draws the fields of `key` (compared exactly, case included).  True when
// the key has fields; false, drawing nothing, for any other key ("none"
// for a plain plot, "", "lebas", ...).  A log-log line that has no place
// says "An Error Occurred" through `prompter`.
bool Diagram(AppState& state, const QString& key, Prompter& prompter);

// Draws one table with the routine of its kind of axes.
void DrawFieldTable(AppState& state, const FieldTable& table, Prompter& prompter);

}  // namespace kalvora
