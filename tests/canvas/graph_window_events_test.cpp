// The graph window's mouse logic apart from the widgets: popup items by
// kind, double-click cases, hover hits on every kind of graph, the picks a
// press serves, and the model-point check.

#include "canvas/graph_slots.h"
#include "canvas/graph_window_events.h"
#include "diagrams/diagram_registry.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kalvora::test {
namespace {

class GraphEventsTest : public ::testing::Test {
protected:
    void SetUp() override { state.ProgramFolder = folder.path(); }
    // Slot g as a graph of one kind: "xy", "tri", "ree", "spider" or a diagram key.
    void Kind(int g, const QString& kind, const QString& axisMode = "normx-normy") {
        GraphState& gs = state.graphs;
        gs.GraphIsXY[g] = gs.GraphIsTriangular[g] = gs.GraphIsREE[g] = gs.GraphIsSpider[g] = kFalse;
        ClearGraphDiagram(gs, g);
        gs.GraphAxisMode[g] = axisMode;
        if (kind == "xy") gs.GraphIsXY[g] = kTrue;
        else if (kind == "tri") gs.GraphIsTriangular[g] = kTrue;
        else if (kind == "ree") gs.GraphIsREE[g] = kTrue;
        else if (kind == "spider") gs.GraphIsSpider[g] = kTrue;
        else {
            gs.GraphIsXY[g] = kTrue;
            SetGraphDiagram(gs, g, kind);
        }
    }
    void Point(int g, double sx, double sy, float dx, float dy, const QString& name) {
        const int n = ++state.graphs.GraphPointCount[g];
        state.points.PointScreenX(n, g) = sx;
        state.points.PointScreenY(n, g) = sy;
        state.points.PointDataX(n, g) = dx;
        state.points.PointDataY(n, g) = dy;
        state.points.PointSampleName(n, g) = name;
    }
    TempProgramFolder folder;
    AppState state;
};

TEST_F(GraphEventsTest, PopupItemsByKind) {
    struct Case {
        const char* kind;
        const char* shown;  // items shown, in menu order
    };
    const Case cases[] = {
        {"xy", "opzCambiaSimbolo opzmode opzEliminaMod opzcopia opzPick opzSalvaGrafico opzAggiorna"},
        {"tri", "opzCambiaSimbolo opzcopia opzPick opzSalvaGrafico opzAggiorna"},
        {"ree", "opzcopia opzPick opzSalvaGrafico opzModSpi opzAggiorna"},
        {"spider", "opzcopia opzPick opzSalvaGrafico opzModSpi opzAggiorna"},
        {"TAS", "opzCambiaSimbolo opzcopia opzPick opzSalvaGrafico opzAggiorna"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Kind(2, c.kind);
        QStringList shown;
        const auto items = GraphPopupItems(state, 2);
        EXPECT_EQ(items.size(), 8u);
        for (const auto& [name, visible] : items)
            if (visible) shown << name;
        EXPECT_EQ(shown.join(' '), QString::fromLatin1(c.shown));
    }
    EXPECT_TRUE(IsPlainXYGraph(state, 2) == false);  // the last case is a diagram
    EXPECT_TRUE(PanelNamesModelPoint("Sample: MODEL:  3"));
    EXPECT_FALSE(PanelNamesModelPoint("Sample: MODELS"));
}

TEST_F(GraphEventsTest, DoubleClickCasesByKindAndPicture) {
    struct Case {
        const char* kind;
        std::optional<GraphDoubleClick> onPicture1, onPicture2;
    };
    const Case cases[] = {
        {"xy", GraphDoubleClick::XYOptions, GraphDoubleClick::XYOptions},
        {"tri", GraphDoubleClick::TriangularReplot, std::nullopt},
        {"ree", GraphDoubleClick::PatternYRange, GraphDoubleClick::ModifySpider},
        {"spider", GraphDoubleClick::PatternYRange, GraphDoubleClick::ModifySpider},
        {"TAS", GraphDoubleClick::DiagramOptions, GraphDoubleClick::XYOptions},
        {"AFM-Irvine", std::nullopt, GraphDoubleClick::XYOptions},  // ternary diagrams: nothing on picture1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Kind(3, c.kind);
        state.graphs.CurrentGraph = 3;
        state.graphs.TriangularReplot = 0;
        EXPECT_EQ(DoubleClickOnPicture1(state, 3), c.onPicture1);
        if (c.onPicture1 == GraphDoubleClick::TriangularReplot) {
            EXPECT_EQ(state.graphs.TriangularReplot, kTrue);
        }
        state.graphs.CurrentGraph = 3;
        EXPECT_EQ(DoubleClickOnPicture2(state, 3), c.onPicture2);
    }
}

TEST_F(GraphEventsTest, HoverOnLinearAndTriangularGraphs) {
    Kind(1, "xy");
    Point(1, 150, 200, 20.1f, 3.5f, "B1");
    Point(1, 300, 300, 40, 5, "B2");
    Point(1, 151, 201, 20.2f, 3.6f, "B3");  // same place as B1, registered later
    // Within two pixels of both B1 and B3: the later one stays on show.
    HoverResult r = HoverOnPicture1(state, state.points, 1, 152.7, 201.9, true);
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.hit->panel1, "Sample: B3");
    EXPECT_EQ(r.hit->panel2, "X = 20.20");
    EXPECT_EQ(r.hit->panel3, "Y = 3.60");
    EXPECT_EQ(r.hit->markerX, 151);
    // Three pixels away: nothing.
    EXPECT_FALSE(HoverOnPicture1(state, state.points, 1, 155.0, 200.0, true).hit);
    // An X-Y graph drawn while the drawing object's flag is off shows nothing.
    EXPECT_FALSE(HoverOnPicture1(state, state.points, 1, 150.5, 200.5, false).hit);
    // No point at all: nothing.
    EXPECT_FALSE(HoverOnPicture1(state, state.points, 2, 150, 200, true).hit);

    Kind(4, "tri");
    Point(4, 37, 50, 37.6f, 50.4f, "T1");
    r = HoverOnPicture1(state, state.points, 4, 37.9, 51.2, false);  // flag off: ternary still answers
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.hit->panel1, "Sample: T1");
    EXPECT_EQ(r.hit->panel2, "");
    EXPECT_FLOAT_EQ(r.hit->markerX, 37.6f);                                       // the exact place, not the whole unit
    EXPECT_FALSE(HoverOnPicture1(state, state.points, 4, 38.1, 50, true).hit);    // another whole unit across
    EXPECT_FALSE(HoverOnPicture1(state, state.points, 4, 37.5, 52.0, true).hit);  // two units up
}

