// The search of a sample on a graph: which points are found, in which
// order, where the marker goes and how often it changes colour.

#include "output/graph_search.h"

#include "canvas/graph_window_model.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalvora {
namespace {

// Runs the search over points registered by hand, with nothing drawn, and checks the finds, the
// marker and the order of events. Graph fills one graph slot and its point arrays, from which the
// search takes names and places; the marker is then read from the shapes of the window's two
// pictures. Search puts status texts, repaints and questions into one list, so that their order
// can be compared. The records grow until a test clears them.
class GraphSearch : public ::testing::Test {
protected:
    void SetUp() override {
        state.ProgramFolder = folder.path();
        // Fewer samples than the six points below: a search bounded by the sample count would stop
        // at point 3 and miss Basalt and Andesite.
        state.SampleCount = 3;
        // Model points are drawn first and pushed the samples past point 3.
        Graph(2, {"MODEL:  1", "MODEL:  1", "MODEL:  1", "Basalt", "", "Andesite"});
    }
    // Points count from 1, and each coordinate has its own scale, so a marker's place tells which
    // one was used: point 4 has screen (40,80) and data (400,4000).
    void Graph(int g, const std::vector<const char*>& names) {
        GraphState& gs = state.graphs;
        gs.GraphSlotUsed[g] = 1;
        gs.GraphIsXY[g] = -1;
        gs.GraphAxisMode[g] = "normx-normy";
        gs.GraphPointCount[g] = static_cast<int16_t>(names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            state.points.PointSampleName(n, g) = names[i];
            state.points.PointScreenX(n, g) = 10 * n;
            state.points.PointScreenY(n, g) = 20 * n;
            state.points.PointDataX(n, g) = 100.0f * n;
            state.points.PointDataY(n, g) = 1000.0f * n;
        }
        (void)gs.GraphWindows(g);
    }
    // Runs the search answering `yes` to the first `yes` questions; records
    // the found names and the events in order.
    SearchEnd Search(int g, const QString& t, int yes = 100) {
        SearchHooks h;
        h.status = [this](const QString& s) { events << "status " + s; };
        h.askMore = [this, yes](const QString& name) {
            found << name;
            events << "ask";
            // The name is already added when this is tested: with yes = 0 the first find gives 1
            // <= 0 and stops. Names left from an earlier search count too.
            return found.size() <= yes;
        };
        h.blink = [this] {
            ++repaints;
            // A run of repaints becomes one event, which keeps the list short; the full number is
            // in repaints.
            if (events.isEmpty() || events.last() != "repaint") events << "repaint";
        };
        return RunGraphSearch(state, g, t, h);
    }
    GraphWindowModel& Window(int g) { return state.graphs.GraphWindows(g); }

