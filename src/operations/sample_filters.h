#pragma once
// The sample filter list: adding, editing and removing conditions, and the
// texts the filters window shows for them.  Filtri (elab_dati.h) turns the
// list into SampleFilterPass.

#include "state/app_state.h"

#include <QString>

#include <cstdint>

namespace kalvora {

// The sign of operation code 1, 2 or 3: ">", "<", "=".
QString FilterSign(int16_t operation);
// The first of columns 1..ElementCountLoaded2 named exactly `name`, or 0.
int16_t LoadedColumnFirst(const AppState& state, const QString& name);
// True while the list has room for one more condition.
bool FilterListHasRoom(const AppState& state);
// Appends a condition on a loaded column; false (nothing changes) when the
// element is no loaded column or the list is full.
bool AddFilterCondition(AppState& state, const QString& element, int16_t operation, double value);
// Overwrites condition `index` (1..FilterCount); false when there is none.
bool EditFilterCondition(AppState& state, int index, const QString& element, int16_t operation, double value);
// Removes the selected condition; false (nothing changes) when
// SelectedFilter names no condition.
bool RemoveSelectedFilter(AppState& state);
// Empties the list and lets every sample pass.
void RemoveAllFilters(AppState& state);

}  // namespace kalvora