TEST_F(GraphEventsTest, HoverOnLogarithmicGraphs) {
    Kind(1, "xy", "normx-logy");
    Point(1, 50, 2, 50, 100, "LY");
    HoverResult r = HoverOnPicture2(state, state.points, 1, 51.4, 2.018, true);
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.hit->panel2, "X = 50.00");
    EXPECT_DOUBLE_EQ(r.hit->markerY, 2.0);
    EXPECT_FALSE(HoverOnPicture2(state, state.points, 1, 50, 2.031, true).hit);

    Kind(2, "xy", "logx-normy");
    Point(2, 1.3, 30, 20, 30, "LX");
    EXPECT_TRUE(HoverOnPicture2(state, state.points, 2, 1.301, 34.9, true).hit);  // y five units away
    EXPECT_FALSE(HoverOnPicture2(state, state.points, 2, 1.31, 30, true).hit);    // x must equal to the hundredth

    Kind(3, "xy", "logx-logy");
    Point(3, 1.3, 0.3, 20, 2, "LL");
    r = HoverOnPicture2(state, state.points, 3, 1.33, 0.27, true);
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.hit->panel3, "Y = 2.00");
    EXPECT_FALSE(HoverOnPicture2(state, state.points, 3, 1.34, 0.3, true).hit);
    // Any other axis mode tests no point.
    Kind(5, "xy", "normx-normy");
    Point(5, 1.3, 0.3, 20, 2, "N");
    EXPECT_FALSE(HoverOnPicture2(state, state.points, 5, 1.3, 0.3, true).hit);
}

