#pragma once
// The model state: the result table of the last model run, the model rows and
// their partition coefficients, the axis recipes, the style of the next
// curve, the change request, the working tables of the AFC models, the
// non-modal phase-table coefficients, the spider model values and the
// partition-coefficient record store.  The per-graph model bookkeeping
// (model counts, axis rows, remembered inputs) lives in GraphState, and the
// change flag ChangeModelMode in AppState.
//
// The names and readers of the model files live here too, so that every
// subsystem that reads them back (the graph window's model pick, the model
// windows, the redraw, the project file) uses the same file names and the
// same reader.

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace kalvora {

inline constexpr int kMaxModelSteps = 5000;
inline constexpr int kMaxModelRows = 20;
inline constexpr int kMaxModelNames = 100;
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

    // ModelResults(s, i): value of row i (1..20) at step s (0..5000) of the
    // last run; step 0 is the starting composition.
    std::vector<double> modelResultsStore;
    double& ModelResults(int s, int i) { return modelResultsStore[static_cast<size_t>(s) * (kMaxModelRows + 1) + i]; }
    double ModelResults(int s, int i) const {
        return modelResultsStore[static_cast<size_t>(s) * (kMaxModelRows + 1) + i];
    }

    std::array<QString, kMaxModelNames + 1> ModelElementNames;
    int16_t ModelElementCount = 0;
    std::array<float, kMaxModelRows + 1> ModelD{};
    int16_t ModelStepCount = 0;

    // Operation triplets (operation, operand B, operand A) from index 1 that
    // rebuild the graph's X (Y) quantity from element columns, innermost
    // operation first; a plain column is ("", "", its number).
    std::vector<QString> XRecipe;
    std::vector<QString> YRecipe;
    int16_t XRecipeLength = 0;
    int16_t YRecipeLength = 0;

    // The model of the graph that the next run replaces while
    // AppState::ChangeModelMode is -1.
    int16_t ModelToChange = 0;

    // The style of the next curve, set by the model windows.
    ModelStyle Style;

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

    // The replay of one recipe operation on the model rows, installed by the
    // derived-column subsystem (its ModOperazione): A and B are the numeric
    // operands of the triplet, op its operation text; it appends one derived
    // row, computed for the steps firstStep..lastStep, when op names a known
    // operation.  Without it no derived row is built.
    std::function<void(double a, double b, const QString& op, int firstStep, int lastStep)> ReplayOperation;
};

// The operation texts that the replay turns into a derived row.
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
    std::vector<QString> names;     // 1..count at [0..count-1]
    std::vector<QString> dTexts;    // the D lines as written (trimmed)
    std::vector<float> dValues;     // their numbers; "/" reads as 0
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
std::optional<ModelDescription> ReadModelDescription(const std::filesystem::path& path, QString* error = nullptr);
std::optional<ModelCurve> ReadModelCurve(const std::filesystem::path& path, QString* error = nullptr);

}  // namespace kalvora
