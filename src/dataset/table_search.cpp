/*
 * Finds samples by name prefix, leaving each hit both in the grid and in TableSearchRow, from
 * which a following search can go on.
 */
#include "dataset/table_search.h"

#include <algorithm>

namespace kalvora {

QStringList TableSearchNames(const AppState& app) {
    QStringList names;
    const int samples = std::clamp<int>(app.SampleCount, 0, kMaxSamples);
    for (int s = 1; s <= samples; ++s) names << app.SampleNames[s];
    return names;
}

int SearchTable(AppState& app, Prompter& prompter, const QString& text, int from) {
    const int samples = std::clamp<int>(app.SampleCount, 0, kMaxSamples);
    // A start of 0 or less becomes 1, and one past the last sample goes straight to the message.
    // An empty text matches the first row tried.
    for (int i = std::max(from, 1); i <= samples; ++i) {
        if (!app.SampleNames[i].startsWith(text, Qt::CaseSensitive)) continue;
        FlexGridModel& g = app.DataGrid;
        g.SetCurrentCell(i, 0);
        g.SetSelectionEnd(i, app.ElementCountLoaded);
        g.SetTopRow(i);
        app.TableSearchRow = static_cast<int16_t>(i);
        return i;
    }
    prompter.Message(kEndOfSearchText, MsgButtons::Ok);
    return 0;
}

}  // namespace kalvora
