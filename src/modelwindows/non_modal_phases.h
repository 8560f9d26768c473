#pragma once
// The phase table of non-modal batch melting: up to eight melting phases,
// each with its mode X0 in the source, its proportion p in the melt and its
// partition coefficient K for each model element, and the two bulk
// coefficients per element that the model reads:
//   D0(i) = sum over the phases of X0 x K(i),  P(i) = sum of p x K(i),
// summed in double precision in column order and stored single.

#include "modelwindows/model_target.h"
#include "state/models_state.h"

#include <QString>

#include <array>

namespace kalvora {

inline constexpr int kPhaseColumns = 8;
// The table has K rows for kPhaseTableRows (6) model elements.
inline constexpr int kPhaseBoxRows = 2 + kPhaseTableRows;  // X0, p, K of elements 1..6

// texts[row][column - 1]: row 0 X0, row 1 p, row i + 1 the K of element i.
using PhaseTableTexts = std::array<std::array<QString, kPhaseColumns>, kPhaseBoxRows>;

// The refusal when a graph's axes need more model elements than the table
// has K rows for.
QString PhaseTableLimitMessage(int elements);

// Stores NonModalD0(i) and NonModalP(i) for the elements 1..count from
// every column of the table (shown or hidden); each box of rows X0, p and
// the K of elements 1..count takes its text only when it is wholly a number
// (TypedNumber).  False, storing nothing, when count is above
// kPhaseTableRows (*error empty) or a box is not a number (*error names it:
// "An Error Occurred: 0,3 is not a number (p, phase 2)").
bool StoreNonModalSums(const PhaseTableTexts& texts, int count, ModelsState& models, QString* error = nullptr);

}  // namespace kalvora
