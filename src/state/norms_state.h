#pragma once
// The state of the CIPW norm and of the least-squares mass balance: the CIPW
// table and its result matrix, the inputs that the mass-balance selection
// windows gather, and the linear system the mass balance solves.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/flex_grid_model.h"
#include "state/zeroed_store.h"

namespace kalvora {

inline constexpr int kCipwColumns = 33;       // grid columns 0..32
inline constexpr int kCipwSampleRows = 5001;  // samples 0..5000
inline constexpr int kMassBalanceSlots = 16;  // indices 0..15 of every list
inline constexpr int kMassBalanceMaxOxides = 10;
inline constexpr int kMassBalanceMaxPhases = 8;

struct NormsState {
    NormsState() : CipwResultsStore(static_cast<size_t>(kCipwColumns) * kCipwSampleRows) {}

    // ---- CIPW ----
    // CipwResults(s, c): what column c of the CIPW table shows for sample s,
    // read back from its text; stored column by column, 5001 entries each.
    // Starts at zero and is never cleared.
    ZeroedStore<float> CipwResultsStore;
    float& CipwResults(int s, int c) { return CipwResultsStore[static_cast<size_t>(c) * kCipwSampleRows + s]; }
    float CipwResults(int s, int c) const { return CipwResultsStore[static_cast<size_t>(c) * kCipwSampleRows + s]; }

    // The CIPW table (the grid of the CIPW table window): SampleCount + 1
    // rows by 33 columns, row 0 the header, column 0 the sample names.
    // Columns 1..32 of rows 1..CipwRowsShown show their CipwResults at the
    // column's decimals (made when a cell is read); the rows below are empty.
    FlexGridModel CipwTable;
    int CipwRowsShown = 0;

    // ---- mass balance: what the selection windows gather ----
    int16_t MassBalanceOxidesChosen = 0;  // -1 once the oxide window kept at least one oxide
    int16_t MassBalanceOxideCount = 0;    // 0..10
    std::array<QString, kMassBalanceSlots> MassBalanceOxideNames;
    std::array<float, kMassBalanceSlots> MassBalanceInitialMagma{};
    std::array<float, kMassBalanceSlots> MassBalanceFinalMagma{};
    float MassBalanceInitialTotal = 0;
    float MassBalanceFinalTotal = 0;
    int16_t MassBalancePhaseCount = 0;  // 0..8
    std::array<QString, kMassBalanceSlots> MassBalancePhaseNames;
    int16_t MassBalancePhaseButton = 0;  // 0..7
    // MassBalancePhaseComposition[i][k]: chosen oxide i in phase k.
    std::array<std::array<float, kMassBalanceSlots>, kMassBalanceSlots> MassBalancePhaseComposition{};
    std::array<float, kMassBalanceSlots> MassBalancePhaseTotal{};

    // ---- the linear system of the mass balance (rows and columns 1..n) ----
    std::array<std::array<float, kMassBalanceSlots>, kMassBalanceSlots> LinearSystemMatrix{};
    std::array<float, kMassBalanceSlots> LinearSystemRhs{};
};

}  // namespace kalvora
