// The Plot of the two pattern dialogs, the Y-range redraw and the stored
// sample list.

#include "canvas/canvas_test_util.h"
#include "canvas/graph_slots.h"
#include "canvas/kalplot.h"
#include "patterns/pattern_drawing.h"
#include "patterns/pattern_plot.h"
#include "patterns/patterns_test_util.h"
#include "patterns/ree.h"
#include "patterns/spider.h"

namespace kalvora::test {
namespace {

// Drives pattern plotting from a list of sample names to a finished graph. A request goes to
// PlotReeGraph or PlotSpiderGraph, which returns the number of the slot it drew in, or 0 when it
// draws nothing; the tests then read that slot's fields, the stored list file and the prompter's
// messages. The normalisation has to be in place first: the fixture writes the REE table, while
// the spider tests load their own reference. All plots of one test share the same state, so the
// expected slot numbers depend on the plots made before them. The Y-range redraw works on a graph
// already plotted, and the list splitter is tested on plain strings.
const QString kHaskin = QStringLiteral("COND-Haskin et al.(1968)");

// Supplies a data folder, a palette and fifteen REE marked present, so that a plot has elements to
// draw without any dialog being open.
class PatternPlotTest : public PatternsDataTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureGuiApplication());
        // The base set-up has to run before the table is written below, because that write
        // replaces the table the plots will read.
        PatternsDataTest::SetUp();
        state.ResetPalette();
        for (int k = 1; k <= 15; ++k) state.patterns.ReeMarkerColour[k] = kMarkerPresent;
        // The default table made a table of twos, so raw values are twice the normalised ones.
        TableFile("normREE-NAA-Haskin1968.txt", "2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\n");
    }
    void TearDown() override {
        // An assertion that fails in the middle of a plot can leave the metafile open, so it is
        // finished here before the state goes away.
        if (KalplotObj(state).MetaOpen()) KalplotObj(state).Finegraph();
    }
    // Every REE normalised to `mid`, La to `la` and Lu to `lu`.
    int ReeSample(const QString& name, double la, double mid, double lu, int symbol = 3, int plot = 1) {
        std::map<QString, double> v;
        // The table divides by 2, so the raw value is doubled: a mid of 3 is stored as 6 and
        // normalises back to 3. La and Lu are overwritten afterwards, which lets a test set the
        // extremes of the range through them.
        for (int k = 1; k <= 15; ++k) v[state.ReeNames[k]] = 2 * mid;
        v["La"] = 2 * la;
        v["Lu"] = 2 * lu;
        return Sample(name, v, symbol, 2, plot);
    }
    ReePlotRequest Request(const QStringList& entries) {
        ReePlotRequest r;
        r.entries = entries;
        r.countLabel = QString::number(entries.size());
        r.tableText = kHaskin;
        return r;
    }
    std::string ListFile(int g, bool ree = true) { return ReadFileBytes(SampleListFilePath(state, g, ree)); }
    // Bound to the base fixture's state, which is constructed before this member.
    GraphState& gs = state.graphs;
};

