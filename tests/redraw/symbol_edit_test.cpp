// The symbol and colour edit of one sample: the opening, the picks written
// into the data table at once, and OK for "All samples" and "only this
// sample" on the graph whose popup opened the edit.

#include "diagrams/diagram_plot_fixture.h"

#include "canvas/graph_window_model.h"
#include "plots/binary_plot.h"
#include "plots/triangular_plot.h"
#include "redraw/symbol_edit.h"

namespace kalvora::test {
namespace {

class SymbolEdit : public DiagramPlotTest {
protected:
    void Cells(int s, const char* symbol, const char* colour) {
        state.DataGrid.SetTextMatrix(s, 1, QString::fromLatin1(symbol));
        state.DataGrid.SetTextMatrix(s, 2, QString::fromLatin1(colour));
    }
    QString Symbol(int s) const { return state.DataGrid.TextMatrix(s, 1); }
    QString Colour(int s) const { return state.DataGrid.TextMatrix(s, 2); }
    int Binary() {
        EXPECT_EQ(PlotBinary(state, prompter, BinaryPlotTexts{"SiO2", "MgO", "LIN", "LIN", "500", "300", "Med", "2"}),
                  PlotOutcome::Drawn);
        return state.graphs.CurrentGraph;
    }
    bool Open(int g, const char* name) {
        state.GraphWindow.HoverSampleName = QString::fromLatin1(name);
        return OpenSymbolEdit(state, g);
    }
};

TEST_F(SymbolEdit, AllSamplesGivesTheNewCellsToExactlyTheSameOldCells) {
    Load({"SiO2", "MgO"}, {{50, 10}, {51, 11}, {52, 12}, {53, 13}, {54, 14}});
    Cells(1, "1", "2");
    Cells(2, "1", "2");
    Cells(3, "1.0", "2");  // the same codes written otherwise keep theirs
    Cells(4, "1", "3");
    Cells(5, "2", "2");
    const int g = Binary();
    ASSERT_TRUE(Open(g, "S1"));
    EXPECT_EQ(state.redraw.SymbolEditRow, 1);
    EXPECT_EQ(state.redraw.SymbolEditOldSymbol, "1");
    EXPECT_EQ(state.redraw.SymbolEditOldColour, "2");
    ASSERT_TRUE(PickSymbol(state, 3));
    ASSERT_TRUE(PickColour(state, 5));
    EXPECT_EQ(Symbol(1), "3");  // written at once
    state.redraw.SymbolEditAllSamples = true;
    ASSERT_TRUE(ApplySymbolEdit(state, prompter));
    const std::vector<std::pair<QString, QString>> expected = {
        {"3", "5"}, {"3", "5"}, {"1.0", "2"}, {"1", "3"}, {"2", "2"}};
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Symbol(s), expected[static_cast<size_t>(s - 1)].first);
        EXPECT_EQ(Colour(s), expected[static_cast<size_t>(s - 1)].second);
    }
    EXPECT_EQ(state.graphs.GraphPointCount[g], 5);
}

TEST_F(SymbolEdit, ANameOfNoSampleOpensNothingAndWritesNowhere) {
    Load({"SiO2", "MgO"}, {{50, 10}, {51, 11}});
    const int g = Binary();
    const QString header = state.DataGrid.TextMatrix(0, 1);
    for (const char* name : {"", "MODEL:  1", "Gone"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Open(g, name));
        EXPECT_EQ(state.DataGrid.TextMatrix(0, 1), header);
    }
    // A sample no longer found (another data set loaded since): the picks and
    // OK write and draw nothing.
    ASSERT_TRUE(Open(g, "S2"));
    state.SampleNames[2] = "Other";
    EXPECT_FALSE(PickSymbol(state, 4));
    EXPECT_FALSE(PickColour(state, 4));
    EXPECT_FALSE(ApplySymbolEdit(state, prompter));
    EXPECT_EQ(Symbol(2), "1");
    EXPECT_EQ(state.DataGrid.TextMatrix(0, 1), header);
}

TEST_F(SymbolEdit, OkActsOnTheGraphThatOpenedItAndNothingWhenItIsGone) {
    Load({"SiO2", "MgO"}, {{50, 10}, {51, 11}});
    const int first = Binary();
    const int second = Binary();
    ASSERT_TRUE(Open(first, "S1"));
    // The mouse crossed the other graph meanwhile.
    state.graphs.CurrentGraph = static_cast<int16_t>(second);
    state.graphs.ClickedGraph = static_cast<int16_t>(second);
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all);
        state.redraw.SymbolEditAllSamples = all;
        state.graphs.GraphPointCount[first] = 0;
        state.graphs.GraphPointCount[second] = 99;
        ASSERT_TRUE(PickSymbol(state, 5));
        ASSERT_TRUE(ApplySymbolEdit(state, prompter));
        EXPECT_EQ(state.graphs.GraphPointCount[first], 2);  // redrawn
        EXPECT_EQ(state.graphs.GraphPointCount[second], 99);
    }
    // The slot freed and taken by another graph: nothing is drawn, the pick stays.
    CloseGraphWindow(state.graphs, first);
    ASSERT_EQ(Binary(), first);
    state.graphs.GraphPointCount[first] = 42;
    ASSERT_TRUE(PickSymbol(state, 6));
    EXPECT_FALSE(ApplySymbolEdit(state, prompter));
    EXPECT_EQ(state.graphs.GraphPointCount[first], 42);
    EXPECT_EQ(Symbol(1), "6");
}

TEST_F(SymbolEdit, OnlyThisSampleRedrawsATernaryGraphAsTernary) {
    Load({"SiO2", "MgO", "Al2O3"}, {{50, 10, 15}, {60, 5, 12}});
    ASSERT_EQ(PlotTriangular(state, prompter, TriangularPlotTexts{"SiO2", "MgO", "Al2O3", "500x500", "Med", "1"}),
              PlotOutcome::Drawn);
    state.graphs.GraphAxisMode[1] = "normx-normy";  // left by an earlier graph of the slot
    state.graphs.GraphXElement[1] = 1;
    state.graphs.GraphYElement[1] = 2;
    ASSERT_TRUE(Open(1, "S2"));
    state.redraw.SymbolEditAllSamples = false;
    ASSERT_TRUE(PickSymbol(state, 7));
    prompter.ClearRecords();
    ASSERT_TRUE(ApplySymbolEdit(state, prompter));
    EXPECT_EQ(state.graphs.GraphIsTriangular[1], kTrue);
    EXPECT_EQ(state.graphs.GraphIsXY[1], kFalse);
    EXPECT_EQ(state.graphs.GraphPointCount[1], 2);
    EXPECT_TRUE(prompter.records.empty());
}

}  // namespace
}  // namespace kalvora::test