// Each tolerance at its edge: the cursor's whole pixel (or hundredth on a
// logarithmic axis) exactly at the tolerance hits, one more misses, on
// either side and on either axis.
TEST_F(GraphEventsTest, HoverToleranceAtItsEdges) {
    struct Row {
        const char* mode;
        int picture;
        double px, py;  // the point's screen place
        double cx, cy;  // the cursor
        bool hit;
    };
    const Row rows[] = {
        // linear: 2 pixels either way, the cursor taken to its whole pixel
        {"normx-normy", 1, 150, 200, 152.0, 200.0, true},
        {"normx-normy", 1, 150, 200, 152.99, 202.99, true},
        {"normx-normy", 1, 150, 200, 153.0, 200.0, false},
        {"normx-normy", 1, 150, 200, 148.0, 200.0, true},
        {"normx-normy", 1, 150, 200, 147.99, 200.0, false},
        {"normx-normy", 1, 150, 200, 150.0, 202.0, true},
        {"normx-normy", 1, 150, 200, 150.0, 203.0, false},
        {"normx-normy", 1, 150, 200, 150.0, 198.0, true},
        {"normx-normy", 1, 150, 200, 150.0, 197.5, false},
        // logarithmic Y: one whole unit across, two hundredths up or down
        {"normx-logy", 2, 50, 2, 51.0, 2.02, true},
        {"normx-logy", 2, 50, 2, 52.0, 2.0, false},
        {"normx-logy", 2, 50, 2, 49.0, 1.98, true},
        {"normx-logy", 2, 50, 2, 50.0, 1.97, false},
        // logarithmic X: the same hundredth across, five whole units up or down
        {"logx-normy", 2, 1.3, 30, 1.3, 35.0, true},
        {"logx-normy", 2, 1.3, 30, 1.3, 36.0, false},
        {"logx-normy", 2, 1.3, 30, 1.3, 25.0, true},
        {"logx-normy", 2, 1.3, 30, 1.3, 24.9, false},
        // both logarithmic: three hundredths on each axis
        {"logx-logy", 2, 1.3, 0.3, 1.33, 0.33, true},
        {"logx-logy", 2, 1.3, 0.3, 1.27, 0.27, true},
        {"logx-logy", 2, 1.3, 0.3, 1.34, 0.3, false},
        {"logx-logy", 2, 1.3, 0.3, 1.26, 0.3, false},
        {"logx-logy", 2, 1.3, 0.3, 1.3, 0.34, false},
        {"logx-logy", 2, 1.3, 0.3, 1.3, 0.26, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.mode) + " cursor " + std::to_string(r.cx) + ", " + std::to_string(r.cy));
        Kind(1, "xy", r.mode);
        state.graphs.GraphPointCount[1] = 0;
        Point(1, r.px, r.py, 20, 3, "P");
        const HoverResult h = r.picture == 1 ? HoverOnPicture1(state, state.points, 1, r.cx, r.cy, true)
                                             : HoverOnPicture2(state, state.points, 1, r.cx, r.cy, true);
        EXPECT_EQ(h.hit.has_value(), r.hit);
    }
}

TEST_F(GraphEventsTest, PatternUnderTheMouse) {
    Kind(6, "ree");
    state.graphs.GraphSpiderSampleCount[6] = 3;
    state.graphs.PatternLog[6][4][1] = 1.2f;
    state.graphs.PatternLog[6][4][2] = 1.5f;
    state.graphs.PatternLog[6][4][3] = 1.5f;
    state.graphs.PatternLog[6][5][1] = 0.0f;                                           // normalised value 1: never hit
    EXPECT_EQ(HoverOnPicture2(state, state.points, 6, 4.02, 1.46, false).pattern, 2);  // the lower number wins
    EXPECT_EQ(HoverOnPicture2(state, state.points, 6, 3.92, 1.21, false).pattern, 1);  // a tenth below the element
    EXPECT_EQ(HoverOnPicture2(state, state.points, 6, 4.5, 1.5, false).pattern, 0);    // between elements
    EXPECT_EQ(HoverOnPicture2(state, state.points, 6, 5.0, 0.0, false).pattern, 0);
}

// Graphs open when a data set is replaced hold points and patterns of the
// earlier set: every kind reads out nothing; a closed slot carries no mark.
TEST_F(GraphEventsTest, GraphsOfAnEarlierDataSetReadOutNothing) {
    Kind(1, "xy");
    Point(1, 150, 200, 20, 3, "B1");
    Kind(2, "xy", "logx-logy");
    Point(2, 1.3, 0.3, 20, 2, "LL");
    Kind(4, "tri");
    Point(4, 37, 50, 37, 50, "T1");
    Kind(6, "ree");
    state.graphs.GraphSpiderSampleCount[6] = 1;
    state.graphs.PatternLog[6][4][1] = 1.2f;
    for (int g : {1, 2, 4, 6}) state.graphs.GraphSlotUsed[g] = 1;
    state.GraphWindow.HoverSampleName = "B1";
    MarkGraphsFromEarlierData(state);
    EXPECT_EQ(state.GraphWindow.HoverSampleName, "");
    EXPECT_FALSE(HoverOnPicture1(state, state.points, 1, 150, 200, true).hit);
    EXPECT_FALSE(HoverOnPicture2(state, state.points, 2, 1.3, 0.3, true).hit);
    EXPECT_FALSE(HoverOnPicture1(state, state.points, 4, 37, 50, true).hit);
    EXPECT_EQ(HoverOnPicture2(state, state.points, 6, 4.0, 1.2, false).pattern, 0);
    EXPECT_FALSE(state.graphs.GraphFromEarlierData[3]);  // a free slot stays unmarked
    CloseGraphWindow(state.graphs, 1);
    EXPECT_FALSE(state.graphs.GraphFromEarlierData[1]);
}