TEST_F(PatternPlotTest, ReePlotTakesASlotAndFindsTheDecades) {
    ReeSample("A", 35.7, 3, 0.02);
    ReeSample("B", 10, 2, 1, 3, 0);  // plot flag 0: widens the range, not drawn
    // The limits come from the extremes 35.7 and 0.02. Their whole decades are 1 and -2, and each
    // limit lies one decade further out: 10^2 = 100 and 10^-3 = 0.001.
    const int g = PlotReeGraph(state, Request({"A", "B"}), prompter);
    ASSERT_EQ(g, 1);
    EXPECT_TRUE(prompter.records.empty());
    EXPECT_EQ(gs.GraphSlotUsed[1], 1);
    // The graph kind flags use -1 for true, whereas GraphSlotUsed uses 1.
    EXPECT_EQ(gs.GraphIsREE[1], -1);
    EXPECT_EQ(gs.GraphIsSpider[1], 0);
    EXPECT_EQ(gs.GraphDiagramName[1], "none");
    EXPECT_EQ(gs.GraphSpiderNormFile[1], "\\data\\normREE-NAA-Haskin1968.txt");
    EXPECT_EQ(gs.GraphYMin[1], 0.001);
    EXPECT_EQ(gs.GraphYMax[1], 100);
    // The graph's creation counts the decades it scales, -2 to 2.
    EXPECT_EQ(gs.GraphYDecades[1], 4);
    EXPECT_EQ(gs.GraphXMin[1], 1);
    EXPECT_EQ(gs.GraphXMax[1], 15);
    EXPECT_EQ(gs.GraphSymbolSize[1], 4);
    EXPECT_EQ(gs.GraphPlotWidth[1], 500);
    // B counts as a sample of the graph and stays in the stored list even though its plot flag
    // keeps it from being drawn; only PatternCount below leaves it out.
    EXPECT_EQ(gs.GraphSpiderSampleCount[1], 2);
    EXPECT_EQ(gs.GraphSpiderSample[1][1], 1);
    EXPECT_EQ(gs.GraphSpiderSample[1][2], 2);
    EXPECT_EQ(gs.GraphSpiderSampleList[1], "|A|B");
    EXPECT_EQ(ListFile(1), "\"A\"\r\n\"B\"\r\n");
    EXPECT_EQ(state.patterns.PatternCount, 1);
    // log10 of 35.7 is 1.553, kept with one decimal as 1.6.
    EXPECT_EQ(gs.PatternLog[1][1][1], 1.6f);
    EXPECT_TRUE(std::filesystem::exists(GraphMetafilePath(state, 1)));
    EXPECT_EQ(gs.GraphMetafileValid[1], -1);
    // 0.5 to 200: 0.01 to 1000.
    ReeSample("C", 200, 3, 0.5);
    // Without a replot request the first graph keeps its slot and this one takes the next. 200 has
    // whole decade 2 and 0.5 has -1, hence 10^3 and 10^-2.
    ASSERT_EQ(PlotReeGraph(state, Request({"C"}), prompter), 2);
    EXPECT_EQ(gs.GraphYMin[2], 0.01);
    EXPECT_EQ(gs.GraphYMax[2], 1000);
    EXPECT_EQ(gs.GraphYDecades[2], 4);
}

