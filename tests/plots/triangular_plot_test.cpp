/*
 * Tests PlotTriangular, which places samples in a triangle by three columns, and its redraw mode.
 * The fixture loads six samples, half of which have a place in the triangle of A, B and C. A plot
 * takes a new slot unless TriangularReplot is set and TriangularReplotSlot names a graph still
 * open. A successful redraw clears the flag, while a refusal leaves it standing, so the tests set
 * both fields by hand before they plot.
 */
#include "plots_fixture.h"

#include "plots/triangular_plot.h"
#include "support/list_checks.h"

namespace kalvora::test {
namespace {

class TriangularPlotTest : public PlotsTest {
protected:
    void SetUp() override {
        PlotsTest::SetUp();
        // S1, S5 and S6 can be drawn from A, B and C. Column D is 1 throughout, so that the
        // columns B, C and D give a second valid plot.
        Load({"A", "B", "C", "D"}, {{10, 20, 70, 1},
                                    {0, 0, 0, 1},              // sums to 0: no place in the triangle
                                    {-1, 5, 5, 1},             // a negative value
                                    {kMissingValue, 5, 5, 1},  // a missing value
                                    {30, 30, 40, 1},
                                    {0, 50, 50, 1}});  // on the B-C side
    }
    // The first three texts name the top, left and right apex in that order, and the defaults make
    // a plot that succeeds.
    PlotOutcome Plot(const QString& a = "A", const QString& b = "B", const QString& c = "C",
                     const QString& size = "500x500") {
        return PlotTriangular(state, prompter, TriangularPlotTexts{a, b, c, size, "Med", "2"});
    }
};

TEST_F(TriangularPlotTest, DrawsTheSamplesWithAPlaceAndSkipsTheOthers) {
    // A count left over from an earlier graph in the slot must not pass to the new one; it is
    // expected to be 0 after the plot.
    state.graphs.GraphModelCount[1] = 3;
    ASSERT_EQ(Plot(), PlotOutcome::Drawn);
    EXPECT_TRUE(Messages().empty());
    GraphState& gs = state.graphs;
    ASSERT_EQ(gs.GraphPointCount[1], 3);
    EXPECT_EQ(state.points.PointSampleName(1, 1), "S1");
    EXPECT_EQ(state.points.PointSampleName(2, 1), "S5");
    EXPECT_EQ(state.points.PointSampleName(3, 1), "S6");
    // On the B-C side: height 0.
    EXPECT_EQ(state.points.PointDataY(3, 1), 0.0f);
    EXPECT_EQ(gs.GraphIsTriangular[1], kTrue);
    EXPECT_EQ(gs.GraphIsXY[1], kFalse);
    EXPECT_EQ(gs.GraphApexTop[1].toInt(), 1);
    EXPECT_EQ(gs.GraphApexLeft[1].toInt(), 2);
    EXPECT_EQ(gs.GraphApexRight[1].toInt(), 3);
    EXPECT_EQ(gs.GraphTriangleSize[1], 2);
    EXPECT_EQ(gs.GraphSymbolSize[1], 4);
    EXPECT_EQ(gs.GraphModelCount[1], 0);
    EXPECT_EQ(gs.GraphMetafileValid[1], kTrue);
    // The caption names the apexes from left to right with the top one in the middle, hence B - A
    // - C for a plot of A, B, C.
    EXPECT_EQ(gs.GraphWindows(1).Caption(), "Fig.1: B - A - C (Right mouse click for option - Double click to change)");
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 1));
}

