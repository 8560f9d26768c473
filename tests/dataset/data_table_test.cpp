/*
 * Drives the data grid without a window: keys and box clicks that write symbol, colour and plot
 * codes into the selected cells, and the two steps that change a value. Load builds a small table
 * with its grid; a test then places the current cell and the selection, calls a grid function and
 * compares cell texts or stored values. A value change starts with PrepareChangeValue, which turns
 * a grid cell into a request, and ends with ApplyChangeValue, which checks that request against
 * the data set again before it stores anything.
 */
#include "dataset/data_table.h"

#include <gtest/gtest.h>

#include <functional>

#include "dataset/data_set.h"
#include "dataset/kvd_file.h"

namespace kalvora {
namespace {

// A small loaded table: samples with values in columns 1..3.
void Load(AppState& app, std::initializer_list<const char*> samples, int columns = 3) {
    app.ElementCount = static_cast<int16_t>(columns);
    for (int e = 1; e <= columns; ++e) app.ElementNames[e] = QStringLiteral("E%1").arg(e);
    int s = 0;
    for (const char* n : samples) {
        app.SampleNames[++s] = QString::fromLatin1(n);
        app.SamplePlotFlag[s] = 1;
        // The value tells its own place: sample 2, column 3 holds 23.5, so a wrong row or column
        // shows in the number.
        for (int e = 1; e <= columns; ++e) app.SampleValues(s, e) = 10.0 * s + e + 0.5;
    }
    app.SampleCount = static_cast<int16_t>(s);
    app.ElementCountLoaded = app.ElementCount;
    std::vector<int16_t> symbols(s, 1), colours(s, 1);
    // The grid texts are made from the names, values and counts, so these have to be in place
    // before this call.
    FillDataGrid(app, symbols, colours);
    app.DataLoaded = kTrue;
}

TEST(DataGridInit, NewWindowState) {
    AppState app;
    // Leftovers of an earlier data set: a column map, a larger grid, a current cell far from the
    // start and a cell text. None may survive InitDataGrid.
    app.GridColumnElement = {0, 0, 0, 0, 1};
    app.DataGrid.SetRows(40);
    app.DataGrid.SetCols(12);
    app.DataGrid.SetCurrentCell(20, 8);
    app.DataGrid.SetTextMatrix(3, 3, QStringLiteral("stale"));
    InitDataGrid(app);
    const FlexGridModel& g = app.DataGrid;
    EXPECT_EQ(g.Rows(), 30);
    EXPECT_EQ(g.Cols(), 10);
    EXPECT_EQ(g.ColWidth(0), 3000);
    EXPECT_EQ(g.TextMatrix(0, 4), QStringLiteral("Col 4"));
    EXPECT_EQ(g.TextMatrix(29, 0), QStringLiteral("Row 29"));
    EXPECT_EQ(g.CellBackColor(1, 1), QColor(255, 255, 192));
    EXPECT_EQ(g.TextMatrix(3, 3), QString());
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    for (int c = 0; c < 10; ++c) EXPECT_TRUE(g.ColAlignment(c) & Qt::AlignLeft);
    EXPECT_FALSE(PrepareChangeValue(app, 1, 4).has_value());  // no data column behind a fresh grid
}

// A digit replaces the whole text of a code cell. Columns 1 and 2, symbol and colour, take digits
// such as 5, 9 and 0; column 3, the plot flag, takes 0 and 1 but not 2. The sample name in column
// 0 and the values from column 4 on cannot be typed over.
TEST(DataGridKeyPress, RulesPerColumnAndKey) {
    struct Case {
        int col;
        QChar key;
        bool writes;
        const char* text;
    } cases[] = {
        {0, u'5', false, nullptr},
        {1, u'5', true, "5"},
        {2, u'9', true, "9"},
        {3, u'1', true, "1"},
        {3, u'2', false, nullptr},
        {4, u'1', false, nullptr},
        {1, u'0', true, "0"},
        {2, u'0', true, "0"},
        {3, u'0', true, "0"},
        // Only a digit changes a code: Enter, Backspace, Escape, the space
        // bar, a letter, a sign or a digit of another script leave it.
        {1, u'x', false, nullptr},
        {3, u'x', false, nullptr},
        {1, u'\r', false, nullptr},
        {2, u'-', false, nullptr},
        {1, u' ', false, nullptr},
        {2, u'\b', false, nullptr},
        {3, u'\x1b', false, nullptr},
        {2, u'A', false, nullptr},
        {1, QChar(0x0663), false, nullptr},
    };
    for (const auto& c : cases) {
        AppState app;
        Load(app, {"A", "B"});
        app.DataGrid.SetCurrentCell(1, c.col);
        // Read before the key, because a refused key has to leave this very text in place.
        const QString before = app.DataGrid.TextMatrix(1, c.col);
        EXPECT_EQ(DataGridKeyPress(app, c.key), c.writes) << c.col << " " << int(c.key.unicode());
        EXPECT_EQ(app.DataGrid.TextMatrix(1, c.col), c.writes ? QString::fromLatin1(c.text) : before) << c.col;
    }
}

TEST(DataGridKeyPress, WholeRowSelectionProtectsTheValues) {
    AppState app;
    Load(app, {"A", "B"});
    FlexGridModel& g = app.DataGrid;
    g.SetCurrentCell(1, 1);
    g.SetSelectionEnd(1, 5);  // symbol column to the second value column
    // 5 is a valid symbol code, yet the key is refused because the selection runs on into the
    // value columns; writing it would put 5 over 11.5.
    EXPECT_FALSE(DataGridKeyPress(app, u'5'));
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("11.5"));