TEST_F(PatternPlotTest, ReePlotRefusalsTakeNoSlot) {
    ReeSample("A", 35.7, 3, 0.02);
    QStringList many;
    // The same name 51 times is enough to pass the limit, since entries are counted without
    // merging duplicates.
    for (int i = 0; i < 51; ++i) many << "A";
    struct Case {
        const char* name;
        ReePlotRequest request;
        QString message;
    };
    ReePlotRequest tooMany = Request(many);
    ReePlotRequest noTable = Request({"A"});
    noTable.tableText = "COND-Haskin";
    ReePlotRequest noValue = Request({"nobody"});
    ReePlotRequest badSize = Request({"A"});
    badSize.options.widthText = "wide";
    ReePlotRequest zeroSize = Request({"A"});
    zeroSize.options.heightText = "0";
    const Case cases[] = {
        {"51 entries", tooMany,
         "More than 50 samples are located in the sample list! Please remove some of them and retry!"},
        {"no table", noTable, "An Error Occurred: the normalisation choice names no table"},
        {"no value", noValue, "An Error Occurred: no listed sample has a normalised REE value to plot"},
        {"size", badSize, "An Error Occurred: wide is not a number"},
        {"size 0", zeroSize, "An Error Occurred: the graph width and height must be positive numbers"},
    };
    // Each refusal must give exactly one message, return 0 and leave slot 1 free. Clearing the
    // records for each case keeps an earlier message from satisfying a later check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.records.clear();
        EXPECT_EQ(PlotReeGraph(state, c.request, prompter), 0);
        ASSERT_EQ(prompter.records.size(), 1u);
        EXPECT_EQ(prompter.records[0].text, c.message);
        EXPECT_EQ(gs.GraphSlotUsed[1], 0);
    }
    // A table file that is gone.
    std::filesystem::remove(folder.data() / "normREE-NAA-Haskin1968.txt");
    prompter.records.clear();
    EXPECT_EQ(PlotReeGraph(state, Request({"A"}), prompter), 0);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_TRUE(prompter.records[0].text.startsWith("An Error Occurred: the normalisation table"));
    EXPECT_EQ(gs.GraphSlotUsed[1], 0);
    // An empty list does nothing, silently.
    prompter.records.clear();
    // The table file is still gone at this point, so the silence also shows that an empty list is
    // dealt with before a missing table is reported.
    EXPECT_EQ(PlotReeGraph(state, Request({}), prompter), 0);
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(PatternPlotTest, EntriesThatNameNoSampleAreLeftOutAlike) {
    ReeSample("A", 35.7, 3, 0.02);
    ReeSample("B", 10, 2, 1);
    // The unknown names sit before and between the real ones, so a gap left in any of the stored
    // forms would show. Count, list text, sample numbers and list file must all close up in the
    // same way, or an index into one would point at a different sample in another.
    ASSERT_EQ(PlotReeGraph(state, Request({"ghost", "A", "typo", "B"}), prompter), 1);
    EXPECT_EQ(gs.GraphSpiderSampleCount[1], 2);
    EXPECT_EQ(gs.GraphSpiderSampleList[1], "|A|B");
    EXPECT_EQ(gs.GraphSpiderSample[1][1], 1);
    EXPECT_EQ(gs.GraphSpiderSample[1][2], 2);
    EXPECT_EQ(ListFile(1), "\"A\"\r\n\"B\"\r\n");
    EXPECT_EQ(state.patterns.PatternCount, 2);
}

TEST_F(PatternPlotTest, ReplotInPlaceAndAfterItsWindowClosed) {
    ReeSample("A", 35.7, 3, 0.02);
    ASSERT_EQ(PlotReeGraph(state, Request({"A"}), prompter), 1);
    // The same request again opens a second graph, because SpiderReplot is not set. It also keeps
    // slot 2 occupied for the rest of the test.
    ASSERT_EQ(PlotReeGraph(state, Request({"A"}), prompter), 2);
    // Modify Spider on graph 1: the next Plot redraws slot 1.
    gs.CurrentGraph = 1;
    gs.SpiderReplot = -1;
    ASSERT_EQ(PlotReeGraph(state, Request({"A", "A"}), prompter), 1);
    // The request to redraw is used up by one Plot; left set, it would send the next Plot to the
    // current graph again.
    EXPECT_EQ(gs.SpiderReplot, 0);
    EXPECT_EQ(gs.GraphSpiderSampleCount[1], 2);
    // Its window closed before the Plot: a free slot is taken and marked used.
    CloseGraphWindow(gs, 1);
    gs.CurrentGraph = 1;
    gs.SpiderReplot = -1;
    // Slot 1 comes back here because closing freed it while slot 2 is still in use. GraphSlotUsed
    // must be set again, otherwise a later plot could take the slot of an open graph.
    ASSERT_EQ(PlotReeGraph(state, Request({"A"}), prompter), 1);
    EXPECT_EQ(gs.GraphSlotUsed[1], 1);
    EXPECT_EQ(gs.SpiderReplot, 0);
}

