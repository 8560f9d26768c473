/*
 * Checks how a column is found by name, how a value becomes cell text, and how grid columns are
 * tied to data columns. Each test fills its own state by hand, with columns and samples counted
 * from 1. The name lookups stop at the column count, so names and count have to be set together.
 */
#include "dataset/data_set.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

void SetColumns(AppState& app, std::initializer_list<const char*> names) {
    int e = 0;
    for (const char* n : names) app.ElementNames[++e] = QString::fromLatin1(n);
    app.ElementCount = static_cast<int16_t>(e);
}

TEST(FindColumn, ExactNameLastMatchOr101) {
    AppState app;
    // FeOtot stands at 2 and 4 to part the two searches: FindColumn gives 4, FindColumnFirst gives
    // 2. The blank in "Zr " shows that names are compared untrimmed.
    SetColumns(app, {"SiO2", "FeOtot", "MgO", "FeOtot", "Zr "});
    struct Case {
        const char* name;
        int16_t last, first;
    } cases[] = {
        {"SiO2", 1, 1}, {"FeOtot", 4, 2}, {"sio2", 101, 101}, {"Zr", 101, 101}, {"Zr ", 5, 5}, {"", 101, 101},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindColumn(app, QString::fromLatin1(c.name)), c.last) << c.name;
        EXPECT_EQ(FindColumnFirst(app, QString::fromLatin1(c.name)), c.first) << c.name;
    }
    // Names above ElementCount are old contents that nothing sees.
    app.ElementCount = 3;
    EXPECT_EQ(FindColumn(app, QStringLiteral("FeOtot")), 2);
    app.ElementCount = 0;
    EXPECT_EQ(FindColumn(app, QStringLiteral("SiO2")), kColumnNotFound);
}

TEST(ValueCellText, MissingValueOnlyWhenExactlyEqual) {
    EXPECT_EQ(ValueCellText(kMissingValue), QStringLiteral("-"));
    EXPECT_TRUE(IsMissing(-12345.67));
    EXPECT_FALSE(IsMissing(-12345.671));
    EXPECT_EQ(ValueCellText(-12345.671), QStringLiteral("-12345.671"));
    EXPECT_EQ(ValueCellText(0), QStringLiteral("0"));
}

TEST(GridColumnMap, AppendedColumnServesItsValuesAndIsFoundBothWays) {
    AppState app;
    SetColumns(app, {"SiO2", "MgO", "Mg#", "FeOtot"});
    app.SampleCount = 2;
    app.DataGrid.SetRows(3);
    app.DataGrid.SetCols(6);  // columns 1 and 2 have grid columns 4 and 5; Mg# has none
    // The index is the grid column and the entry its data column; 0 marks the name and code
    // columns, which have none.
    app.GridColumnElement = {0, 0, 0, 0, 1, 2};
    app.SampleValues(1, 4) = 9.5;
    app.SampleValues(2, 4) = kMissingValue;
    // Data column 4 lands in grid column 6, the next free one. Mg# has no grid column, so no fixed
    // offset relates the two numberings.
    AppendDataGridColumn(app, 4);
    EXPECT_EQ(app.DataGrid.Cols(), 7);
    EXPECT_EQ(app.DataGrid.TextMatrix(0, 6), QStringLiteral("FeOtot"));
    EXPECT_EQ(app.DataGrid.TextMatrix(1, 6), QStringLiteral("9.5"));
    EXPECT_EQ(app.DataGrid.TextMatrix(2, 6), QStringLiteral("-"));
    EXPECT_EQ(GridColumnElementAt(app, 6), 4);
    EXPECT_EQ(GridColumnOfElement(app, 4), 6);
    EXPECT_EQ(GridColumnOfElement(app, 3), -1);
    EXPECT_EQ(GridColumnElementAt(app, 3), 0);
    EXPECT_EQ(GridColumnElementAt(app, 99), 0);
}

}  // namespace
}  // namespace kalvora