    // When the first value cell shows "-", the test no longer recognises it.
    app.SampleValues(1, 1) = kMissingValue;
    EXPECT_TRUE(DataGridKeyPress(app, u'5'));
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(g.TextMatrix(1, c), QStringLiteral("5")) << c;

    // A selection of the symbol column alone writes every selected row.
    g.SetCurrentCell(1, 1);
    g.SetSelectionEnd(2, 1);
    EXPECT_TRUE(DataGridKeyPress(app, u'7'));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("7"));
}

// The box number fixes both the column and the code. Boxes 0 to 8 stand for symbol codes 1 to 9
// and boxes 21 to 23 for 10 to 12; boxes 9 to 20 stand for colour codes 1 to 12, so box 20 gives
// 20 - 8 = 12. A box of the other column, or a number outside 0 to 23, writes nothing.
TEST(DataGridBoxClick, BoxesWriteTheirCodesIntoTheirColumnOnly) {
    struct Case {
        int box, col;
        bool writes;
        const char* text;
    } cases[] = {
        {0, 1, true, "1"},       {8, 1, true, "9"},       {21, 1, true, "10"},    {23, 1, true, "12"},
        {9, 2, true, "1"},       {20, 2, true, "12"},     {9, 1, false, nullptr}, {0, 2, false, nullptr},
        {24, 1, false, nullptr}, {-1, 2, false, nullptr}, {5, 3, false, nullptr},
    };
    for (const auto& c : cases) {
        AppState app;
        Load(app, {"A", "B", "C"});
        app.DataGrid.SetCurrentCell(1, c.col);
        app.DataGrid.SetSelectionEnd(3, c.col);
        // Row 3 is the far end of the selection, so this cell shows that the code reaches beyond
        // the current cell.
        const QString before = app.DataGrid.TextMatrix(3, c.col);
        EXPECT_EQ(DataGridBoxClick(app, c.box), c.writes) << c.box;
        EXPECT_EQ(app.DataGrid.TextMatrix(3, c.col), c.writes ? QString::fromLatin1(c.text) : before) << c.box;
    }
    EXPECT_EQ(RecolourableSwatchCode(9), 0);  // code 1 cannot be changed
    EXPECT_EQ(RecolourableSwatchCode(10), 2);
    EXPECT_EQ(RecolourableSwatchCode(20), 12);
    EXPECT_EQ(RecolourableSwatchCode(21), 0);
}

TEST(ChangeValue, PrepareFromTheGridColumnMap) {
    AppState app;
    Load(app, {"A", "B"});
    app.SampleValues(2, 3) = kMissingValue;
    // Grid column 3 holds the plot flag and row 0 the titles, so neither leads to a value.
    EXPECT_FALSE(PrepareChangeValue(app, 1, 3).has_value());
    EXPECT_FALSE(PrepareChangeValue(app, 0, 4).has_value());
    auto req = PrepareChangeValue(app, 2, 6);
    ASSERT_TRUE(req.has_value());
    EXPECT_EQ(req->sampleName, QStringLiteral("B"));
    EXPECT_EQ(req->elementName, QStringLiteral("E3"));
    // The request gives a missing value as its number, where ValueCellText would give "-".
    EXPECT_EQ(req->oldValueText, QStringLiteral("-12345.67"));

    // After the data window was closed nothing can be changed from its grid.
    app.DataLoaded = kFalse;
    EXPECT_FALSE(PrepareChangeValue(app, 2, 6).has_value());
}

