/*
 * Carries one symbol and colour edit from its opening to Ok or Cancel. Opening records the hovered
 * sample's name, its old codes, the graph slot and that slot's window; picks write straight into
 * the data grid. Cancel writes the old codes back, while apply can spread the new ones to other
 * samples and then redraws. Each step finds the row again by name, so the edit does not rely on
 * the row number staying the same.
 */
#include "redraw/symbol_edit.h"

#include "canvas/graph_window_model.h"
#include "dataset/data_set.h"
#include "diagrams/diagram_registry.h"
#include "plots/binary_drivers.h"
#include "redraw/graph_rebuild.h"
#include "state/app_state.h"
#include "state/text_record_file.h"

namespace kalvora {

namespace {

constexpr int kSymbolColumn = 1;  // data-table grid: symbol code
constexpr int kColourColumn = 2;  // data-table grid: colour code

// The edited sample's row, found again by its name; 0 when it is gone.
int EditedRow(const AppState& st) {
    if (st.redraw.SymbolEditSample.isEmpty()) return 0;
    const int s = FindSampleFirst(st, st.redraw.SymbolEditSample);
    return s >= 1 && s <= st.SampleCount ? s : 0;
}

bool Pick(AppState& st, int column, int code) {
    if (code < 1 || code > 12) return false;
    const int s = EditedRow(st);
    if (s == 0) return false;
    st.DataGrid.SetTextMatrix(s, column, QString::number(code));
    return true;
}

int CodeOf(const AppState& st, int column) {
    const int s = EditedRow(st);
    if (s == 0) return 0;
    const double v = LeadingNumber(st.DataGrid.TextMatrix(s, column));
    // The range test precedes the cast, so a huge number cannot overflow it; 2.5 or 13 gives 0,
    // the same answer as a missing sample.
    return v >= 1 && v <= 12 && v == static_cast<int>(v) ? static_cast<int>(v) : 0;
}

// The window slot g holds now, or nullptr when it is free.
const GraphWindowModel* WindowOf(AppState& st, int g) {
    GraphState& gs = st.graphs;
    // The order matters: the slot number is checked before it indexes GraphSlotUsed, and the
    // window is fetched only once it is known to exist.
    if (!IsGraphSlot(g) || gs.GraphSlotUsed[g] != 1 || !gs.HasGraphWindow(g)) return nullptr;
    return &gs.GraphWindows(g);
}

}  // namespace

// All checks come before the first write, so a refused opening leaves the previous edit's record
// as it was.
bool OpenSymbolEdit(AppState& st, int g) {
    const QString name = st.GraphWindow.HoverSampleName;
    if (name.isEmpty()) return false;
    const int s = FindSampleFirst(st, name);
    if (s < 1 || s > st.SampleCount) return false;
    RedrawState& r = st.redraw;
    r.SymbolEditSample = name;
    r.SymbolEditRow = static_cast<int16_t>(s);
    r.SymbolEditOldColour = st.DataGrid.TextMatrix(s, kColourColumn);
    r.SymbolEditOldSymbol = st.DataGrid.TextMatrix(s, kSymbolColumn);
    r.SymbolEditGraph = static_cast<int16_t>(g);
    r.SymbolEditWindow = WindowOf(st, g);
    return true;
}

bool PickSymbol(AppState& st, int code) { return Pick(st, kSymbolColumn, code); }
bool PickColour(AppState& st, int code) { return Pick(st, kColourColumn, code); }

int EditedSymbolCode(const AppState& st) { return CodeOf(st, kSymbolColumn); }
int EditedColourCode(const AppState& st) { return CodeOf(st, kColourColumn); }

bool CancelSymbolEdit(AppState& st) {
    const int s = EditedRow(st);
    if (s == 0) return false;
    st.DataGrid.SetTextMatrix(s, kSymbolColumn, st.redraw.SymbolEditOldSymbol);
    st.DataGrid.SetTextMatrix(s, kColourColumn, st.redraw.SymbolEditOldColour);
    return true;
}

bool ApplySymbolEdit(AppState& st, Prompter& p) {
    RedrawState& r = st.redraw;
    const int row = EditedRow(st);
    if (row == 0) return false;
    const int g = r.SymbolEditGraph;
    // The slot number alone is not enough, since the slot may have been freed and given to another
    // graph. Without the null test, a vanished window and an empty slot would both be nullptr and
    // compare as equal.
    const bool sameWindow = !r.SymbolEditWindow.isNull() && WindowOf(st, g) == r.SymbolEditWindow.data();
    if (r.SymbolEditAllSamples) {
        const QString symbol = st.DataGrid.TextMatrix(row, kSymbolColumn);
        const QString colour = st.DataGrid.TextMatrix(row, kColourColumn);
        for (int s = 1; s <= st.SampleCount; ++s) {
            // Both codes must equal the old pair, compared as text. If the sample goes from symbol
            // 3, colour 5 to symbol 7, colour 5, other rows with 3 and 5 follow, while a row with
            // 3 and 6 stays.
            if (st.DataGrid.TextMatrix(s, kSymbolColumn) != r.SymbolEditOldSymbol ||
                st.DataGrid.TextMatrix(s, kColourColumn) != r.SymbolEditOldColour)
                continue;
            st.DataGrid.SetTextMatrix(s, kSymbolColumn, symbol);
            st.DataGrid.SetTextMatrix(s, kColourColumn, colour);
        }
    }
    // Table changes made so far stand even when the graph has gone; only the redraw is skipped.
    if (!sameWindow) return false;
    GraphState& gs = st.graphs;
    // Each redraw clears the window itself once it can draw, so a graph that
    // cannot be drawn keeps its picture.
    if (r.SymbolEditAllSamples) {
        // AGG takes no slot number and rebuilds ClickedGraph, so that must name the edited graph
        // first.
        gs.ClickedGraph = static_cast<int16_t>(g);
        return AGG(st, p);
    }
    // Only this sample: a binary graph or diagram through its driver, every
    // other kind through its rebuild.
    const bool binary = gs.GraphIsXY[g] == kTrue && !DrawnFromCipwNorm(gs.GraphDiagramName[g]);
    if (!binary) return RebuildGraph(st, p, g, RebuildMode::Single);
    gs.CurrentGraph = static_cast<int16_t>(g);
    return DrawBinaryGraph(st, p);
}

}  // namespace kalvora
