#pragma once
// Search of a sample in the data grid by the beginning of its name.

#include <QString>
#include <QStringList>

#include "platform/prompter.h"
#include "state/app_state.h"

namespace kalvora {

inline const QString kEndOfSearchText = QStringLiteral("End of search");

// The names the search window lists: SampleNames 1..SampleCount in order.
QStringList TableSearchNames(const AppState& app);

// Searches samples from..SampleCount for the first whose name begins with
// text (case-sensitive).  When found: row i, column 0 becomes the grid's
// current cell with the selection extended to column ElementCountLoaded of
// that row, the grid scrolls so that row i is the first shown, and
// TableSearchRow = i; returns i.  When none is found shows "End of search"
// through prompter, leaves TableSearchRow, and returns 0.
// "Search" passes from = 1, "next" passes TableSearchRow + 1.
int SearchTable(AppState& app, Prompter& prompter, const QString& text, int from);

}  // namespace kalvora
