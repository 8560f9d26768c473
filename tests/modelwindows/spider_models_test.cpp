// The Y decades of the REE graph that the Spider Models window draws.

#include "modelwindows/spider_models.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

TEST(SpiderModelDecades, CoverSamplesAndModels) {
    struct Case {
        double min, max;
        int bottom, top;
    };
    for (const Case& c : {
             Case{3.2, 95, -1, 2},   // samples only: 10^-1 to 10^2
             Case{3.2, 150, -1, 3},  // a model above 100 raises the top to 10^3
             Case{2.5, 180, -1, 3},  // values between 2.5 and 180: 10^-1 to 10^3
             Case{0.05, 95, -3, 2},  // a model below every sample lowers the bottom
             Case{10, 10, -1, 1},    // an exact power takes the decade below it
             Case{0.5, 0.5, -2, 0},
         }) {
        const auto d = SpiderModelDecades(c.min, c.max);
        ASSERT_TRUE(d) << c.min << " " << c.max;
        EXPECT_EQ(d->bottom, c.bottom) << c.min;
        EXPECT_EQ(d->top, c.top) << c.max;
        EXPECT_LT(d->bottom, d->top);
    }
    // No value above 0 (the range still at its start values), or one of 0.
    EXPECT_FALSE(SpiderModelDecades(1e38, 0));
    EXPECT_FALSE(SpiderModelDecades(0, 5));
    EXPECT_FALSE(SpiderModelDecades(-1, -1));
}

}  // namespace
}  // namespace kalvora

// ------------------------------------------------------------------------
// The OK on an REE graph.

#include "canvas/canvas_test_util.h"
#include "canvas/graph_slots.h"
#include "canvas/kalplot.h"
#include "patterns/pattern_plot.h"
#include "patterns/patterns_test_util.h"
#include "state/models_state.h"

namespace kalvora::test {
namespace {

class SpiderModelsRunTest : public PatternsDataTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureGuiApplication());
        PatternsDataTest::SetUp();
        state.ResetPalette();
        // A table of twos: raw values are twice the normalised ones.
        TableFile("normREE-NAA-Haskin1968.txt", "2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\n");
    }
    void TearDown() override {
        if (KalplotObj(state).MetaOpen()) KalplotObj(state).Finegraph();
    }
    int ReeSample(const QString& name, double mid) {
        std::map<QString, double> v;
        for (int k = 1; k <= 15; ++k) v[state.ReeNames[k]] = 2 * mid;
        return Sample(name, v);
    }
    int ReeGraph(const QStringList& entries) {
        ReePlotRequest r;
        r.entries = entries;
        r.countLabel = QString::number(entries.size());
        r.tableText = QStringLiteral("COND-Haskin et al.(1968)");
        const int g = PlotReeGraph(state, r, prompter);
        prompter.ClearRecords();
        return g;
    }
    void SetD(float d) {
        for (int k = 1; k <= 15; ++k) state.models.ModelD[k] = d;
    }
    GraphState& gs = state.graphs;
};

TEST_F(SpiderModelsRunTest, FcModelRaisesTheRangeAndIsDrawnWithTheSamples) {
    ReeSample("A", 3.2);
    ReeSample("B", 95);
    const int g = ReeGraph({"A", "nobody", "B"});
    ASSERT_EQ(g, 1);
    // F 0.5 and D 0: C = C0 / F, the pattern of B doubled to 190.
    SetD(0);
    ASSERT_TRUE(RunSpiderModels(state, g, "FC", "B", "0.5", prompter));
    EXPECT_TRUE(prompter.records.empty());
    EXPECT_EQ(gs.GraphSpiderModelCount[g], 1);
    EXPECT_TRUE(std::filesystem::exists(SpiderModelFileName(state.DataFolder(), g, 1)));
    EXPECT_EQ(gs.GraphYMin[g], 0.1);
    EXPECT_EQ(gs.GraphYMax[g], 1000);
    EXPECT_EQ(gs.GraphSpiderSampleList[g], "|A|B");  // the name of no sample left out
    EXPECT_EQ(gs.GraphIsREE[g], kTrue);
    // A second model of D 1 (C = C0) leaves the range and draws both.
    SetD(1);
    ASSERT_TRUE(RunSpiderModels(state, g, "FC", "A", "0.5", prompter));
    EXPECT_EQ(gs.GraphSpiderModelCount[g], 2);
    EXPECT_EQ(gs.GraphYMin[g], 0.1);
}

TEST_F(SpiderModelsRunTest, RefusalsChangeNothing) {
    ReeSample("A", 3.2);
    const int g = ReeGraph({"A"});
    ASSERT_EQ(g, 1);
    const double top = gs.GraphYMax[g];
    // An entry that computes nothing.
    for (const char* entry : {"EC", "AFC", "Fract melting", "Select Model"}) {
        prompter.ClearRecords();
        EXPECT_FALSE(RunSpiderModels(state, g, entry, "A", "0.5", prompter)) << entry;
        EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{SpiderModelsNeedFcMessage()}) << entry;
        EXPECT_EQ(gs.GraphSpiderModelCount[g], 0);
    }
    // A starting sample without a value above 0: the model leaves no range
    // once the sample list names no sample either; it is taken back.
    gs.GraphSpiderSampleCount[g] = 1;
    WriteFileBytes(SampleListFilePath(state, g, true), "\"gone\"\r\n");
    prompter.ClearRecords();
    EXPECT_FALSE(RunSpiderModels(state, g, "FC", "nobody", "0.5", prompter));
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{SpiderModelsEmptyRangeMessage()});
    EXPECT_EQ(gs.GraphSpiderModelCount[g], 0);
    EXPECT_FALSE(std::filesystem::exists(SpiderModelFileName(state.DataFolder(), g, 1)));
    EXPECT_EQ(gs.GraphYMax[g], top);

    // La, Sm, Eu or Yb without a column: refused before a model is added.
    state.ElementNames[FindColumn(state, "Eu")] = "EuX";
    prompter.ClearRecords();
    EXPECT_FALSE(RunSpiderModels(state, g, "FC", "A", "0.5", prompter));
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].text, "An Error Occurred: La, Sm, Eu, Yb have to be present in data table");
    EXPECT_EQ(prompter.records[0].title, "Error");
    EXPECT_EQ(gs.GraphSpiderModelCount[g], 0);
}

TEST_F(SpiderModelsRunTest, ClosingTheGraphForgetsItsSpiderModels) {
    ReeSample("A", 3.2);
    const int g = ReeGraph({"A"});
    SetD(1);
    ASSERT_TRUE(RunSpiderModels(state, g, "FC", "A", "0.5", prompter));
    ASSERT_EQ(gs.GraphSpiderModelCount[g], 1);
    CloseGraphWindow(gs, g);
    EXPECT_EQ(gs.GraphSpiderModelCount[g], 0);
}

}  // namespace
}  // namespace kalvora::test
