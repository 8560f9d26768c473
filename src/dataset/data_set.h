#pragma once
// Lookups and helpers on the one data set held in AppState.

#include <QString>

#include <cstdint>

#include "state/app_state.h"

namespace kalvora {

// The column of that exact (case-sensitive, untrimmed) name among columns
// 1..ElementCount; of several columns with the name the last one wins.
// kColumnNotFound (101) when no column has it.
int16_t FindColumn(const AppState& app, const QString& name);

// As FindColumn, but the first matching column wins (the model replays, the
// model calculations, the unit conversions and the change-value window use
// this form).
int16_t FindColumnFirst(const AppState& app, const QString& name);

// The first sample 1..SampleCount of that exact name, 0 when none.
int16_t FindSampleFirst(const AppState& app, const QString& name);

// The missing value is compared by exact equality, never with a tolerance.
inline bool IsMissing(double v) { return v == kMissingValue; }

// The text of a value cell of the data grid: "-" for the missing value,
// otherwise NumberText(v).
QString ValueCellText(double v);

// ---- the grid-column map ----
// The data column shown in data-grid column c (AppState::GridColumnElement),
// or 0 when c shows none (columns 0..3, or outside the grid).
int16_t GridColumnElementAt(const AppState& app, int gridCol);
// The data-grid column that shows data column e, or -1 when it has none.
int GridColumnOfElement(const AppState& app, int e);
// Appends a grid column at the right end of the data grid for data column e:
// header ElementNames(e), value cells served from SampleValues.  Derived
// columns that get a grid column are added through this, which keeps the
// grid-column map right.
void AppendDataGridColumn(AppState& app, int16_t e);
// Makes the value cells of grid column gridCol show SampleValues of data
// column e (served on demand, so nothing is copied; a text written into a
// cell later wins over it).
void ServeDataGridValueColumn(AppState& app, int gridCol, int16_t e);

}  // namespace kalvora
