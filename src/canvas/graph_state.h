#pragma once
// Per-graph state of the 15 graph slots, kept in parallel per-slot arrays
// indexed by slot number (index 0 is never a slot).  Flags hold -1 for true
// and 0 for false.

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

namespace kalvora {

inline constexpr int kGraphSlots = 15;
inline constexpr int kMaxModelsPerGraph = 25;
inline constexpr int kMaxRegisteredPoints = 5000;

template <typename T>
using SlotArray = std::array<T, kGraphSlots + 1>;

struct GraphState {
    // ---- slot bookkeeping ----
    SlotArray<int16_t> GraphSlotUsed{};      // 1 = in use, 0 = free
    SlotArray<int16_t> GraphWindowLoaded{};  // -1 while the slot's window exists
    int16_t HighestGraphSlot = 0;

    // ---- kind ----
    SlotArray<int16_t> GraphIsXY{};
    SlotArray<int16_t> GraphIsTriangular{};
    SlotArray<int16_t> GraphIsREE{};
    SlotArray<int16_t> GraphIsSpider{};

    // ---- kind details and geometry ----
    SlotArray<QString> GraphDiagramName;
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
    SlotArray<QString> GraphSpiderSampleList;
    SlotArray<int16_t> GraphSpiderSampleCount{};
    std::array<std::array<int16_t, 51>, kGraphSlots + 1> GraphSpiderSample{};

    // ---- model overlays ----
    SlotArray<int16_t> GraphModelCount{};
    std::array<SlotArray<int32_t>, kMaxModelsPerGraph + 1> GraphModelLineColour{};
    std::array<SlotArray<int32_t>, kMaxModelsPerGraph + 1> GraphModelSymbolColour{};
    SlotArray<int16_t> GraphModelXRow{}, GraphModelYRow{};
    SlotArray<int16_t> GraphModelElementCount{};
    SlotArray<int16_t> GraphSpiderModelCount{};
    SlotArray<QString> LastC0, LastCA, LastC1, LastC2, LastCr, LastCw, LastCz;
    std::array<SlotArray<float>, 21> LastD{};

    // ---- point registry (count only; the points come with the symbols) ----
    SlotArray<int16_t> GraphPointCount{};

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

}  // namespace kalvora
