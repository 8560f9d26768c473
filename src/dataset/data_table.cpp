/*
 * Sets up the grid of the data window and turns typed keys, box clicks and value changes into
 * edits. Symbol, colour and plot codes are written as grid text alone, while a changed value goes
 * into SampleValues and then into its cell; each edit that succeeds sets DataEdited. Changing a
 * value takes two steps: PrepareChangeValue records the position and the names, and
 * ApplyChangeValue checks them again, because the data set may have changed in between.
 */
#include "dataset/data_table.h"

#include "dataset/data_set.h"
#include "platform/error_result.h"
#include "state/text_record_file.h"

namespace kalvora {

void InitDataGrid(FlexGridModel& grid) {
    // Clearing the providers matters as much as clearing the texts: a cell without a text of its
    // own would otherwise go on showing SampleValues.
    grid.ClearColumnProviders();
    grid.Clear();
    grid.SetRows(30);
    grid.SetCols(10);
    StyleDataGrid(grid);
    for (int c = 0; c < grid.Cols(); ++c) grid.SetTextMatrix(0, c, QStringLiteral("Col %1").arg(c));
    // Runs after the column titles, so cell (0, 0), which both loops write, ends as "Row 0".
    for (int r = 0; r < grid.Rows(); ++r) grid.SetTextMatrix(r, 0, QStringLiteral("Row %1").arg(r));
    grid.SetCurrentCell(1, 1);
    grid.SetTopRow(1);
}

void StyleDataGrid(FlexGridModel& grid) {
    grid.SetColWidth(0, 3000);
    for (int c = 0; c < grid.Cols(); ++c) grid.SetColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    grid.SetCellBackColor(1, 1, QColor(255, 255, 192));
}

void InitDataGrid(AppState& app) {
    InitDataGrid(app.DataGrid);
    // One entry per grid column, all 0, so GridColumnElementAt finds no data column and
    // PrepareChangeValue refuses every cell.
    app.GridColumnElement.assign(static_cast<size_t>(app.DataGrid.Cols()), 0);
}

namespace {

// True when a selection that starts in the symbol column reaches into the
// values: the text between the third and the fourth tab of the selection
// (the fourth cell of its first row) reads as SampleValues(r, 1).
bool SelectionReachesValues(const AppState& app, int r) {
    const QString sel = app.DataGrid.SelectionText();
    const qsizetype scanEnd = std::min<qsizetype>(sel.size(), 10000);
    int tabs = 0;
    for (qsizetype i = 0; i < scanEnd; ++i) {
        if (sel[i] != u'\t') continue;
        // For a first row of 1, 3, 1, 48.5 and 2.1 with tabs between them, the third tab stands
        // before 48.5 and the fourth ends it, so 48.5 is the number compared.
        if (++tabs < 3) continue;
        // The third tab: the next tab within the 100 characters after it.
        const qsizetype lookEnd = std::min<qsizetype>(sel.size(), i + 1 + 100);
        for (qsizetype j = i + 1; j < lookEnd; ++j) {
            if (sel[j] != u'\t') continue;
            const double shown = LeadingNumber(sel.mid(i + 1, j - i - 1));
            // The range test on r comes first, so SampleValues is not read for the header row or
            // beyond the table.
            return r >= 1 && r <= kMaxSamples && shown == app.SampleValues(r, 1);
        }
        return false;
    }
    return false;
}

}  // namespace

bool DataGridKeyPress(AppState& app, QChar key) {
    FlexGridModel& g = app.DataGrid;
    const int r = g.Row();
    const int c = g.Col();
    if (c == 0) return false;
    if (c == kGridSymbolCol && SelectionReachesValues(app, r)) return false;
    if (c > kGridPlotFlagCol) return false;
    // Only a digit sets a code: Enter, Backspace, Escape, the space bar or a
    // letter would otherwise write 0 into every selected cell and hide the
    // samples from every plot.
    if (key < QLatin1Char('0') || key > QLatin1Char('9')) return false;
    const int d = key.unicode() - u'0';
    if (c == kGridPlotFlagCol && d != 0 && d != 1) return false;
    // Each key replaces the whole text: typing 1 and then 2 leaves 2, not 12. Symbols and colours
    // from 10 up are therefore set through the boxes.
    g.SetText(QString::number(d));
    app.DataEdited = true;
    return true;
}

BoxCode BoxCodeOf(int box) {
    if (box >= 0 && box <= 8) return {BoxCode::Symbol, static_cast<int16_t>(box + 1)};
    if (box >= 9 && box <= 20) return {BoxCode::Colour, static_cast<int16_t>(box - 8)};
    if (box >= 21 && box <= 23) return {BoxCode::Symbol, static_cast<int16_t>(box - 11)};
    return {};
}

bool DataGridBoxClick(AppState& app, int box) {
    const BoxCode code = BoxCodeOf(box);
    const int c = app.DataGrid.Col();
    // A box outside 0..23 has kind None, which fits neither column, so nothing is written.
    const bool fits =
        (code.kind == BoxCode::Symbol && c == kGridSymbolCol) || (code.kind == BoxCode::Colour && c == kGridColourCol);
    if (!fits) return false;
    app.DataGrid.SetText(QString::number(code.code));
    app.DataEdited = true;
    return true;
}

int16_t RecolourableSwatchCode(int box) { return (box >= 10 && box <= 20) ? static_cast<int16_t>(box - 8) : 0; }

std::optional<ChangeValueRequest> PrepareChangeValue(const AppState& app, int row, int col) {
    if (col < kGridFirstValueCol || row < 1 || app.DataLoaded == kFalse) return std::nullopt;
    const int16_t e = GridColumnElementAt(app, col);
    if (e < 1 || e > app.ElementCount || row > app.SampleCount) return std::nullopt;
    ChangeValueRequest req;
    req.sample = row;
    req.gridCol = col;
    req.element = e;
    req.sampleName = app.SampleNames[row];
    req.elementName = app.ElementNames[e];
    req.oldValueText = NumberText(app.SampleValues(row, e));
    return req;
}

bool ApplyChangeValue(AppState& app, const ChangeValueRequest& req, const QString& newText, QString* error) {
    const std::optional<double> typed = TypedNumber(newText);
    if (!typed) return Failed(error, NotANumberMessage(newText));
    const double v = *typed;
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(v > 0)) return Failed(error, kChangeValueNotPositive);
    // The index is tested before the name is read, which keeps the access in range. The name is
    // compared as well, because after another load the same index can belong to a different
    // column.
    const bool columnThere =
        req.element >= 1 && req.element <= app.ElementCount && app.ElementNames[req.element] == req.elementName;
    const bool sampleThere =
        req.sample >= 1 && req.sample <= app.SampleCount && app.SampleNames[req.sample] == req.sampleName;
    // A window left open after the data window closed changes nothing.
    if (app.DataLoaded == kFalse) return Failed(error, kChangeValueDataClosed);
    if (!columnThere || !sampleThere) return Failed(error, kChangeValueGone);

    app.SampleValues(req.sample, req.element) = v;
    app.DataEdited = true;
    // The grid column noted at the double-click is used if it still shows this data column;
    // otherwise the map is searched. With no grid column left, gc is -1 and the new value goes
    // into the store alone.
    const int gc =
        GridColumnElementAt(app, req.gridCol) == req.element ? req.gridCol : GridColumnOfElement(app, req.element);
    if (gc >= 0) {
        app.DataGrid.SetCurrentCell(req.sample, gc);
        app.DataGrid.SetText(ValueCellText(v));
    }
    return true;
}

}  // namespace kalvora
