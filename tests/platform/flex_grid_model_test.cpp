#include "platform/flex_grid_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <utility>
#include <vector>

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
    EXPECT_EQ(g.SelectionText(), QStringLiteral("7\t7\r7\t7\r7\t7"));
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

// Counts what the grid tells its views.
struct Announcements {
    explicit Announcements(FlexGridModel& g) {
        QObject::connect(&g, &QAbstractItemModel::headerDataChanged, [this](Qt::Orientation o, int first, int last) {
            (o == Qt::Horizontal ? horizontal : vertical).push_back({first, last});
        });
        QObject::connect(&g, &QAbstractItemModel::dataChanged, [this](const QModelIndex& a, const QModelIndex& b) {
            cells.push_back({a.row(), a.column(), b.row(), b.column()});
        });
        QObject::connect(&g, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&g, &FlexGridModel::currentCellChanged, [this] { ++current; });
        QObject::connect(&g, &FlexGridModel::topRowChanged, [this](int) { ++topRow; });
    }
    size_t Total() const { return horizontal.size() + vertical.size() + cells.size() + resets + current + topRow; }
    std::vector<std::pair<int, int>> horizontal, vertical;
    std::vector<std::array<int, 4>> cells;
    size_t resets = 0, current = 0, topRow = 0;
};

