#pragma once
// Every classification, discrimination and isotope diagram of the Diagram
// menu, one entry each: its key (what a graph stores in GraphDiagramName),
// the menu control that chooses it, the dialog that plots it, its kind of
// axes, the columns it needs, its axis limits and the limits the graph
// options dialog keeps, and its axis titles or apex labels.  The menu, the
// two diagram dialogs, the field drawing and the graph rebuild all read
// this table; adding a diagram is one entry, its field table (field_tables)
// and its plot recipe (diagram_plots).

#include "state/graph_state.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalvora {

enum class DiagramDialog { Linear, LogTernary };  // Form14, Form1

struct DiagramLimits {
    double xMin = 0, xMax = 0, xStep = 0, yMin = 0, yMax = 0, yStep = 0;
    // Smallest X maximum, largest X minimum, smallest Y maximum, largest Y
    // minimum that the graph options dialog accepts.
    double xMaxLimit = 0, xMinLimit = 0, yMaxLimit = 0, yMinLimit = 0;
};

struct DiagramEntry {
    QString key;
    QString menuControl;
    DiagramDialog dialog = DiagramDialog::Linear;
    DiagramAxes axes = DiagramAxes::Linear;
    QStringList needs;     // the data-set columns it is made from
    DiagramLimits limits;  // X-Y diagrams; a triangle has none
    QStringList captions;  // X and Y titles, or the top, left and right apex labels
    // False for the one menu item whose key the dialog does not plot (the
    // dialog opens, Plot draws nothing), as the menu always had it.
    bool plotted = true;
};

// Every entry, in the order the field drawing compares the keys.
const std::vector<DiagramEntry>& Diagrams();

// The entry of a key (compared exactly, case included) or of a menu
// control; nullptr for any other.
const DiagramEntry* FindDiagram(const QString& key);
const DiagramEntry* DiagramOfControl(const QString& control);

// The keys a dialog plots, in table order.
QStringList DiagramKeysOf(DiagramDialog dialog);

// Stores key in slot g with its kind of axes (None for a key of no entry).
void SetGraphDiagram(GraphState& graphs, int g, const QString& key);

}  // namespace kalvora
