#pragma once
// The data window's logic, as functions on AppState and its data grid; the
// window itself only forwards its events here.

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

#include "state/app_state.h"

namespace kalvora {

// The state of the grid of a newly created data window: 30 rows, 10
// columns, column 0 3000 twips wide, every column left-aligned, "Col n" in
// row 0 of column n, "Row n" in column 0 of row n, light yellow
// (255, 255, 192) behind cell (1, 1).
void InitDataGrid(FlexGridModel& grid);
// The steps of that creation that leave the cells' texts alone: column 0
// 3000 twips wide, every column left-aligned, light yellow behind cell
// (1, 1).  A data window created again over a data set already installed
// (the first load after the window was closed) takes these alone.
void StyleDataGrid(FlexGridModel& grid);
// The same for AppState::DataGrid, which also empties the grid-column map
// (a new window shows no data column until a data set is loaded).
void InitDataGrid(AppState& app);

// A key typed in the grid: writes the code into the current cell (and every
// selected cell) when the rules allow it.  Returns true when it wrote.
//   column 0 or above 3: ignored;
//   column 1: ignored when the selection reaches into the values, i.e. its
//     first row holds a fourth cell whose number equals SampleValues(r, 1);
//   the code is the digit typed; any other character (Enter, Backspace,
//     Escape, the space bar, a letter) leaves the cells as they are;
//   column 3 accepts only 0 and 1.
bool DataGridKeyPress(AppState& app, QChar key);

// The code that box i of the symbol/colour boxes stands for: boxes 0..8 are
// symbols 1..9, 9..20 colours 1..12, 21..23 symbols 10..12.
struct BoxCode {
    enum Kind { None, Symbol, Colour } kind = None;
    int16_t code = 0;
};
BoxCode BoxCodeOf(int box);

// A click on box i: a symbol code goes into grid column 1, a colour code
// into column 2 (current cell and every selected cell); otherwise nothing.
// Returns true when it wrote.
bool DataGridBoxClick(AppState& app, int box);

// The colour code whose swatch a double-click on box i recolours (2..12 for
// boxes 10..20), or 0 when the double-click does nothing.
int16_t RecolourableSwatchCode(int box);

// ---- change of one value ----
struct ChangeValueRequest {
    int sample = 0;        // data-set sample (= grid row)
    int gridCol = 0;       // grid column double-clicked
    int16_t element = 0;   // data column shown there
    QString sampleName;    // "SAMPLE:" label
    QString elementName;   // "ELEMENT:" label
    QString oldValueText;  // old value label and initial new-value text (missing shows -12345.67)
};

// A double-click on grid cell (row, col): the request to show, or nullopt
// when the cell is not a value cell of a sample (col < 4, row < 1, no data
// column behind it, or no data set loaded: a recreated window's grid shows
// nothing that could be changed).
std::optional<ChangeValueRequest> PrepareChangeValue(const AppState& app, int row, int col);

inline const QString kChangeValueNotPositive = QStringLiteral("An error occurred!");
inline const QString kChangeValueGone = QStringLiteral(
    "An error occurred: the sample or the column shown here is no longer in the data set; double-click the value "
    "again");
inline const QString kChangeValueDataClosed =
    QStringLiteral("An error occurred: the data window was closed, so there is no value to change");

// OK of the change-value window with the text typed: a text that is not
// wholly a number gives NotANumberMessage ("An Error Occurred: 48,5 is not a
// number"); v <= 0 gives kChangeValueNotPositive; a sample or column that is no longer
// the one the window shows gives kChangeValueGone, no data set loaded (the
// data window was closed) kChangeValueDataClosed.  Otherwise stores v into
// SampleValues of that sample row and column (by row, so duplicate sample
// names and derived columns are safe), writes its text into the value cell,
// makes that cell current, and answers true (the window then hides); on a
// refusal false, with the message in *error.
[[nodiscard]] bool ApplyChangeValue(AppState& app, const ChangeValueRequest& request, const QString& newText,
                                    QString* error);

}  // namespace kalvora
