#pragma once
// Every classification, discrimination and isotope diagram of the Diagram
// menu, one entry each: its key (what a graph stores in GraphDiagramName),
// the menu control that chooses it, the dialog that plots it, its kind of
// axes, the columns it needs, its axis limits and the limits the graph
// options dialog keeps, its axis titles or apex labels, and how it finds
// and derives the columns it plots.  The menu, the two diagram dialogs, the
// field drawing and the graph rebuild all read this table; adding a diagram
// is one entry and its field table (field_tables).

#include "diagrams/diagram_columns.h"
#include "state/graph_state.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalvora {

enum class DiagramDialog { Linear, LogTernary };  // Form14, Form1

struct DiagramLimits {
    double xMin = 0, xMax = 0, xStep = 0, yMin = 0, yMax = 0, yStep = 0;
    // Smallest X maximum, largest X minimum, smallest Y maximum, largest Y
    // minimum that the graph options dialog accepts.
    double xMaxLimit = 0, xMinLimit = 0, yMaxLimit = 0, yMinLimit = 0;
};

// A column a diagram plots: one of the data set, or one it derives.  A
// FeOtot that the data set lacks is made from FeO and Fe2O3.
struct PlottedColumn {
    QString name;  // the data-set column; for a derived one, its first operand
    std::optional<Derived> derived{};
    // How the graph rebuild words this column missing ("I'm not able to
    // identify <name>", titled "Error"), where an apex differs: one graph's
    // rebuild puts a second blank before the name, the Refresh another title.
    bool rebuildSecondBlank = false;
    QString refreshTitle = QStringLiteral("Error");
};

// How a diagram finds the columns it plots.
enum class ColumnRule {
    Listed,       // each plotted column looked up, or derived
    AlkaliSum,    // X the first plotted column; Y the alkali sum, found under either name or derived
    FeOtotRatio,  // X FeOtot/MgO, derived; Y the second plotted column
    CipwNorm,     // ANOR and Q'-F' of the CIPW norm: no column of the data set
};

// Which samples outside the area a linear diagram counts in its warning.
enum class OutsideCount {
    FirstOutsidePositive,  // the value outside above 0, and the sample test
    SampleTest,            // the sample test alone
    Isotope,               // both values above 0, and the sample test
    EarlyTest,             // a sample without X above 0 or failing the test leaves no trace
};

// How a diagram's plot finds, derives and refuses its columns.  Every
// member has an initialiser, so that an entry may leave out the ones it
// keeps as they are.
struct ColumnRecipe {
    ColumnRule rule = ColumnRule::Listed;
    std::vector<PlottedColumn> plots{};  // X and Y, or the top, left and right apexes
    // Shown when a needed column is missing; empty: "I'm not able to
    // identify <column>" for the first one missing.
    QString refusal{};
    QString refusalTitle = QStringLiteral("Error");
    OutsideCount outside = OutsideCount::SampleTest;  // linear diagrams
    QString outsideTitle = QStringLiteral("Attention");
};

struct DiagramEntry {
    QString key;
    QString menuControl;
    DiagramDialog dialog = DiagramDialog::Linear;
    DiagramAxes axes = DiagramAxes::Linear;
    QStringList needs;     // the data-set columns it is made from
    DiagramLimits limits;  // X-Y diagrams; a triangle has none
    QStringList captions;  // X and Y titles, or the top, left and right apex labels
    ColumnRecipe recipe;
    // False for the one menu item whose key the dialog does not plot (the
    // dialog opens, Plot draws nothing), as the menu always had it.
    bool plotted = true;
};

// The refusal of a diagram whose columns are not at hand: "An Error
// Occurred: I'm not able to identify " and what is missing.
inline QString CannotIdentify(const QString& what) {
    return QStringLiteral("An Error Occurred: I'm not able to identify ") + what;
}

// Every entry, in the order the field drawing compares the keys.
const std::vector<DiagramEntry>& Diagrams();

// The entry of a key (compared exactly, case included) or of a menu
// control; nullptr for any other.
const DiagramEntry* FindDiagram(const QString& key);
const DiagramEntry* DiagramOfControl(const QString& control);

// True for a diagram plotted from the CIPW norm (Q'(F')-ANOR), which is
// computed before it is drawn; false for any other key.
bool DrawnFromCipwNorm(const QString& key);

// True when a plotted column is FeOtot as the data set holds it or as
// FeO and Fe2O3 make it (the AFM diagrams).
bool PlotsIron(const DiagramEntry& e);

// The derivations of the columns e plots, in their order.
std::vector<Derived> DerivationsOf(const DiagramEntry& e);

// The keys a dialog plots, in table order.
QStringList DiagramKeysOf(DiagramDialog dialog);

// Stores key in slot g with its kind of axes (None for a key of no entry).
void SetGraphDiagram(GraphState& graphs, int g, const QString& key);

}  // namespace kalvora
