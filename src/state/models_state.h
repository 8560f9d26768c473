#pragma once
// The model state: the partition coefficients of the model rows, the style
// of the next curve, the change request, the working tables of the AFC models, the
// non-modal phase-table coefficients, the spider model values and the
// partition-coefficient record store.  The per-graph model bookkeeping
// (model counts, axis rows, remembered inputs) lives in GraphState, and the
// change flag ChangeModelMode in AppState.
//
// The names and readers of the model files live here too, so that every
// subsystem that reads them back (the graph window's model pick, the model
// windows, the redraw, the project file) uses the same file names and the
// same reader.

#include "state/operations_state.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kalvora {

inline constexpr int kMaxCoeffRecords = 1000;

// The style of a model curve, written unchanged on the first line of its
// curve file (in a spider model file after the graph, the sample and F).
// Each holds what the window passed: a number (line and symbol widths,
// symbol code and size, RGB colours) or, rarely, a text.
struct ModelStyle {
    QVariant ModelLineSp = 1;
    QVariant ModelLineCol = 0;
    QVariant ModelSymb = 1;
    QVariant ModelSymbSp = 2;
    QVariant ModelSymbCol = 0;
    QVariant ModelSymbWid = 1;
};

struct ModelsState {
    ModelsState();

    // The model rows themselves (ModelResults, ModelElementNames and their
    // counts) and the axis recipes live with the recipe replay, in
    // OperationsState::models; this holds the rest of a model run.
    std::array<float, kMaxModelRows + 1> ModelD{};

    // The model of the graph that the next run replaces while
    // AppState::ChangeModelMode is -1.
    int16_t ModelToChange = 0;

    // The style of the next curve, set by the model windows.
    ModelStyle Style;

    // Change Model reaches the window that makes models of a title through
    // these, by form name ("Form12", "Form26", "Form27"), each installed by
    // its window: refill the window for model k of graph g from the model's
    // description file d, prepare the window for slot g (its target), show
    // it, and answer true; false (after a message, nothing changed) when it
    // cannot.  Change Model sets ModelToChange and ChangeModelMode only after
    // a refill answered true.  Each entry goes with the main window that
    // installed it.
    std::map<QString, std::function<bool(int g, int k, const struct ModelDescription& d)>> changeModelRefill;

    // The Insert Model openers of the graph popup ("Mixing", "Isotopic
    // AFC", "Trace Elements Models") reach their windows through
    // AppEvents::openModelWindow, once the command has set ChangeModelMode =
    // 0, refused a 26th model and set AppState::ModelColourIndex (the Spider
    // Models opener does none of these).

    // The weights b1, b2, d1, d2 (description slots 5 to 8) of the ratio-
    // mixing hyperbola that Change Model refilled the Mixing window with; its
    // OK takes them instead of the weights of the last picks until a new
    // end-member pick (or the Mixing opener) clears them.
    std::optional<std::array<QVariant, 4>> ChangedMixWeights;

    // Assimilant and recharge values of the AFC models (single precision,
    // rounded to six decimals), kept until the next AFC run.
    std::array<float, kMaxModelRows + 1> ModelCA{};
    std::array<float, kMaxModelRows + 1> ModelCR{};

    // Bulk coefficients of the source (D0) and of the melting assemblage (P)
    // per model element, set by the non-modal phase table.
    std::array<float, kMaxModelRows + 1> NonModalD0{};
    std::array<float, kMaxModelRows + 1> NonModalP{};

    // Starting and model values of the REE (1..15) of the last spider model.
    std::array<double, 51> SpiderModelC0{};
    std::array<double, 51> SpiderModelC{};

    // The partition-coefficient records of the element file read last
    // (1..CoeffRecordCount).
    std::array<QString, kMaxCoeffRecords + 1> CoeffRock;
    std::array<QString, kMaxCoeffRecords + 1> CoeffMineral;
    std::array<QString, kMaxCoeffRecords + 1> CoeffReference;
    std::array<double, kMaxCoeffRecords + 1> CoeffValue{};
    std::array<double, kMaxCoeffRecords + 1> CoeffMin{};
    std::array<double, kMaxCoeffRecords + 1> CoeffMax{};
    int16_t CoeffRecordCount = 0;
};

// The operation texts that the recipe replay turns into a derived row.
bool IsModelOperation(const QString& op);

// ---- file names (g graph slot, k model number, both plain integers) ----

// data/<g>modelExplain<k>.txt
std::filesystem::path ModelExplainFileName(const std::filesystem::path& dataFolder, int g, int k);
// data/<g>modello<k>.txt
std::filesystem::path ModelCurveFileName(const std::filesystem::path& dataFolder, int g, int k);
// data/SpiMod_<g>_<k>.txt: spider model k of graph g (the graph is in the
// name so that the spider models of two graphs never replace each other).
std::filesystem::path SpiderModelFileName(const std::filesystem::path& dataFolder, int g, int k);

// ---- readers ----

// A model description file.  Title, params and names are whole lines (a name
// may hold commas or blanks); a D line is "/" or a number.
struct ModelDescription {
    QString title;
    std::array<QString, 10> params;  // 1..9
    int16_t count = 0;
    std::vector<QString> names;   // 1..count at [0..count-1]
    std::vector<QString> dTexts;  // the D lines as written (trimmed)
    std::vector<float> dValues;   // their numbers; "/" reads as 0
};

// A model curve file: the head line (counts and style), the row names and
// values[(s - 1) * n + (i - 1)] for step s = 1..steps, row i = 1..n.
struct ModelCurve {
    int16_t rows = 0;
    int16_t steps = 0;
    std::array<double, 6> style{};  // line width, line colour, symbol, size, symbol colour, symbol width
    std::vector<QString> names;
    std::vector<double> values;
};

// Each returns nullopt (and *error) when the file cannot be read or ends too
// early.
[[nodiscard]] std::optional<ModelDescription> ReadModelDescription(const std::filesystem::path& path,
                                                                   QString* error = nullptr);
[[nodiscard]] std::optional<ModelCurve> ReadModelCurve(const std::filesystem::path& path, QString* error = nullptr);

// The six style numbers of a model file (line width, line colour, symbol,
// symbol size, symbol colour, symbol width) checked before they are drawn
// with: a colour is an RGB number (0 to 16777215), the other four lie in
// the 16-bit range.  Empty when all six do, else why the first does not
// ("its line colour 1e+300 is out of range"): the file is then unreadable.
QString StyleNumbersProblem(const std::array<double, 6>& style);

}  // namespace kalvora