// The redraw mode is set up first and must outlast each refusal, so that a corrected entry still
// goes to graph 1.
TEST_F(TriangularPlotTest, RefusalsTakeNoSlotAndKeepARedrawAsked) {
    ASSERT_EQ(Plot(), PlotOutcome::Drawn);
    state.graphs.TriangularReplot = kTrue;
    state.plots.TriangularReplotSlot = 1;
    struct Case {
        const char *a, *size, *text;
    };
    // The lower-case a shows that column names are matched by case, since A exists.
    const Case cases[] = {{"Select", "500x500", "An Error Occurred: no column is named \"Select\""},
                          {"a", "500x500", "An Error Occurred: no column is named \"a\""},
                          {"A", "400x400", "An Error Occurred: the graph size must be"}};
    for (const Case& c : cases) {
        prompter.ClearRecords();
        EXPECT_EQ(Plot(c.a, "B", "C", c.size), PlotOutcome::Refused);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_TRUE(Messages()[0].first.startsWith(QString::fromLatin1(c.text))) << Messages()[0].first.toStdString();
        EXPECT_EQ(Messages()[0].second, "Error");
        EXPECT_EQ(SlotsInUse(), 1);
        EXPECT_EQ(state.graphs.TriangularReplot, kTrue);
        EXPECT_EQ(state.graphs.GraphPointCount[1], 3);  // the graph as it was
    }
    state.DataLoaded = kFalse;
    prompter.ClearRecords();
    EXPECT_EQ(Plot(), PlotOutcome::Refused);
    EXPECT_EQ(FirstOf(Messages(), "messages").first, "An Error Occurred: open an input file first");
}

// Slot 1 is to be redrawn while the mouse is over slot 2. Column C, the third, becomes the top
// apex of graph 1 and the 300x300 size is stored as 1, whereas graph 2 keeps B, the second column,
// at its top.
TEST_F(TriangularPlotTest, ARedrawGoesToTheGraphDoubleClickedNotTheOneUnderTheMouse) {
    ASSERT_EQ(Plot(), PlotOutcome::Drawn);
    ASSERT_EQ(Plot("B", "C", "D"), PlotOutcome::Drawn);
    state.graphs.TriangularReplot = kTrue;
    state.plots.TriangularReplotSlot = 1;
    state.graphs.HoverGraph = 2;
    ASSERT_EQ(Plot("C", "A", "B", "300x300"), PlotOutcome::Drawn);
    EXPECT_EQ(SlotsInUse(), 2);
    EXPECT_EQ(state.graphs.GraphApexTop[1].toInt(), 3);
    EXPECT_EQ(state.graphs.GraphTriangleSize[1], 1);
    EXPECT_EQ(state.graphs.GraphApexTop[2].toInt(), 2);
    EXPECT_EQ(state.graphs.TriangularReplot, kFalse);
    // The mode is over: the next Plot opens a new graph.
    ASSERT_EQ(Plot(), PlotOutcome::Drawn);
    EXPECT_EQ(SlotsInUse(), 3);
}

// The remembered slot is empty by now, so the plot is treated as a new one. It takes slot 1 again
// as the first free slot, and the highest slot stays 1.
TEST_F(TriangularPlotTest, ARedrawOfAGraphClosedSinceOpensANewOne) {
    ASSERT_EQ(Plot(), PlotOutcome::Drawn);
    state.graphs.TriangularReplot = kTrue;
    state.plots.TriangularReplotSlot = 1;
    CloseGraphWindow(state.graphs, 1);
    ASSERT_EQ(Plot(), PlotOutcome::Drawn);
    EXPECT_EQ(state.graphs.GraphSlotUsed[1], 1);
    EXPECT_EQ(state.graphs.HighestGraphSlot, 1);
    EXPECT_EQ(state.graphs.GraphPointCount[1], 3);
}

TEST_F(TriangularPlotTest, SymbolCodesOutsideTheTwelveDrawNothing) {
    // Grid column 1 holds the symbol code and column 3 the plot flag. S1 drops out with code 13,
    // S5 stays with flag 2, and together with S6 that leaves two points, the first being S5.
    state.DataGrid.SetTextMatrix(1, 1, "13");
    state.DataGrid.SetTextMatrix(5, 3, "2");  // a plot flag of 2 draws
    ASSERT_EQ(Plot(), PlotOutcome::Drawn);
    EXPECT_EQ(state.graphs.GraphPointCount[1], 2);
    EXPECT_EQ(state.points.PointSampleName(1, 1), "S5");
}

}  // namespace
}  // namespace kalvora::test
