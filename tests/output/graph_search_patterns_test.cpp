// The search on REE and spider graphs: the listed samples are searched and
// each is marked at the graph's own pattern, normalised by the graph's own
// reference.

#include "canvas/canvas_test_util.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "output/graph_search.h"
#include "patterns/pattern_plot.h"
#include "patterns/patterns_test_util.h"
#include "patterns/spider.h"

#include <cmath>
#include <map>

namespace kalvora::test {
namespace {

// Plots REE and spider graphs from small tables, searches them with RunGraphSearch and reads the
// markers back from the shapes of the graph's Picture2. Each test adds its samples, plots and only
// then searches, because the search works on the patterns and the reference that belong to the
// plotted graph. The hooks take the place of the window: they gather names, status text and
// repaints in members which the assertions read. Two tests load or fill in another reference
// between plot and search, to show that the markers keep to the graph's own.
class PatternSearch : public PatternsDataTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureGuiApplication());
        PatternsDataTest::SetUp();
        state.ResetPalette();
        for (int k = 1; k <= 15; ++k) state.patterns.ReeMarkerColour[k] = kMarkerPresent;
        // All 15 reference values are 2, so a sample value of 2 * mid normalises to mid and its
        // marker belongs at log10(mid).
        TableFile("normREE-NAA-Haskin1968.txt", "2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\n");
    }
    void TearDown() override {
        // Runs also after an assertion has ended a test early, so a metafile left open by a plot
        // is finished here.
        if (KalplotObj(state).MetaOpen()) KalplotObj(state).Finegraph();
    }
    int ReeSample(const QString& name, double mid) {
        std::map<QString, double> v;
        for (int k = 1; k <= 15; ++k) v[state.ReeNames[k]] = 2 * mid;
        return Sample(name, v);
    }
    // Answers yes to each find, so the search goes on until the samples are compared. The found
    // names add up over several calls, while status keeps the last text alone.
    SearchEnd Search(int g, const QString& t) {
        SearchHooks h;
        h.status = [this](const QString& s) { status = s; };
        h.askMore = [this](const QString& name) {
            found << name;
            return true;
        };
        h.blink = [this] { ++repaints; };
        return RunGraphSearch(state, g, t, h);
    }
    const PictureBox::Shape& Marker(int g, int i) {
        return state.graphs.GraphWindows(g).Picture2.ShapeAt(GraphWindowModel::kShape3First + i);
    }
    QStringList found;
    QString status;
    int repaints = 0;
};

TEST_F(PatternSearch, ReeGraphMarksTheSampleAtItsOwnPattern) {
    ReeSample("First", 10);
    ReeSample("Second", 100);
    // In the table but not among the entries below, so the search list must leave it out.
    ReeSample("Not drawn", 1000);
    ReePlotRequest r;
    r.entries = {"Second", "First"};  // pattern 1 shows sample 2
    r.countLabel = "2";
    r.tableText = "COND-Haskin et al.(1968)";
    const int g = PlotReeGraph(state, r, prompter);
    ASSERT_EQ(g, 1);
    EXPECT_EQ(SearchListNames(state, g), (QStringList{"Second", "First"}));

    SearchHooks stop;
    stop.askMore = [](const QString&) { return false; };
    stop.blink = [this] { ++repaints; };
    EXPECT_EQ(RunGraphSearch(state, g, "Second", stop), SearchEnd::Stopped);
    // The 15 markers blink together: one find costs two repaints a cycle, not two for each marker.
    EXPECT_EQ(repaints, kReeMarkerCycles * 2);
    for (int i = 1; i <= 15; ++i) {
        EXPECT_TRUE(Marker(g, i).visible) << i;
        EXPECT_EQ(Marker(g, i).x, i);
        // PatternLog is indexed by graph, element and pattern. 200 / 2 = 100 has the logarithm 2
        // exactly, so here the stored rounded value and the marker agree.
        EXPECT_NEAR(Marker(g, i).y, state.graphs.PatternLog[g][i][1], 1e-9) << i;
        EXPECT_EQ(Marker(g, i).fill, kMarkLightYellow) << "after No the markers stay yellow";
    }
    EXPECT_FLOAT_EQ(Marker(g, 1).y, 2.0f);

    EXPECT_EQ(Search(g, "First"), SearchEnd::AllCompared);
    EXPECT_EQ(found, QStringList{"First"});
    EXPECT_EQ(status, "Sample: First");
    EXPECT_FLOAT_EQ(Marker(g, 3).y, 1.0f);  // pattern 2, sample 1
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(Marker(g, i).fill, kMarkLightRed) << "a full search ends red";
}