TEST(ChangeValue, StoresByRowAndColumnEvenWithDuplicatesAndDerivedColumns) {
    QString error;
    AppState app;
    // Both samples share one name, so a lookup by name would store into the first of them.
    Load(app, {"TWIN", "TWIN"}, 2);
    // Two derived columns: E3 without a grid column, then E4 with one (grid
    // column 6, not 4 + 3).
    app.ElementCount = 4;
    app.ElementNames[3] = QStringLiteral("Mg#");
    app.ElementNames[4] = QStringLiteral("FeOtot");
    AppendDataGridColumn(app, 4);
    auto req = PrepareChangeValue(app, 2, 6);
    ASSERT_TRUE(req.has_value());
    // The map leads from grid column 6 to data column 4; taking 3 off the grid column would hit
    // Mg#, which has no cell.
    EXPECT_EQ(req->element, 4);
    EXPECT_TRUE(ApplyChangeValue(app, *req, QStringLiteral(" 7.25 "), &error)) << error.toStdString();
    EXPECT_EQ(app.SampleValues(2, 4), 7.25);
    EXPECT_EQ(app.SampleValues(1, 4), 0.0);  // not the first sample of that name
    EXPECT_EQ(app.SampleValues(2, 3), 0.0);  // not the column without a grid cell
    EXPECT_EQ(app.DataGrid.TextMatrix(2, 6), QStringLiteral("7.25"));
    EXPECT_EQ(app.DataGrid.Row(), 2);
    EXPECT_EQ(app.DataGrid.Col(), 6);
}

TEST(ChangeValue, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        const char* text;
        // Runs between the two steps, as if the data set had changed while the user was typing;
        // null leaves it alone.
        std::function<void(AppState&)> change;
        QString message;
    } cases[] = {
        {"zero", "0", nullptr, kChangeValueNotPositive},
        {"negative", "-1", nullptr, kChangeValueNotPositive},
        {"no number", "abc", nullptr, "An Error Occurred: abc is not a number"},
        {"a decimal comma", "48,5", nullptr, "An Error Occurred: 48,5 is not a number"},
        {"a letter inside", "4x.5", nullptr, "An Error Occurred: 4x.5 is not a number"},
        {"a unit after it", "7.25 wt%", nullptr, "An Error Occurred: 7.25 wt% is not a number"},
        {"column renamed", "5", [](AppState& a) { a.ElementNames[2] = QStringLiteral("other"); }, kChangeValueGone},
        {"sample gone", "5", [](AppState& a) { a.SampleCount = 1; },
         "An error occurred: the sample or the column shown here is no longer in the data set; double-click the "
         "value again"},
        {"other data set", "5", [](AppState& a) { a.SampleNames[2] = QStringLiteral("X"); }, kChangeValueGone},
        {"data window closed", "5", [](AppState& a) { a.DataLoaded = kFalse; },
         "An error occurred: the data window was closed, so there is no value to change"},
        {"data window closed, its grid emptied", "5",
         [](AppState& a) {
             // Both the closed window and the lost sample apply here, and the message about the
             // window has to win.
             a.DataLoaded = kFalse;
             a.SampleCount = 0;
         },
         "An error occurred: the data window was closed, so there is no value to change"},
        {"too large to hold", "1e400", nullptr, "An Error Occurred: 1e400 is not a number"},
    };
    for (const auto& c : cases) {
        AppState app;
        Load(app, {"A", "B"});
        // Grid column 5 is data column 2, whose value for sample 2 is 22.5.
        auto req = PrepareChangeValue(app, 2, 5);
        ASSERT_TRUE(req.has_value());
        if (c.change) c.change(app);
        const QString cell = app.DataGrid.TextMatrix(2, 5);
        QString message;
        EXPECT_FALSE(ApplyChangeValue(app, *req, QString::fromLatin1(c.text), &message)) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        // Read straight from the array, which keeps its contents when a case lowers SampleCount,
        // so a store made despite the refusal would show.
        EXPECT_EQ(app.SampleValues(2, 2), 22.5) << c.what;
        EXPECT_EQ(app.DataGrid.TextMatrix(2, 5), cell) << c.what;
    }
}

}  // namespace
}  // namespace kalvora
