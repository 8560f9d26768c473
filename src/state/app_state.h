#pragma once
// The program-wide state of Kalvora: the one data set, the state flags, the
// data-table grid's cells and the per-graph state.  One instance lives in
// App; every window and computation receives a reference, so a test builds a
// fresh state of its own.

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "state/app_events.h"
#include "state/class_instance.h"
#include "state/zeroed_store.h"
#include "state/graph_state.h"
#include "state/graph_window_state.h"
#include "state/symbols_state.h"
#include "state/operations_state.h"
#include "state/models_state.h"
#include "state/norms_state.h"
#include "state/import_state.h"
#include "state/patterns_state.h"
#include "state/diagrams_state.h"
#include "state/plots_state.h"
#include "state/redraw_state.h"
#include "platform/flex_grid_model.h"

namespace kalvora {

inline constexpr int kMaxColumns = 100;
inline constexpr int kMaxSamples = 5000;
inline constexpr int kMaxLegend = 40;
// FindColumn's answer for a column that does not exist.
inline constexpr int16_t kColumnNotFound = 101;
// A value that an analysis lacks; compared by exact equality.
inline constexpr double kMissingValue = -12345.67;

// Flags are 16-bit booleans: -1 true, 0 false.
inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

// The data grid's fixed columns: column 0 holds the sample names, columns
// 1, 2, 3 each sample's symbol code, colour code and plot flag (0 or 1); the
// values start in column 4.
inline constexpr int kGridSymbolCol = 1;
inline constexpr int kGridColourCol = 2;
inline constexpr int kGridPlotFlagCol = 3;
inline constexpr int kGridFirstValueCol = 4;

struct AppState {
    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // The events between subsystems (see app_events.h).  Declared first, so
    // that it outlives every other member.
    AppEvents events;

    // ---- the data set (index 0 of every table is unused) ----
    // SampleValues(s, e), stored column by column, 5001 entries per column.
    ZeroedStore<double> sampleValuesStore;
    double& SampleValues(int s, int e) { return sampleValuesStore[static_cast<size_t>(e) * (kMaxSamples + 1) + s]; }
    double SampleValues(int s, int e) const {
        return sampleValuesStore[static_cast<size_t>(e) * (kMaxSamples + 1) + s];
    }

    std::array<QString, kMaxColumns + 1> ElementNames;
    std::vector<QString> SampleNames;  // 0..5000
    int16_t ElementCount = 0;
    int16_t SampleCount = 0;
    int16_t ElementCountLoaded = 0;
    int16_t ElementCountLoaded2 = 0;
    std::array<int16_t, kMaxSamples + 1> SampleFilterPass{};
    std::array<int16_t, kMaxSamples + 1> SamplePlotFlag{};
    int16_t DataLoaded = kFalse;
    // A value or code of the loaded data set was changed by hand since it
    // was loaded or saved: a load over it asks first.
    bool DataEdited = false;
    QString DataFileBaseName;

    // The entries of the last legend build (1..its count): symbol and
    // colour code of each distinct pair of the data table.
    std::array<int16_t, kMaxLegend + 1> LegendSymbol{};
    std::array<int16_t, kMaxLegend + 1> LegendColour{};
    int16_t LegendCount = 0;
    std::array<QString, kMaxLegend + 1> LegendLabel;
    std::array<int16_t, kMaxLegend + 1> StoredLegendColour{};
    std::array<int16_t, kMaxLegend + 1> StoredLegendSymbol{};
    int16_t LegendDefined = kFalse;
    // The label box (0..29) of the legend window last opened for editing.
    int16_t EditedLegendLabel = 0;

    // The data-table grid FG1: the only store of each sample's symbol code,
    // colour code and plot flag (grid columns 1, 2, 3), and the display of
    // the values.  The data window shows it; drawing code reads it.
    FlexGridModel DataGrid;
    // GridColumnElement[c] is the data column shown in data-grid column c
    // (0 for columns 0..3).  A derived column may get no grid column, so the
    // grid column of a later column is not always e + 3; everything that maps
    // a grid column to a data column goes through this table.
    std::vector<int16_t> GridColumnElement;

    // The data window's palette: Palette[c] is the colour of colour code c
    // (1..12; code 0 names the glyph box of symbol 9, the window colour).
    // The data window shows these as its swatches and resets them when it is
    // created again; every drawing of a sample reads them when it draws.
    std::array<QRgb, 13> Palette{};
    void ResetPalette();

    // ---- program-wide flags set at start-up ----
    int16_t DrawingModelPoint = kFalse;
    int16_t CipwDone = kFalse;
    int16_t ReeTableReady = kFalse;
    int16_t ChangeModelMode = 0;
    int16_t ModelColourIndex = 0;
    int16_t ProjectOpened = kFalse;

    std::array<QString, 17> ReeNames;  // 1..15 La..Lu, 16 stays empty
    int16_t TableSearchRow = 0;
    QString PopupTable;
    // The graph slot the search window serves (set when it is opened).
    int16_t SearchGraph = 0;

    // ---- per-graph state of the 15 graph slots ----
    GraphState graphs;

    // ---- the state of each subsystem (one struct each, in state/) ----
    GraphWindowState GraphWindow;
    PointRegistry points;
    OperationsState operations;
    ModelsState models;
    NormsState norms;
    ImportState imports;
    PatternsState patterns;
    DiagramsState diagrams;
    PlotsState plots;
    RedrawState redraw;

    // ---- paths ----
    // Folder of the executable; the data folder is ProgramFolder/data.
    std::filesystem::path ProgramFolder;
    std::filesystem::path DataFolder() const { return ProgramFolder / "data"; }

    // ---- the one instance of each class, created on first use and kept
    // for the run.  Each subsystem reaches its own through a free function
    // of its own folder (KalplotObj(app) in canvas/kalplot.h, ...), so the
    // state needs none of their types.
    ClassInstance KalplotInstance;
    ClassInstance ElabDatiInstance;
    ClassInstance ModelliInstance;
    ClassInstance CipwInstance;
    ClassInstance ReeInstance;
    ClassInstance SpiderInstance;
    ClassInstance SampleNameIndexInstance;  // dataset/sample_name_index.h
};

}  // namespace kalvora
