#pragma once
// Per-graph state of the 15 graph slots, kept in parallel per-slot arrays
// indexed by slot number (index 0 is never a slot).  Flags hold -1 for true
// and 0 for false.

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>

namespace kalvora {

inline constexpr int kGraphSlots = 15;
inline constexpr int kMaxModelsPerGraph = 25;
inline constexpr int kMaxRegisteredPoints = 5000;

// True for a graph slot, 1..15.
inline constexpr bool IsGraphSlot(int g) { return g >= 1 && g <= kGraphSlots; }

template <typename T>
using SlotArray = std::array<T, kGraphSlots + 1>;

// The axes of a classification diagram drawn in a slot, stored with its
// diagram key (GraphDiagramName) so that the graph window can tell the
// kinds apart without a key list: None for a graph that is no diagram.
enum class DiagramAxes : int8_t { None, Linear, LogLog, Ternary };

class AppEvents;
class GraphWindowModel;

// The events a GraphState announces its new windows to (those of the
// AppState that holds it).  The link belongs to where the state lives, not
// to its value: assigning a fresh GraphState to AppState::graphs keeps it,
// and a copy starts without one.
struct GraphEventsLink {
    AppEvents* to = nullptr;
    GraphEventsLink() = default;
    GraphEventsLink(const GraphEventsLink&) {}
    GraphEventsLink& operator=(const GraphEventsLink&) { return *this; }
};

struct GraphState {
    // ---- slot bookkeeping ----
    SlotArray<int16_t> GraphSlotUsed{};      // 1 = in use, 0 = free
    SlotArray<int16_t> GraphWindowLoaded{};  // -1 while the slot's window exists
    int16_t HighestGraphSlot = 0;

    // The slot's graph window, created on the first reference (which marks
    // the slot's window loaded and emits events.to->graphWindowCreated, so the
    // window class can show it); after a close the next reference creates a
    // fresh one.  See graph_window_model.h.
    GraphWindowModel& GraphWindows(int g);
    bool HasGraphWindow(int g) const { return IsGraphSlot(g) && graphWindowStore[g] != nullptr; }
    SlotArray<std::shared_ptr<GraphWindowModel>> graphWindowStore;
    // Where a new window is announced: AppState links its own events; a
    // GraphState without them announces nothing.
    GraphEventsLink events;

    // -1 when the slot's graph metafile was written completely by the last
    // drawing of the slot; 0 while it is being drawn, when it could not be
    // created, or when it was never drawn.  Copy and save refuse a slot with 0.
    SlotArray<int16_t> GraphMetafileValid{};

    // ---- kind ----
    SlotArray<int16_t> GraphIsXY{};
    SlotArray<int16_t> GraphIsTriangular{};
    SlotArray<int16_t> GraphIsREE{};
    SlotArray<int16_t> GraphIsSpider{};

    // ---- kind details and geometry ----
    SlotArray<QString> GraphDiagramName;
    SlotArray<DiagramAxes> GraphDiagramAxes{};  // set with the key; see DiagramAxes
    SlotArray<QString> GraphAxisMode;
    SlotArray<int16_t> GraphPlotWidth{};
    SlotArray<int16_t> GraphPlotHeight{};
    SlotArray<double> GraphPictureWidth{};
    SlotArray<double> GraphPictureHeight{};
    SlotArray<int16_t> GraphTriangleSize{};
    SlotArray<int16_t> GraphDiagramSize{};
    SlotArray<double> GraphXMax{}, GraphXMin{}, GraphYMax{}, GraphYMin{};
    SlotArray<double> GraphXStep{}, GraphYStep{};
    SlotArray<double> GraphXDecades{}, GraphYDecades{};
    SlotArray<double> DiagramXMaxLimit{}, DiagramXMinLimit{}, DiagramYMaxLimit{}, DiagramYMinLimit{};
    SlotArray<int16_t> GraphXElement{}, GraphYElement{};
    // A column number for a plain ternary plot, an apex label for a diagram.
    SlotArray<QVariant> GraphApexTop, GraphApexLeft, GraphApexRight;

    // ---- styles ----
    SlotArray<int16_t> GraphSymbolSize{};
    SlotArray<int16_t> GraphSymbolLineWidth{};
    SlotArray<int16_t> GraphLineWidth{};

    // ---- REE and spider graphs ----
    SlotArray<QString> GraphSpiderNormFile;
    SlotArray<QString> GraphSpiderCaption;  // a spider graph's reference choice as its caption showed it
    SlotArray<QString> GraphSpiderSampleList;
    SlotArray<int16_t> GraphSpiderSampleCount{};
    std::array<std::array<int16_t, 51>, kGraphSlots + 1> GraphSpiderSample{};

    // ---- model overlays ----
    SlotArray<int16_t> GraphModelCount{};
    std::array<SlotArray<int32_t>, kMaxModelsPerGraph + 1> GraphModelLineColour{};
    std::array<SlotArray<int32_t>, kMaxModelsPerGraph + 1> GraphModelSymbolColour{};
    // The rows of the graph's last model run: the fallback of every curve,
    // and what the project file stores.
    SlotArray<int16_t> GraphModelXRow{}, GraphModelYRow{};
    // The rows of model k of graph g ([k][g]), kept when a run adds or
    // replaces the model, so each curve is drawn with its own rows; 0 for a
    // model whose rows were never kept (the graph's rows then serve).
    std::array<SlotArray<int16_t>, kMaxModelsPerGraph + 1> ModelXRow{}, ModelYRow{};
    SlotArray<int16_t> GraphModelElementCount{};
    SlotArray<int16_t> GraphSpiderModelCount{};
    SlotArray<QString> LastC0, LastCA, LastC1, LastC2, LastCr, LastCw, LastCz;
    std::array<SlotArray<float>, 21> LastD{};

    // ---- point registry (count only; the points come with the symbols) ----
    SlotArray<int16_t> GraphPointCount{};
    // A graph drawn from a data set that a load has since replaced: its
    // registered points and patterns name samples of that earlier set, so it
    // reads out and delivers nothing until it is drawn again.
    SlotArray<bool> GraphFromEarlierData{};

    // ---- pattern store of REE and spider graphs ----
    // PatternLog[g][i][p]: log10 of the normalised value of element position
    // i (0..50) of pattern p (0..50) on graph g; cleared when the window closes.
    std::array<std::array<std::array<float, 51>, 51>, kGraphSlots + 1> PatternLog{};
    // The number of patterns the slot's last drawing stored (the program-wide
    // pattern number counts those of the graph being drawn).
    SlotArray<int16_t> GraphPatternCount{};

    // ---- program-wide scalars ----
    int16_t CurrentGraph = 0;
    int16_t HoverGraph = 0;
    int16_t ClickedGraph = 0;
    int32_t PlotWidth = 0;
    int32_t PlotHeight = 0;
    double PlotAspect = 0.0;
    int16_t TriangularReplot = 0;
    int16_t SpiderReplot = 0;
};

// Marks slot g as no diagram: key "none", axes None.
inline void ClearGraphDiagram(GraphState& gs, int g) {
    gs.GraphDiagramName[g] = QStringLiteral("none");
    gs.GraphDiagramAxes[g] = DiagramAxes::None;
}

}  // namespace kalvora