    test::TempProgramFolder folder;
    AppState state;
    QStringList found, events;
    int repaints = 0;
};

TEST_F(GraphSearch, FindsEveryOccurrenceAmongTheGraphsOwnPoints) {
    struct Case {
        const char* text;
        QStringList found;
    };
    // The text is looked for inside the name, at each position. "a" stands twice in Basalt and not
    // at all in Andesite, whose only A is a capital.
    const Case cases[] = {
        {"Bas", {"Basalt"}},  // point 4, past the sample count
        {"bas", {}},          // case counts
        {"a", {"Basalt", "Basalt"}},
        {"MODEL: ", {"MODEL:  1", "MODEL:  1", "MODEL:  1"}},
        {"Basalts and more", {}},
    };
    for (const Case& c : cases) {
        found.clear();
        EXPECT_EQ(Search(2, c.text), SearchEnd::AllCompared) << c.text;
        EXPECT_EQ(found, c.found) << c.text;
    }
}

// Empty text matches at each character position: two for "ab", none for the unnamed point, one for
// "c".
TEST_F(GraphSearch, EmptyTextFindsEachNamedPointOncePerCharacter) {
    Graph(3, {"ab", "", "c"});
    Search(3, "");
    EXPECT_EQ(found, (QStringList{"ab", "ab", "c"}));
}

TEST_F(GraphSearch, NoEndsTheSearchAtTheFirstFind) {
    EXPECT_EQ(Search(2, "a", 0), SearchEnd::Stopped);
    EXPECT_EQ(found, QStringList{"Basalt"});
}

TEST_F(GraphSearch, ListHoldsTheNamedPointsDuplicatesIncluded) {
    EXPECT_EQ(SearchListNames(state, 2), (QStringList{"MODEL:  1", "MODEL:  1", "MODEL:  1", "Basalt", "Andesite"}));
    // Points past the graph's count (left by an earlier graph) are not its own.
    state.points.PointSampleName(7, 2) = "Old";
    EXPECT_EQ(SearchListNames(state, 2).size(), 5);
}

TEST_F(GraphSearch, LinearGraphBlinksShape1AtItsScreenPlaceThenNamesTheSample) {
    Search(2, "Andesite");
    const PictureBox::Shape& s1 = Window(2).picture1.ShapeAt(GraphWindowModel::kShape1);
    EXPECT_TRUE(s1.visible);
    // Andesite is point 6, so its screen place is (60,120), not its data (600,6000).
    EXPECT_EQ(s1.x, 60);
    EXPECT_EQ(s1.y, 120);
    EXPECT_EQ(s1.fill, kMarkLightRed);
    EXPECT_FALSE(Window(2).Picture2.ShapeAt(GraphWindowModel::kShape2).visible);
    EXPECT_EQ(repaints, kSingleMarkerCycles * 2);
    EXPECT_EQ(events, (QStringList{"repaint", "status Sample: Andesite", "ask"}));
}

TEST_F(GraphSearch, LogarithmicAxesBlinkShape2AtTheLogarithms) {
    struct Case {
        const char* mode;
        double x, y;
    };
    const Case cases[] = {
        {"logx-logy", std::log10(400.0), std::log10(4000.0)},
        {"logx-normy", std::log10(400.0), 4000},
        {"normx-logy", 400, std::log10(4000.0)},
    };
    for (const Case& c : cases) {
        state.graphs.GraphAxisMode[2] = c.mode;
        // Shape1 is put on view first, so that finding it hidden below proves the search took it
        // away.
        Window(2).picture1.ShowShapeAt(GraphWindowModel::kShape1, 1, 1);
        Search(2, "Basalt");
        const PictureBox::Shape& s2 = Window(2).Picture2.ShapeAt(GraphWindowModel::kShape2);
        EXPECT_TRUE(s2.visible) << c.mode;
        // Basalt is point 4 with data (400,4000): a logarithmic axis gives about 2.602 or 3.602,
        // while the linear axis of a mixed mode keeps the plain value.
        EXPECT_NEAR(s2.x, c.x, 1e-6) << c.mode;
        EXPECT_NEAR(s2.y, c.y, 1e-6) << c.mode;
        EXPECT_FALSE(Window(2).picture1.ShapeAt(GraphWindowModel::kShape1).visible) << c.mode;
    }
}

TEST_F(GraphSearch, UnknownAxisModeNamesTheFindWithoutAMark) {
    // Modes are compared with their case, so this one matches none of the four. The find is still
    // named and asked about.
    state.graphs.GraphAxisMode[2] = "LOGX-LOGY";
    Search(2, "Basalt");
    EXPECT_EQ(repaints, 0);
    EXPECT_EQ(events, (QStringList{"status Sample: Basalt", "ask"}));
}

TEST_F(GraphSearch, TriangularGraphNamesTheSampleBeforeTheMark) {
    // GraphIsXY stays set from the fixture, so the triangular flag has to take precedence over it.
    state.graphs.GraphIsTriangular[2] = -1;
    Search(2, "Basalt");
    EXPECT_EQ(events, (QStringList{"status Sample: Basalt", "repaint", "ask"}));
    const PictureBox::Shape& s1 = Window(2).picture1.ShapeAt(GraphWindowModel::kShape1);
    EXPECT_EQ(s1.x, 400);  // the picture place a triangular graph keeps as its data
    EXPECT_EQ(s1.y, 4000);
}

TEST_F(GraphSearch, AGraphNotInUseOrOfNoKindIsNotSearched) {
    state.graphs.GraphIsXY[2] = 0;
    EXPECT_EQ(Search(2, "a"), SearchEnd::NotSearched);
    state.graphs.GraphIsXY[2] = -1;
    state.graphs.GraphSlotUsed[2] = 0;  // its window was closed
    EXPECT_EQ(Search(2, "a"), SearchEnd::NotSearched);
    EXPECT_EQ(Search(0, "a"), SearchEnd::NotSearched);
    // A graph drawn from the data set loaded before names none of this one.
    state.graphs.GraphSlotUsed[2] = 1;
    state.graphs.GraphFromEarlierData[2] = true;
    // Unlike the cases above, this graph counts as searched; it just has no names to offer, so the
    // result is AllCompared.
    EXPECT_EQ(Search(2, "a"), SearchEnd::AllCompared);
    EXPECT_TRUE(SearchListNames(state, 2).isEmpty());
    EXPECT_TRUE(found.isEmpty());
}

}  // namespace
}  // namespace kalvora
