#pragma once
// The Plot commands of the two diagram dialogs: the linear diagram dialog
// (Form14: K2O-SiO2, TAS, andesite types, SiO2-FeOtot/MgO, Ti-Zr, the
// mantle end-member diagrams and Q'(F')-ANOR) and the log-log and ternary
// diagram dialog (Form1: the trace-element discrimination diagrams on
// log-log axes, AFM and the ternary discrimination diagrams).
//
// A command checks everything before it takes a graph slot: the key, the
// size, the columns the diagram needs, the room for the columns it derives
// and the colour of every sample it may draw.  A refusal shows its message
// and changes nothing; a slot is taken only for a diagram that will be
// drawn, and is given back if a derivation still fails.
//
// Derived columns (the alkali sum, FeOtot, ratios, sums and scaled
// elements) are appended once per data set: a later plot finds a derived
// column of the same name and computes its values again in place.

#include <QString>
#include <QStringList>

#include "diagrams/diagram_columns.h"
#include "diagrams/diagram_registry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace kalvora {

struct AppState;
class Prompter;

// What the dialogs' lists and boxes hold when Plot is pressed.
struct DiagramDialogTexts {
    QString width, height;  // Form14's "Width" and "Height" boxes
    QString graphSize;      // Form1's "Graph Dim" list ("300x300", "500x500", "700x700")
    QString symbolSize;     // "Min", "Med", "Max"
    QString symbolWidth;    // "1", "2"
    QString lineWidth;      // "1", "2"
};

enum class DiagramPlotOutcome {
    Drawn,       // a graph was drawn into a new slot
    Refused,     // a message said what is missing or wrong; nothing was drawn or kept
    NoSlot,      // every graph slot is in use (the 15-windows message)
    UnknownKey,  // the dialog has no diagram for the key: nothing happens
};

// The keys each dialog draws.
const QStringList& LinearDiagramKeys();
const QStringList& LogTernaryDiagramKeys();

[[nodiscard]] DiagramPlotOutcome PlotLinearDiagram(AppState& state, Prompter& prompter, const QString& key,
                                                   const DiagramDialogTexts& texts);
[[nodiscard]] DiagramPlotOutcome PlotLogTernaryDiagram(AppState& state, Prompter& prompter, const QString& key,
                                                       const DiagramDialogTexts& texts);

// True when the data set holds every column entry e needs; else its
// refusal (or "I'm not able to identify <column>" for the first one
// missing) and false.
[[nodiscard]] bool DiagramNeedsMet(const AppState& state, Prompter& prompter, const DiagramEntry& e);

// Inserts into graph g (being drawn) every sample that `drawn` accepts, at
// its values in the top, left and right apex columns.
void InsertTernarySamples(AppState& state, int g, const std::array<int16_t, 3>& apexes,
                          const std::function<bool(int)>& drawn);

// Draws ternary diagram `entry` into graph g, whose key and size type are
// stored: its apex labels and kind, the field boundaries, the samples that
// `drawn` accepts and the triangle.  The colours must have been checked.
void DrawTernaryDiagram(AppState& state, Prompter& prompter, int g, const DiagramEntry& entry,
                        const std::array<int16_t, 3>& apexes, const std::function<bool(int)>& drawn);

// What drawing a Q'(F')-ANOR graph does when its axes cannot be drawn from
// the graph's limits and steps: the graph options dialog, whose limits the
// user typed, stops; the plot and the rebuild, whose limits are the
// diagram's own, draw on.
enum class QfAnorAxesFailure { Stop, DrawOn };

// Draws Q'(F')-ANOR graph g into a new metafile of its size: the frame and
// axes, the diagram's fields and every sample at its place in the norm,
// then warns (under outsideTitle) of the samples outside the area.  False
// only when the axes failed and onFailure is Stop (nothing after the frame
// is drawn then).  The caller holds the drawing pass and sets the titles.
[[nodiscard]] bool DrawQfAnorGraph(AppState& state, Prompter& prompter, int g, const QString& outsideTitle,
                                   QfAnorAxesFailure onFailure);

// The plot width and height, in pixels, that the linear diagram dialog
// accepts (after rounding the boxes' numbers to whole pixels).
inline constexpr int kDiagramMinPixels = 1;
inline constexpr int kDiagramMaxPixels = 5000;

}  // namespace kalvora
