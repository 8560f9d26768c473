// The periodic-table window and the coefficient window through the main
// window's menu.

#include "shell/shell_ui_support.h"

#include "models/partition_coeff.h"
#include "models/partition_coeff_window.h"
#include "platform/flex_grid_model.h"
#include "platform/flex_grid_widget.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <fstream>

namespace kalvora::test {
namespace {

// The tests open the periodic table with the menu action opzPartition, click an element's cell and
// look at the coefficient window this brings up. Both windows are looked up anew by name in the
// main window, so the action has to run before Table() is used, and a cell has to be clicked
// before Coefficients() is. What the grid shows is compared with the table file itself, read
// separately by FirstLine.
class PartitionCoeffUiTest : public ShellUiTest {
protected:
    PeriodicTableWindow* Table() {
        // The cast gives null both when no such window exists and when it is of another class.
        return qobject_cast<PeriodicTableWindow*>(main->ExistingWindow(QStringLiteral("Form24")));
    }
    CoefficientWindow* Coefficients() {
        return qobject_cast<CoefficientWindow*>(main->ExistingWindow(QStringLiteral("Form25")));
    }
    void Click(const QString& symbol) {
        ElementCell* cell = Table()->Cell(symbol);
        // A failed assertion here leaves only Click; the calling test goes on.
        ASSERT_NE(cell, nullptr) << symbol.toStdString();
        QTest::mouseClick(cell, Qt::LeftButton);
    }
    // The tab-separated fields of the first line of data/PC/<element>.txt and
    // the number of its lines.
    std::pair<QStringList, int> FirstLine(const std::string& element) {
        // Binary mode keeps the carriage returns on every platform, so they are stripped by hand
        // below.
        std::ifstream in(folder.data() / "PC" / (element + ".txt"), std::ios::binary);
        std::string line;
        std::string first;
        int n = 0;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The count goes up for every line, but only the one read at n = 0 is kept.
            if (n++ == 0) first = line;
        }
        return {QString::fromLatin1(first.c_str()).split(QLatin1Char('\t')), n};
    }
};

TEST_F(PartitionCoeffUiTest, ACellShowsItsElementsTable) {
    ASSERT_TRUE(main->RunAction(QStringLiteral("opzPartition")));
    ASSERT_NE(Table(), nullptr);
    EXPECT_TRUE(Table()->isVisible());
    // The sum is 93 cells. The first 3 allow for hydrogen standing twice beside helium, and the u
    // makes the sum unsigned like size().
    EXPECT_EQ(Table()->Cells().size(), 3u + 8 + 8 + 18 + 18 + 17 + 2 + 15 + 4);
    EXPECT_NE(Table()->Cell("Tl"), nullptr);
    Click("La");
    CoefficientWindow* w = Coefficients();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Partition coefficent for La");
    const auto [fields, lines] = FirstLine("La");
    const FlexGridModel& g = w->Grid();
    ASSERT_EQ(g.Rows(), lines + 1);
    const QStringList headers = {"References", "Rock", "Mineral", "Value", "Min", "Max"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(g.TextMatrix(0, c), headers[c]);
    ASSERT_GE(fields.size(), 6);
    // The grid puts the reference first, though it is the sixth field in the file; the other
    // fields move one column to the right.
    EXPECT_EQ(g.TextMatrix(1, 0), fields[5]);
    EXPECT_EQ(g.TextMatrix(1, 1), fields[0]);
    EXPECT_EQ(g.TextMatrix(1, 2), fields[1]);
    EXPECT_EQ(g.TextMatrix(1, 3), CoeffText(fields[2].toDouble()));
    // Every column holds its longest text, none below its width at the
    // start; the header of the sources stands in the view's corner.
    EXPECT_GE(g.ColWidth(0), 3000);
    EXPECT_GE(g.ColWidth(1), 2000);
    // Column widths count 15 units to the pixel, so measured text is multiplied by 15, and the
    // minimum of 3000 is 200 pixels.
    const QFontMetrics fm = w->Grid1()->fontMetrics();
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < g.Rows(); ++r)
            EXPECT_GE(g.ColWidth(c), fm.horizontalAdvance(g.TextMatrix(r, c)) * 15) << r << "," << c;
    auto* corner = w->Grid1()->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->text(), "References");
    // Column 0 is drawn as the vertical header, whose width is in pixels.
    EXPECT_EQ(w->Grid1()->verticalHeader()->width(), g.ColWidth(0) / 15);
    EXPECT_TRUE(prompter.MessageTexts().empty());
    // A shorter table leaves no rows of the longer one.
    const int laSources = g.ColWidth(0);
    // w and g still refer to the window opened for La, so the second click must refill that
    // window, not build another.
    Click("Sr");
    EXPECT_EQ(g.Rows(), FirstLine("Sr").second + 1);
    int widest = 0;
    for (int r = 0; r < g.Rows(); ++r) widest = std::max(widest, fm.horizontalAdvance(g.TextMatrix(r, 0)));
    // The width is worked out afresh from the new texts plus 12 pixels: a widest text of 188
    // pixels or less gives 3000, one of 250 gives 262 x 15 = 3930.
    EXPECT_EQ(g.ColWidth(0), std::max(3000, (widest + 12) * 15)) << laSources;
    EXPECT_EQ(w->windowTitle(), "Partition coefficent for Sr");
}

TEST_F(PartitionCoeffUiTest, AnElementWithoutATableClearsTheRowsAndSaysSo) {
    main->RunAction(QStringLiteral("opzPartition"));
    Click("La");
    // La comes first so that there are rows to clear; only the header row may remain.
    Click("He");
    CoefficientWindow* w = Coefficients();
    EXPECT_EQ(w->windowTitle(), "Partition coefficent for He");
    EXPECT_EQ(w->Grid().Rows(), 1);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].first.startsWith("An Error Occurred: no partition coefficients for He"));
    EXPECT_EQ(messages[0].second, "Error");
    // Both hydrogen cells open the same table.
    int hydrogen = 0;
    for (ElementCell* c : Table()->Cells()) hydrogen += c->text() == "H";
    EXPECT_EQ(hydrogen, 2);
}

TEST_F(PartitionCoeffUiTest, SpaceBarAndButtonsHideTheWindows) {
    main->RunAction(QStringLiteral("opzPartition"));
    Click("Ce");
    CoefficientWindow* w = Coefficients();
    ASSERT_TRUE(w->isVisible());
    // The key goes to the grid, not the window, so the window must respond even when the grid
    // receives it.
    QTest::keyClick(w->Grid1(), Qt::Key_Space);
    EXPECT_FALSE(w->isVisible());
    Click("Ce");
    ASSERT_TRUE(w->isVisible());
    QTest::mouseClick(w->Command1(), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    QTest::keyClick(Table(), Qt::Key_Space);
    // Table() is used again after the hide, so a hidden window must stay findable by name.
    EXPECT_FALSE(Table()->isVisible());
    main->RunAction(QStringLiteral("opzPartition"));
    EXPECT_TRUE(Table()->isVisible());
    QTest::mouseClick(Table()->Command1(), Qt::LeftButton);
    EXPECT_FALSE(Table()->isVisible());
}

}  // namespace
}  // namespace kalvora::test
