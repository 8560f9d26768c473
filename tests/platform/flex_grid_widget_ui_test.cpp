/*
 * Sends synthetic mouse and key events to a shown FlexGridWidget and checks that it and its
 * FlexGridModel follow each other both ways: clicks and scrolling change the model's cell,
 * selection and top row, and calls on the model change what the view shows. The fixture builds a
 * fresh grid for each test. Grid row 0 and column 0 are the headers, while view indexes start at
 * the first body cell, so the two numberings differ by one throughout.
 */
#include "platform/flex_grid_widget.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kalvora {
namespace {

class FlexGridWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.SetRows(201);
        model.SetCols(6);
        // Row 0 is left unwritten, so the column headers stay empty; the header check in the
        // widths test relies on that.
        for (int r = 1; r < 201; ++r)
            for (int c = 0; c < 6; ++c) model.SetTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        view = std::make_unique<FlexGridWidget>(model);
        view->resize(500, 300);
        view->show();
        // The pending show and layout events must run before Centre asks the view where a cell
        // lies.
        QApplication::processEvents();
    }
    QPoint Centre(int row, int col) { return view->visualRect(model.index(row - 1, col - 1)).center(); }

    // Declared before the view so that it is destroyed after it, since the view is built on this
    // object.
    FlexGridModel model;
    std::unique_ptr<FlexGridWidget> view;
};

TEST_F(FlexGridWidgetTest, ShiftClickKeepsTheStartCellAsRowAndCol) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Centre(4, 3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, Centre(2, 1));
    EXPECT_EQ(model.Row(), 4);
    EXPECT_EQ(model.Col(), 3);
    EXPECT_EQ(model.RowSel(), 2);
    EXPECT_EQ(model.ColSel(), 1);
    EXPECT_EQ(model.SelectionText(), QStringLiteral("2,1\t2,2\t2,3\r3,1\t3,2\t3,3\r4,1\t4,2\t4,3"));
    // A plain click starts again from one cell.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Centre(5, 2));
    EXPECT_EQ(model.Row(), 5);
    EXPECT_EQ(model.RowSel(), 5);
    EXPECT_EQ(model.ColSel(), 2);
}

TEST_F(FlexGridWidgetTest, ModelSelectionAndTopRowShowInTheView) {
    // A selection that starts in the header column is shown from the first
    // cell column on.
    model.SetCurrentCell(150, 0);
    model.SetSelectionEnd(150, 3);
    model.SetTopRow(150);
    QItemSelectionModel* sel = view->selectionModel();
    // Index row 149 is grid row 150, and c from 0 to 2 stands for grid columns 1 to 3.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(sel->isSelected(model.index(149, c)), c <= 2) << c;
    EXPECT_FALSE(sel->isSelected(model.index(148, 0)));
    EXPECT_EQ(view->rowAt(0), 149);
    // Scrolling the view moves TopRow.
    view->verticalScrollBar()->setValue(20);
    EXPECT_EQ(model.TopRow(), 21);
}

TEST_F(FlexGridWidgetTest, WidthsInTwipsKeysAndButtons) {
    model.SetColWidth(0, 3000);
    model.SetColWidth(2, 1500);
    // Fifteen twips make a pixel here: 3000 gives 200 and 1500 gives 100. Grid column 0 is the
    // vertical header and grid column 2 is view column 1.
    EXPECT_EQ(view->verticalHeader()->width(), 200);
    EXPECT_EQ(view->columnWidth(1), 100);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole), QVariant(QString()));
    EXPECT_EQ(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("2,0"));

    QSignalSpy typed(view.get(), &FlexGridWidget::keyTyped);
    QSignalSpy right(view.get(), &FlexGridWidget::rightButtonReleased);
    QSignalSpy dbl(view.get(), &FlexGridWidget::cellDoubleClicked);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Centre(3, 3));
    QTest::keyClick(view.get(), '7');
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClick(view.get(), Qt::Key_Down);  // moves, types nothing
    ASSERT_EQ(typed.count(), 2);
    EXPECT_EQ(typed[0][0].value<QChar>(), QChar(u'7'));
    EXPECT_EQ(typed[1][0].value<QChar>(), QChar(u'\r'));
    EXPECT_EQ(model.Row(), 4);
    // The right button keeps the selection and reports its release.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, Centre(6, 1));
    EXPECT_EQ(right.count(), 1);
    EXPECT_EQ(model.Row(), 4);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, Centre(2, 4));
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(model.Row(), 2);
    EXPECT_EQ(model.Col(), 4);
}

}  // namespace
}  // namespace kalvora