TEST(FlexGridModel, AFillAnnouncesItsChangesOnceAtItsEnd) {
    FlexGridModel g;
    g.SetRows(101);
    g.SetCols(6);
    Announcements seen(g);
    {
        FlexGridFill fill(g);
        {
            FlexGridFill inner(g);  // fills nest: only the outer end announces
            for (int r = 1; r <= 100; ++r) g.SetTextMatrix(r, 0, QStringLiteral("S%1").arg(r));
        }
        EXPECT_EQ(seen.Total(), 0u);
        for (int c = 2; c <= 4; ++c) g.SetTextMatrix(0, c, QStringLiteral("C%1").arg(c));
        g.SetColWidth(5, 1500);
        g.SetTextMatrix(7, 2, QStringLiteral("x"));
        g.SetTextMatrix(40, 3, QStringLiteral("y"));
        g.SetCurrentCell(3, 3);
        g.SetTopRow(20);
        EXPECT_EQ(seen.Total(), 0u);
        EXPECT_TRUE(g.Filling());
        EXPECT_EQ(g.TextMatrix(40, 3), QStringLiteral("y"));  // the texts are there at once
    }
    EXPECT_FALSE(g.Filling());
    EXPECT_EQ(seen.vertical, (std::vector<std::pair<int, int>>{{0, 99}}));
    EXPECT_EQ(seen.horizontal, (std::vector<std::pair<int, int>>{{1, 4}}));
    ASSERT_EQ(seen.cells.size(), 1u);
    EXPECT_EQ(seen.cells[0], (std::array<int, 4>{6, 1, 39, 2}));
    EXPECT_EQ(seen.resets, 0u);
    EXPECT_EQ(seen.current, 1u);
    EXPECT_EQ(seen.topRow, 1u);

    // A fill that resizes or clears the grid announces one reset and
    // nothing else of what it changed.
    Announcements again(g);
    {
        FlexGridFill fill(g);
        g.Clear();
        g.SetRows(5001);
        g.SetCols(104);
        for (int r = 1; r <= 5000; ++r) g.SetTextMatrix(r, 0, QStringLiteral("S%1").arg(r));
        for (int c = 1; c <= 103; ++c) g.SetColWidth(c, 1500);
    }
    EXPECT_EQ(again.resets, 1u);
    EXPECT_EQ(again.Total(), 1u);
    EXPECT_EQ(g.TextMatrix(5000, 0), QStringLiteral("S5000"));

    // Outside a fill every write is announced at once.
    Announcements single(g);
    g.SetTextMatrix(2, 0, QStringLiteral("T"));
    g.SetTextMatrix(2, 2, QStringLiteral("v"));
    EXPECT_EQ(single.vertical, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(single.cells.size(), 1u);
}

// A Latin-1 text written straight into a cell's store reads back as
// written, overrides a provider, is announced like any write, and never
// changes a copy of the text the cell held before (even when the new text
// has the same length and is written where the old one lay).
TEST(FlexGridModel, Latin1TextsGoStraightIntoTheStoreWithoutTouchingCopies) {
    FlexGridModel g;
    g.SetRows(4);
    g.SetCols(3);
    g.SetColumnProvider(2, [](int r) { return QStringLiteral("p%1").arg(r); });
    struct Case {
        int row, col;
        const char* text;
    };
    const Case cases[] = {{1, 1, "12.34"}, {2, 1, "0.00"}, {0, 2, "Qz"}, {3, 0, "S3"}, {1, 2, "-7.5"}, {3, 2, ""}};
    for (const Case& c : cases) g.SetLatin1Text(c.row, c.col, c.text, static_cast<int>(std::strlen(c.text)));
    for (const Case& c : cases) EXPECT_EQ(g.TextMatrix(c.row, c.col), QLatin1String(c.text)) << c.row << "," << c.col;
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("p2"));  // not written: still the provider's
    // Outside the grid nothing is written.
    g.SetLatin1Text(4, 1, "x", 1);
    g.SetLatin1Text(-1, 1, "x", 1);
    EXPECT_EQ(g.TextMatrix(4, 1), QString());

    const QString before = g.TextMatrix(1, 1);
    const QString shared = QStringLiteral("99.99");
    g.SetTextMatrix(2, 1, shared);
    g.SetLatin1Text(1, 1, "56.78", 5);  // same length as before
    g.SetLatin1Text(2, 1, "11.11", 5);  // same length as a text shared with `shared`
    EXPECT_EQ(before, QStringLiteral("12.34"));
    EXPECT_EQ(shared, QStringLiteral("99.99"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("56.78"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("11.11"));

    Announcements seen(g);
    g.SetLatin1Text(1, 1, "1.00", 4);
    g.SetLatin1Text(1, 0, "S1", 2);
    EXPECT_EQ(seen.cells.size(), 1u);
    EXPECT_EQ(seen.vertical.size(), 1u);
    Announcements filled(g);
    {
        FlexGridFill fill(g);
        for (int r = 1; r <= 3; ++r) g.SetLatin1Text(r, 1, "2.00", 4);
    }
    ASSERT_EQ(filled.cells.size(), 1u);
    EXPECT_EQ(filled.cells[0], (std::array<int, 4>{0, 0, 2, 0}));

    // A block writer: the cells' stored texts, then one notice of the block,
    // clamped to the grid's body.
    EXPECT_EQ(g.StoredText(4, 1), nullptr);
    EXPECT_EQ(g.StoredText(1, 3), nullptr);
    Announcements block(g);
    {
        FlexGridFill fill(g);
        for (int r = 1; r <= 3; ++r) AssignLatin1(*g.StoredText(r, 2), "3.25", 4);
        EXPECT_EQ(block.Total(), 0u);
        g.NoteCellsWritten(0, 0, 9, 9);
    }
    ASSERT_EQ(block.cells.size(), 1u);
    EXPECT_EQ(block.cells[0], (std::array<int, 4>{0, 0, 2, 1}));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("3.25"));
}

TEST(FlexGridModel, SparseColumnsKeepProvidersResizesAndOverrides) {
    FlexGridModel g;
    g.SetRows(6);
    g.SetCols(3);
    g.SetColumnProvider(2, [](int row) { return QString::number(row * 10); });
    g.SetTextMatrix(2, 2, QStringLiteral("own"));  // a stored text beside the provider wins
    g.SetTextMatrix(4, 1, QStringLiteral("d"));
    const char* col2[] = {"", "10", "own", "30", "40", "50"};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(g.TextMatrix(r, 2), QString::fromLatin1(col2[r])) << r;
    EXPECT_EQ(g.TextMatrix(3, 1), QString());  // below a written cell, never written
    EXPECT_EQ(g.TextMatrix(5, 1), QString());  // past the last written row

    g.SetRows(4);  // drops row 4 and 5 with the texts they held
    g.SetRows(6);
    EXPECT_EQ(g.TextMatrix(4, 1), QString());
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("own"));
    EXPECT_EQ(g.TextMatrix(5, 2), QStringLiteral("50"));
    g.SetCols(2);  // the provider's column goes
    g.SetCols(3);
    EXPECT_EQ(g.TextMatrix(5, 2), QString());
    EXPECT_EQ(g.TextMatrix(2, 2), QString());

    // Writing the last row of a long column first, then the others.
    g.SetRows(5001);
    g.SetTextMatrix(5000, 1, QStringLiteral("last"));
    for (int r = 1; r < 5000; ++r) g.SetTextMatrix(r, 1, QString::number(r));
    EXPECT_EQ(g.TextMatrix(5000, 1), QStringLiteral("last"));
    EXPECT_EQ(g.TextMatrix(4999, 1), QStringLiteral("4999"));
    g.Clear();
    EXPECT_EQ(g.TextMatrix(4999, 1), QString());
    EXPECT_EQ(g.Rows(), 5001);
}

}  // namespace
}  // namespace kalvora
