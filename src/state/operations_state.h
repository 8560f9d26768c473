#pragma once
// The state of the derived columns, the column picker, the axis statistics,
// the operation records' replay on model rows and the sample filters.  The
// windows of other subsystems take part through AppEvents (the plot dialogs'
// column lists and picker targets, the CIPW and REE buttons of the Operation
// window), and the REE total asks the patterns for a sample's values through
// reeSampleValues.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kalvora {

inline constexpr int kPickerButtons = 100;
inline constexpr int kMaxFilters = 9;
inline constexpr int kMaxModelRows = 20;
inline constexpr int kMaxModelSteps = 5000;
inline constexpr int kMaxModelElementNames = 100;
inline constexpr int kMaxRecipeTexts = 5000;

// The rows a petrogenetic model computes and the axis recipes that rebuild a
// graph's derived axes on them.  RecuperoXY fills the names and recipes; the
// model procedures fill the plain rows; ModOperazione appends derived rows.
struct ModelReplayState {
    // ModelResults(k, i): value of model row i (1..20) at step k (0..5000).
    std::vector<double> results =
        std::vector<double>(static_cast<size_t>(kMaxModelSteps + 1) * (kMaxModelRows + 1), 0.0);
    double& ModelResults(int k, int i) { return results[static_cast<size_t>(k) * (kMaxModelRows + 1) + i]; }
    double ModelResults(int k, int i) const { return results[static_cast<size_t>(k) * (kMaxModelRows + 1) + i]; }
    std::array<QString, kMaxModelElementNames + 1> ModelElementNames;  // 1..ModelElementCount
    int16_t ModelElementCount = 0;
    int16_t ModelStepCount = 0;
    // Triplets (operation code, operand B, operand A), innermost step first.
    std::vector<QString> XRecipe = std::vector<QString>(kMaxRecipeTexts + 1);  // 1-based
    std::vector<QString> YRecipe = std::vector<QString>(kMaxRecipeTexts + 1);
    int16_t XRecipeLength = 0;
    int16_t YRecipeLength = 0;
};

struct OperationsState {
    // 0 when a derived-column operation starts; -1 when it appended nothing.
    int16_t OperationFailed = 0;
    // The result of the last statistic (Max, Min, Media, ...); empty before
    // the first.
    std::optional<double> StatResult;

    // ---- the column picker ----
    // Which list receives the next pick ("BinaryPlot1", "Elabora2", ...).
    QString ElementPickerTarget;
    // Which plot dialog last opened the Operation window: 2 binary, 3 triangular.
    int16_t OperationCaller = 0;
    // Caption and enabled state of picker button i (column i + 1).
    std::array<QString, kPickerButtons> PickerCaption = [] {
        std::array<QString, kPickerButtons> a;
        a.fill(QStringLiteral("..."));
        return a;
    }();
    std::array<bool, kPickerButtons> PickerEnabled = [] {
        std::array<bool, kPickerButtons> a;
        a.fill(true);
        return a;
    }();
    // The picker window refreshes its buttons from the two arrays above when
    // AppEvents::pickerChanged is emitted; a pick goes to its target through
    // AppEvents::columnPicked, and the seven column lists follow
    // AppEvents::columnAdded and AppEvents::columnsReplaced.

    // ---- the sample filters ----
    int16_t FilterCount = 0;
    std::array<QString, kMaxFilters + 1> FilterElement;      // 1..9
    std::array<int16_t, kMaxFilters + 1> FilterOperation{};  // 1 ">", 2 "<", 3 "="
    std::array<double, kMaxFilters + 1> FilterValue{};
    int16_t SelectedFilter = 0;

    // ---- model rows and axis recipes ----
    ModelReplayState models;

    // ---- the REE total of the Operation window ----
    // Installed by the REE patterns; until then the button does nothing.
    // "totREE": the raw values (0 for an element without value) and the
    // normalised values with gaps filled, La..Lu in entries 1..15, of sample s.
    std::function<bool(int s, std::array<double, 16>& raw, std::array<double, 16>& normalized)> reeSampleValues;
};

}  // namespace kalvora
