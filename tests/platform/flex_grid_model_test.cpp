#include "platform/flex_grid_model.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

TEST(FlexGridModel, RepeatFillWritesEverySelectedCellAndNothingElse) {
    FlexGridModel g;
    g.SetRows(5);
    g.SetCols(4);
    g.SetCurrentCell(3, 2);
    g.SetSelectionEnd(1, 3);  // a block dragged upwards
    g.SetText(QStringLiteral("7"));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            const bool inside = r >= 1 && r <= 3 && c >= 2 && c <= 3;
            EXPECT_EQ(g.TextMatrix(r, c), inside ? QStringLiteral("7") : QString()) << r << "," << c;
        }
    EXPECT_EQ(g.SelectionText(), QStringLiteral("7\t7\r\n7\t7\r\n7\t7"));
}

TEST(FlexGridModel, OutOfRangeCellsAreIgnoredAndResizeKeepsTexts) {
    FlexGridModel g;
    g.SetRows(3);
    g.SetCols(3);
    g.SetTextMatrix(1, 1, QStringLiteral("a"));
    g.SetTextMatrix(2, 2, QStringLiteral("b"));
    g.SetTextMatrix(3, 0, QStringLiteral("outside"));
    g.SetTextMatrix(-1, 0, QStringLiteral("outside"));
    EXPECT_EQ(g.TextMatrix(3, 0), QString());
    g.SetRows(2);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("a"));
    EXPECT_EQ(g.TextMatrix(2, 2), QString());
    g.SetRows(3);
    EXPECT_EQ(g.TextMatrix(2, 2), QString());  // shrinking dropped it
}

TEST(FlexGridModel, ProviderColumnsAndStoredOverrides) {
    FlexGridModel g;
    g.SetRows(4);
    g.SetCols(3);
    g.SetTextMatrix(0, 2, QStringLiteral("SiO2"));
    g.SetColumnProvider(2, [](int row) { return QString::number(row * 10); });
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("SiO2"));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("30"));
    g.SetTextMatrix(3, 2, QString());
    EXPECT_EQ(g.TextMatrix(3, 2), QString());  // a stored empty text wins
    g.Clear();
    EXPECT_EQ(g.TextMatrix(2, 2), QString());
}

}  // namespace
}  // namespace kalvora