TEST_F(PatternPlotTest, SpiderPlot) {
    std::string text = "4\n\"E1\",2\n\"E2\",2\n\"E3\",2\n\"E4\",2\n";
    QString error;
    ASSERT_TRUE(LoadSpiderReferenceForDialog(state, TableFile("r.txt", text), 30, &error));
    for (int i = 1; i <= 4; ++i) state.patterns.SpiderMarkerColour[i] = kMarkerPresent;
    state.patterns.CurrentSpiderNormFile = QString::fromStdString((folder.data() / "r.txt").string());
    // Over a reference of 2 these give 35.7 and 0.02, the same extremes as in the REE plot, so the
    // decades can be compared directly.
    Sample("A", {{"E1", 71.4}, {"E2", 2}, {"E3", 2}, {"E4", 0.04}}, 5, 3, 2);  // plot flag 2 is drawn
    Sample("B", {{"E1", 3}, {"E2", 3}, {"E3", 3}, {"E4", 3}}, 0);              // symbol 0: not drawn
    SpiderPlotRequest r;
    r.entries = {"A", "nobody", "B"};
    r.referenceText = "mine";
    ASSERT_EQ(PlotSpiderGraph(state, r, prompter), 1);
    EXPECT_EQ(gs.GraphIsSpider[1], -1);
    // Spider limits are moved inwards by 0.0001, unlike the REE ones. The decade count is
    // unaffected: 0.0011 has whole part -3 and 99.9999 has 1, just as 0.001 and 100 do.
    EXPECT_EQ(gs.GraphYMin[1], 0.001 + 0.0001);
    EXPECT_EQ(gs.GraphYMax[1], 100 - 0.0001);
    EXPECT_EQ(gs.GraphYDecades[1], 4);
    EXPECT_EQ(gs.GraphXMax[1], 4);
    EXPECT_EQ(gs.GraphSpiderNormFile[1], state.patterns.CurrentSpiderNormFile);
    EXPECT_EQ(gs.GraphSpiderSampleList[1], "|A|B");
    // B, with symbol 0, is listed and counted but adds no pattern, while the unknown name is left
    // out altogether.
    EXPECT_EQ(gs.GraphSpiderSampleCount[1], 2);
    EXPECT_EQ(ListFile(1, false), "\"A\"\r\n\"B\"\r\n");
    EXPECT_EQ(state.patterns.PatternCount, 1);
    // Refusals before the slot.
    QStringList many;
    for (int i = 0; i < 51; ++i) many << "A";
    r.entries = many;
    EXPECT_EQ(PlotSpiderGraph(state, r, prompter), 0);
    ASSERT_FALSE(prompter.records.empty());
    EXPECT_EQ(prompter.records.back().text, "you can plot max 50 sample on a spider diagram");
    state.patterns.SpiderElementCount = 0;
    r.entries = {"A"};
    EXPECT_EQ(PlotSpiderGraph(state, r, prompter), 0);
    // Slot 1 belongs to the successful plot above, so slot 2 is the one a refused plot would have
    // taken.
    EXPECT_EQ(gs.GraphSlotUsed[2], 0);
}

// A normalised value past the double range has no place on an axis: a
// table value of 1e-320 (every REE over it is infinite and the gaps filled
// between them NaN), or a spider value past the single range its pattern is
// kept in.  The graph is refused with a message that names the sample, and
// no slot is taken.
TEST_F(PatternPlotTest, APatternWhoseNormalisedValuesAreNotFiniteIsNotDrawn) {
    TableFile("normREE-NAA-Haskin1968.txt", "1e-320,2,2,2,2,2,2,2,2,2,2,2,2,2,2\n");
    ReeSample("A", 35.7, 3, 0.02);
    // La is 71.4 raw, and dividing it by 1e-320 overflows a double to infinity.
    EXPECT_EQ(PlotReeGraph(state, Request({"A"}), prompter), 0);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].text.toStdString(),
              "An Error Occurred: a normalised value of sample A is not a finite number, so the graph was not drawn");
    EXPECT_EQ(gs.GraphSlotUsed[1], 0);
    EXPECT_FALSE(KalplotObj(state).MetaOpen());

    prompter.ClearRecords();
    QString error;
    ASSERT_TRUE(
        LoadSpiderReferenceForDialog(state, TableFile("r.txt", "3\n\"E1\",2\n\"E2\",2\n\"E3\",2\n"), 30, &error));
    state.patterns.CurrentSpiderNormFile = QString::fromStdString((folder.data() / "r.txt").string());
    // 1e300 over 2 is 5e299, finite as a double but far beyond the largest float, about 3.4e38. A
    // finiteness check on the double alone would let it through.
    Sample("B", {{"E1", 1e300}, {"E2", 2}, {"E3", 2}});
    SpiderPlotRequest r;
    r.entries = {"B"};
    r.referenceText = "mine";
    EXPECT_EQ(PlotSpiderGraph(state, r, prompter), 0);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_TRUE(prompter.records[0].text.contains("sample B is not a finite number"))
        << prompter.records[0].text.toStdString();
    EXPECT_EQ(gs.GraphSlotUsed[1], 0);
}

