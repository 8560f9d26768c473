#pragma once
// The least-squares mass balance between an initial magma, a final magma and
// up to 8 phases over up to 10 oxides (after Stormer & Nicholls, 1978): the
// analyses recalculated to 100 % and written to res.txt, the normal
// equations solved in single precision, and the report grid.

#include <QString>

#include <array>
#include <filesystem>

#include "norms/linear_system.h"

namespace kalvora {

struct NormsState;

inline constexpr int kMassBalanceReportRows = 60;
inline constexpr int kMassBalanceReportCols = 11;
inline const QString kMassBalanceError = QStringLiteral("An Error Occurred");
// Why the calculation, or a magma or phase choice, cannot start before the
// oxides are chosen.
inline const QString kMassBalanceNothingChosen =
    QStringLiteral("no oxide is chosen: choose the oxides (Select Oxides), then the magmas and the phases");

struct MassBalanceReport {
    // Empty when the calculation completed; otherwise the message shown
    // ("An Error Occurred: ..."), and the grid was not built.
    QString message;
    bool reportFileWritten = false;
    bool gridBuilt = false;
    // The report grid, row by row (60 rows, 11 columns).
    std::array<std::array<QString, kMassBalanceReportCols>, kMassBalanceReportRows> grid;

    // Working values, single precision, slots 1..m (oxides) and 1..n (phases).
    std::array<float, 16> initialPercent{}, finalPercent{}, observedDiff{}, calculatedDiff{}, material{},
        materialPercent{}, residual{};
    std::array<std::array<float, 16>, 16> phasePercent{};  // [oxide][phase]
    std::array<float, 16> phasePercentTotal{};
    float initialPercentTotal = 0, finalPercentTotal = 0;
    std::array<float, 16> amount{}, addedShare{}, subtractedShare{}, amountShare{};
    float residualSum = 0, residualSquares = 0, addedTotal = 0, subtractedTotal = 0;
    SolveResult solve;
};

// Runs the calculation on the mass-balance variables of `norms`; with no
// oxide chosen it refuses and writes nothing.
// phaseLabels[1..8]: the captions of the eight phase headers of the window.
// reportFile: res.txt in the program folder, replaced as a whole.
[[nodiscard]] MassBalanceReport CalculateMassBalance(NormsState& norms, const std::array<QString, 9>& phaseLabels,
                                                     const std::filesystem::path& reportFile);

}  // namespace kalvora
