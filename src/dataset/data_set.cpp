/*
 * Finds columns and samples by name and ties each grid column to the data column it shows. Data
 * columns and samples count from 1, so 0 can mean "none" in the grid-column map and in sample
 * lookups. Value cells take their text from a provider that reads SampleValues when a cell is
 * asked for, so the map and the provider of a grid column must be set together.
 */
#include "dataset/data_set.h"

#include "state/text_record_file.h"

namespace kalvora {

int16_t FindColumn(const AppState& app, const QString& name) {
    int16_t found = kColumnNotFound;
    const int last = std::min<int>(app.ElementCount, kMaxColumns);
    for (int e = 1; e <= last; ++e)
        if (app.ElementNames[e] == name) found = static_cast<int16_t>(e);
    return found;
}

int16_t FindColumnFirst(const AppState& app, const QString& name) {
    const int last = std::min<int>(app.ElementCount, kMaxColumns);
    for (int e = 1; e <= last; ++e)
        if (app.ElementNames[e] == name) return static_cast<int16_t>(e);
    return kColumnNotFound;
}

int16_t FindSampleFirst(const AppState& app, const QString& name) {
    const int last = std::min<int>(app.SampleCount, kMaxSamples);
    for (int s = 1; s <= last; ++s)
        if (app.SampleNames[s] == name) return static_cast<int16_t>(s);
    return 0;
}

QString ValueCellText(double v) { return IsMissing(v) ? QStringLiteral("-") : NumberText(v); }

int16_t GridColumnElementAt(const AppState& app, int gridCol) {
    if (gridCol < 0 || gridCol >= static_cast<int>(app.GridColumnElement.size())) return 0;
    return app.GridColumnElement[gridCol];
}

int GridColumnOfElement(const AppState& app, int e) {
    if (e <= 0) return -1;
    for (size_t c = 0; c < app.GridColumnElement.size(); ++c)
        if (app.GridColumnElement[c] == e) return static_cast<int>(c);
    return -1;
}

namespace {

// The provider keeps a bare pointer to app, so app must stay at its address as long as the grid
// can call it. The row is checked at each call: the header row and rows beyond the current
// SampleCount give an empty text.
void ServeValueColumn(AppState& app, int gridCol, int16_t e) {
    AppState* a = &app;
    app.DataGrid.SetColumnProvider(gridCol, [a, e](int row) -> QString {
        if (row < 1 || row > a->SampleCount || e < 1 || e > kMaxColumns) return {};
        return ValueCellText(a->SampleValues(row, e));
    });
}

}  // namespace

void AppendDataGridColumn(AppState& app, int16_t e) {
    if (e < 1 || e > kMaxColumns) return;
    FlexGridModel& g = app.DataGrid;
    // The old column count is the index of the new column: with 14 columns, the new one is column
    // 14 and the count becomes 15.
    const int c = g.Cols();
    g.SetCols(c + 1);
    g.SetColWidth(c, 1500);
    g.SetTextMatrix(0, c, app.ElementNames[e]);
    app.GridColumnElement.resize(static_cast<size_t>(c + 1), 0);
    app.GridColumnElement[c] = e;
    ServeValueColumn(app, c, e);
}

void ServeDataGridValueColumn(AppState& app, int gridCol, int16_t e) { ServeValueColumn(app, gridCol, e); }

}  // namespace kalvora