TEST_F(PatternPlotTest, YRangeChecksFirstThenRedrawsInPlace) {
    ReeSample("A", 35.7, 3, 0.02);
    ASSERT_EQ(PlotReeGraph(state, Request({"A"}), prompter), 1);
    gs.CurrentGraph = 1;
    // The texts are powers of ten, not axis values: a top of 3 means 1000.
    struct Case {
        QString top, bottom;
    };
    // Equal, reversed and fractional decades are refused. The pair 0 and 0 must fail as well, even
    // though an accepted bottom of 0 is rewritten to -1, which would lie below the top.
    for (const Case& c : {Case{"2", "2"}, Case{"1", "3"}, Case{"0", "0"}, Case{"2.5", "0"}}) {
        QString top = c.top, bottom = c.bottom;
        prompter.records.clear();
        EXPECT_FALSE(ApplyPatternYRange(state, top, bottom, prompter));
        ASSERT_EQ(prompter.records.size(), 1u);
        EXPECT_TRUE(prompter.records[0].text.startsWith("An Error Occurred"));
        EXPECT_EQ(gs.GraphYMin[1], 0.001);
        // Both texts are passed by reference, so a refusal must leave the typed top as it was,
        // along with the graph's limits.
        EXPECT_EQ(top, c.top);
    }
    QString top = "3", bottom = "0";
    ASSERT_TRUE(ApplyPatternYRange(state, top, bottom, prompter));
    // A bottom of 0 becomes -1 and the axis starts at 10^-1 = 0.1. A bottom of 1, further down, is
    // used as it stands and gives 10.
    EXPECT_EQ(bottom, "-1");
    EXPECT_EQ(top, "3");
    EXPECT_EQ(gs.GraphYMin[1], 0.1);
    EXPECT_EQ(gs.GraphYMax[1], 1000);
    // The decades the double click shows again: 0 and 3.
    EXPECT_EQ(DecadeWholePart(gs.GraphYMin[1]) + 1, 0);
    EXPECT_EQ(DecadeWholePart(gs.GraphYMax[1]) + 1, 3);
    // Still one pattern after the redraw: the count starts afresh instead of adding the redrawn
    // sample to the earlier one.
    EXPECT_EQ(state.patterns.PatternCount, 1);
    top = "3", bottom = "1";
    ASSERT_TRUE(ApplyPatternYRange(state, top, bottom, prompter));
    EXPECT_EQ(gs.GraphYMin[1], 10);
    // The whole part of exactly 10 is 0, not 1, so adding 1 returns the decade that was typed.
    EXPECT_EQ(DecadeWholePart(gs.GraphYMin[1]) + 1, 1);
}

TEST(StoredSampleList, Split) {
    EXPECT_EQ(SplitStoredSampleList("|S1|S2|S3", 3), (QStringList{"S1", "S2", "S3"}));
    // The second argument fixes the length of the result, and missing names become empty strings.
    // The leading bar yields no empty first entry.
    EXPECT_EQ(SplitStoredSampleList("|S1", 3), (QStringList{"S1", "", ""}));
    const QString longName(150, QLatin1Char('x'));
    // A name of 150 characters has to come back whole, without shifting the name after it.
    EXPECT_EQ(SplitStoredSampleList("|" + longName + "|B", 2), (QStringList{longName, "B"}));
    EXPECT_TRUE(SplitStoredSampleList("", 0).isEmpty());
}

}  // namespace
}  // namespace kalvora::test