// The markers stand on the pattern's vertices, at the logarithm of each
// normalised value (not at its tenth-of-a-decade rounding, which the hover
// keeps), and an element the sample lacks gets no marker at the value its
// gap was filled with.
TEST_F(PatternSearch, ReeMarkersStandOnTheVerticesAndNoneAtAMissingElement) {
    std::map<QString, double> v;
    // Divided by the reference of 2 this leaves logarithms from 1.037 to 1.555, none of them on a
    // whole tenth, so a marker placed at a rounded value would be noticed.
    for (int k = 1; k <= 15; ++k) v[state.ReeNames[k]] = 2 * std::pow(10.0, 1 + 0.037 * k);
    v.erase("Tb");  // element 9: no value
    const int s = Sample("Lacks Tb", v);
    ReePlotRequest r;
    r.entries = {"Lacks Tb"};
    r.countLabel = "1";
    r.tableText = "COND-Haskin et al.(1968)";
    const int g = PlotReeGraph(state, r, prompter);
    ASSERT_EQ(g, 1);
    ASSERT_EQ(state.patterns.ReeMissing[9], kTrue);
    // Another table loaded since: the markers follow the graph's own.
    state.patterns.ReeReference.fill(7);

    SearchHooks stop;
    stop.askMore = [](const QString&) { return false; };
    EXPECT_EQ(RunGraphSearch(state, g, "Lacks", stop), SearchEnd::Stopped);
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE(i);
        if (i == 9) {
            EXPECT_FALSE(Marker(g, i).visible) << "a marker at the filled gap";
            continue;
        }
        ASSERT_TRUE(Marker(g, i).visible);
        EXPECT_EQ(Marker(g, i).x, i);
        // Normalised by the 7 loaded since instead of the graph's 2, each marker would stand
        // log10(3.5), about 0.544, too low.
        EXPECT_NEAR(Marker(g, i).y, 1 + 0.037 * i, 1e-9);
    }
    EXPECT_NE(Marker(g, 2).y, state.graphs.PatternLog[g][2][1]);  // 1.074, stored as 1.1
    EXPECT_EQ(state.patterns.ReeReference[3], 7) << "the loaded table is kept";
    EXPECT_EQ(s, 1);
}

TEST_F(PatternSearch, SpiderGraphUsesItsOwnReference) {
    QString error;
    const std::string mine = "2\n\"E1\",2\n\"E2\",2\n";
    ASSERT_TRUE(LoadSpiderReferenceForDialog(state, TableFile("mine.txt", mine), 30, &error));
    for (int i = 1; i <= 2; ++i) state.patterns.SpiderMarkerColour[i] = kMarkerPresent;
    state.patterns.CurrentSpiderNormFile = QString::fromStdString((folder.data() / "mine.txt").string());
    // X1 is absent from mine.txt but is the first element of the table loaded later. A search by
    // that table would take 5 / 1 for marker 1 and find no value for marker 2.
    Sample("A", {{"E1", 20}, {"E2", 200}, {"X1", 5}});
    SpiderPlotRequest r;
    r.entries = {"A"};
    r.referenceText = "mine";
    ASSERT_EQ(PlotSpiderGraph(state, r, prompter), 1);
    // Another reference loaded since, of elements the sample lacks.
    ASSERT_TRUE(
        LoadSpiderReferenceForDialog(state, TableFile("other.txt", "3\n\"X1\",1\n\"Q\",1\n\"R\",1\n"), 30, &error));
    EXPECT_EQ(Search(1, "A"), SearchEnd::AllCompared);
    EXPECT_EQ(found, QStringList{"A"});
    EXPECT_EQ(repaints, kSpiderMarkerCycles * 2);
    EXPECT_FLOAT_EQ(Marker(1, 2).y, 2.0f);  // log10(200 / 2)
}

TEST_F(PatternSearch, AValueOfZeroOrLessEndsTheSearchSilently) {
    ReeSample("Good", 10);
    ReePlotRequest r;
    r.entries = {"Good"};
    r.countLabel = "1";
    r.tableText = "COND-Haskin et al.(1968)";
    ASSERT_EQ(PlotReeGraph(state, r, prompter), 1);
    for (int c = 1; c <= state.ElementCount; ++c) state.SampleValues(1, c) = 0;  // since the plot
    // The name still matches, but 0 / 2 has no logarithm. The search gives up before the first
    // repaint and the question, and reports an end of its own instead of AllCompared.
    EXPECT_EQ(Search(1, "Good"), SearchEnd::Silent);
    EXPECT_TRUE(found.isEmpty());
    EXPECT_EQ(repaints, 0);
}

}  // namespace
}  // namespace kalvora::test
