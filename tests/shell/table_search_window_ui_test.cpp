/*
 * Drives the table search window through real button clicks and checks what each click leaves in
 * the shared state, the grid model and the grid view. The first test walks a four-sample set
 * through hits, the end of the search and a restart, each step depending on the row the previous
 * one left. The second uses a set long enough to scroll and checks the selection and scroll
 * position in the view itself.
 */
#include "shell_ui_support.h"

#include "platform/flex_grid_widget.h"
#include "shell/table_search_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kalvora::test {
namespace {

using TableSearchUiTest = ShellUiTest;

TEST_F(TableSearchUiTest, SearchAndNextWalkThroughTheMatchingSamples) {
    OpenSmall();  // BAS1, AND2, BAS3, RHY4
    main->Action(QStringLiteral("opzCercaCamp"))->trigger();
    TableSearchWindow* w = main->TableSearch();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Search on table"));
    EXPECT_EQ(w->CB1()->currentText(), QStringLiteral("\\"));
    EXPECT_EQ(w->SearchButton()->text(), QStringLiteral("Search"));
    EXPECT_EQ(w->NextButton()->text(), QStringLiteral("next"));
    EXPECT_EQ(w->CancelButton()->text(), QStringLiteral("Cancel"));
    ASSERT_EQ(w->CB1()->count(), 4);

    w->CB1()->setEditText(QStringLiteral("BAS"));
    // Opening it again lists each sample once and keeps the text.
    main->Action(QStringLiteral("opzCercaCamp"))->trigger();
    EXPECT_EQ(w->CB1()->count(), 4);
    EXPECT_EQ(w->CB1()->currentText(), QStringLiteral("BAS"));

    const FlexGridModel& g = state.DataGrid;
    struct Step {
        QPushButton* button;
        int row;  // 0: "End of search"
    };
    // Search starts from the top, while next goes on from the last hit: BAS1 is row 1, AND2 is
    // passed over, BAS3 is row 3. Two misses in a row show that next doesn't wrap round, and the
    // final Search that it ignores the old position.
    const Step steps[] = {{w->SearchButton(), 1},
                          {w->NextButton(), 3},
                          {w->NextButton(), 0},
                          {w->NextButton(), 0},
                          {w->SearchButton(), 1}};
    for (const Step& s : steps) {
        // Each click is judged by its own messages, so those of the step before must go first.
        prompter.ClearRecords();
        QTest::mouseClick(s.button, Qt::LeftButton);
        if (s.row == 0) {
            const auto msgs = Messages();
            ASSERT_EQ(msgs.size(), 1u);
            EXPECT_EQ(msgs[0].first, QStringLiteral("End of search"));
            EXPECT_EQ(msgs[0].second, QStringLiteral("Kalvora"));
            // A miss keeps the last hit, row 3 in both miss steps.
            EXPECT_EQ(state.TableSearchRow, 3);
        } else {
            EXPECT_TRUE(prompter.records.empty());
            EXPECT_EQ(state.TableSearchRow, s.row);
            EXPECT_EQ(g.Row(), s.row);
            EXPECT_EQ(g.Col(), 0);
            EXPECT_EQ(g.RowSel(), s.row);
            // The selection runs from the name in column 0 to the last loaded element.
            EXPECT_EQ(g.ColSel(), state.ElementCountLoaded);
            EXPECT_EQ(g.TopRow(), s.row);
        }
    }
    // Lower case finds nothing.
    w->CB1()->setEditText(QStringLiteral("bas"));
    prompter.ClearRecords();
    QTest::mouseClick(w->SearchButton(), Qt::LeftButton);
    EXPECT_EQ(Messages().size(), 1u);
    QTest::mouseClick(w->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(TableSearchUiTest, FoundRowIsSelectedAndScrolledToInTheView) {
    // A data set long enough to scroll.
    std::string kvd = "1,200,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n";
    for (int s = 1; s <= 200; ++s)
        kvd += "\"S" + std::to_string(s) + "\",1,1,1," + std::to_string(40 + s % 30) + ",\r\n";
    const auto p = folder.path() / "long.KVD";
    WriteFileBytes(p, kvd);
    OpenThroughMenu(QString::fromStdString(p.string()));
    main->Action(QStringLiteral("opzCercaCamp"))->trigger();
    TableSearchWindow* w = main->TableSearch();
    w->CB1()->setEditText(QStringLiteral("S150"));
    QTest::mouseClick(w->SearchButton(), Qt::LeftButton);
    EXPECT_EQ(state.TableSearchRow, 150);
    FlexGridWidget* grid = Data()->Grid();
    // Model rows count the heading as row 0, but view rows start at the first sample, so model row
    // 150 is view row 149.
    EXPECT_EQ(grid->rowAt(0), 150 - 1);
    EXPECT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(149, 0)));
    EXPECT_FALSE(grid->selectionModel()->isSelected(grid->model()->index(148, 0)));
}

}  // namespace
}  // namespace kalvora::test
