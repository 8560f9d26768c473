#pragma once
// A small data set of a test's own, written straight into the state: the
// columns named, one row of values per sample (named S1, S2, ...), symbol
// code 1 and plot flag 1 in the data grid, every sample passing the filters.

#include "state/app_state.h"

#include <QString>

#include <vector>

namespace kalvora::test {

inline void LoadSmallTable(AppState& state, const std::vector<const char*>& names,
                           const std::vector<std::vector<double>>& rows) {
    int e = 0;
    for (const char* n : names) state.ElementNames[++e] = QString::fromUtf8(n);
    state.ElementCount = static_cast<int16_t>(e);
    state.ElementCountLoaded = state.ElementCount;
    state.ElementCountLoaded2 = state.ElementCount;
    state.SampleCount = static_cast<int16_t>(rows.size());
    state.DataGrid.SetRows(state.SampleCount + 1);
    state.DataGrid.SetCols(state.ElementCount + 4);
    for (int s = 1; s <= state.SampleCount; ++s) {
        state.SampleNames[static_cast<size_t>(s)] = QStringLiteral("S%1").arg(s);
        state.DataGrid.SetTextMatrix(s, 1, QStringLiteral("1"));
        state.DataGrid.SetTextMatrix(s, 3, QStringLiteral("1"));
        state.SampleFilterPass[static_cast<size_t>(s)] = 1;
        const auto& row = rows[static_cast<size_t>(s - 1)];
        for (int c = 1; c <= state.ElementCount; ++c) state.SampleValues(s, c) = row[static_cast<size_t>(c - 1)];
    }
}

}  // namespace kalvora::test