TEST_F(GraphEventsTest, PicksServedInEachPicturesOrder) {
    PickRequests& p = state.GraphWindow.picks;
    state.GraphWindow.HoverSampleName = "B12";
    p.PickCr = kTrue;
    p.PickIsoC0 = kTrue;
    auto forms = [](const std::vector<ServedPick>& d) {
        QStringList out;
        for (const auto& x : d)
            out << QString(x.role == PickRole::Cr           ? "Cr"
                           : x.role == PickRole::IsotopicC0 ? "IsotopicC0"
                                                            : "?") +
                       "=" + x.name + "|" + PickMessage(x);
        return out;
    };
    // picture1: Cr before IsoC0.
    EXPECT_EQ(forms(ServePicks(state, 1)), (QStringList{"Cr=B12|B12 Selected", "IsotopicC0=B12|B12 Selected"}));
    EXPECT_EQ(p.PickCr, 0);
    EXPECT_EQ(p.PickedCr, "B12");
    // Picture2: IsoC0 before Cr.
    p.PickCr = kTrue;
    p.PickIsoC0 = kTrue;
    EXPECT_EQ(forms(ServePicks(state, 2)), (QStringList{"IsotopicC0=B12|B12 Selected", "Cr=B12|B12 Selected"}));
    // A sample outside the axes or a model point delivers nothing; the pick stays armed.
    for (const char* bad : {"", "MODEL:  3"}) {
        state.GraphWindow.HoverSampleName = bad;
        p.PickC0 = kTrue;
        EXPECT_TRUE(ServePicks(state, 1).empty());
        EXPECT_EQ(p.PickC0, kTrue);
    }
}

TEST_F(GraphEventsTest, MixingEndMembersOnePerPress) {
    state.SampleCount = 2;
    state.ElementCount = 2;
    state.SampleNames[1] = "A";
    state.SampleNames[2] = "B";
    state.ElementNames[1] = "SiO2";
    state.ElementNames[2] = "MgO";
    state.SampleValues(2, 1) = 52.5;
    state.SampleValues(2, 2) = 7.25;
    state.graphs.HoverGraph = 1;
    state.graphs.GraphXElement[1] = 1;
    state.graphs.GraphYElement[1] = 2;
    PickRequests& p = state.GraphWindow.picks;
    p.PickC1 = p.PickC2 = p.PickForMixing = kTrue;
    state.GraphWindow.HoverSampleName = "B";
    std::vector<ServedPick> d = ServePicks(state, 1);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(PickMessage(d[0]), "B Selected");
    EXPECT_EQ(d[0].role, PickRole::MixingC1);
    EXPECT_EQ(d[0].x, "52.5");
    EXPECT_EQ(d[0].y, "7.25");
    EXPECT_EQ(p.PickC1, 0);
    EXPECT_EQ(p.PickC2, kTrue);  // waits for the next press
    EXPECT_EQ(p.PickForMixing, 0);
}

TEST_F(GraphEventsTest, ModelPointsOfEveryModelTheGraphHolds) {
    state.graphs.GraphModelCount[2] = 20;
    EXPECT_EQ(ModelPointOnPanel(state, 2, "Sample: MODEL:  16"), 16);
    EXPECT_EQ(ModelPointOnPanel(state, 2, "Sample: MODEL:  21"), std::nullopt);
    EXPECT_EQ(ModelPointOnPanel(state, 2, "Sample: B1"), std::nullopt);

    std::filesystem::create_directories(state.DataFolder());
    {
        // Title, nine parameter lines, the count, the names, the D lines
        // ("/" for a mixing model's element without one).
        std::ofstream f(state.DataFolder() / "2modelExplain16.txt", std::ios::binary);
        f << "Fractional crystallisation\r\n";
        for (int i = 1; i <= 9; ++i) f << "param " << i << "\r\n";
        f << "3\r\nRb\r\nSr, ppm\r\nRb/Sr\r\n0.01\r\n2.5\r\n/\r\n";
    }
    ASSERT_TRUE(ReadModelPointElements(state, 2, 16));
    EXPECT_EQ(state.operations.models.ModelElementNames[2], "Sr, ppm");  // a name with a comma stays whole
    EXPECT_EQ(state.operations.models.ModelElementNames[3], "Rb/Sr");
    EXPECT_FLOAT_EQ(state.models.ModelD[2], 2.5f);
    EXPECT_FLOAT_EQ(state.models.ModelD[3], 0.0f);
    state.operations.models.ModelElementNames[1] = "kept";
    EXPECT_FALSE(ReadModelPointElements(state, 2, 3));  // no such file: nothing changes
    EXPECT_EQ(state.operations.models.ModelElementNames[1], "kept");
}

}  // namespace
}  // namespace kalvora::test
