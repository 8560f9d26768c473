// The graph a model window works for, the change request and the 25-model
// limit shared by every model window.

#include "modelwindows/model_target.h"

#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "canvas/canvas_test_util.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

// Checks that a target tied by Prepare to one graph keeps to that graph until a run begins. Each
// test opens slots with OpenGraph, prepares a target, alters AppState as mouse moves, closings or
// other windows would, and then asks Open or BeginModelRun; the current graph, the change mode and
// the prompter's records show the outcome. The slot must be taken before Prepare, since the target
// is bound to the graph standing there at that moment.
class ModelTargetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test::EnsureGuiApplication()); }
    int OpenGraph() {
        const int g = TakeGraphSlot(state.graphs, prompter);
        state.graphs.GraphWindows(g);
        return g;
    }
    AppState state;
    ScriptedPrompter prompter;
};

TEST_F(ModelTargetTest, AWindowFollowsItsOwnSlotNotTheMouse) {
    const int a = OpenGraph();
    const int b = OpenGraph();
    ModelTarget t;
    t.Prepare(state, a);
    state.graphs.CurrentGraph = static_cast<int16_t>(b);  // the mouse passed over b
    ASSERT_TRUE(BeginModelRun(state, t, prompter));
    EXPECT_EQ(state.graphs.CurrentGraph, a);
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(ModelTargetTest, AClosedGraphRefusesEvenWhenANewGraphTakesItsSlot) {
    const int a = OpenGraph();
    ModelTarget t;
    t.Prepare(state, a);
    EXPECT_TRUE(t.Open(state));
    CloseGraphWindow(state.graphs, a);
    EXPECT_FALSE(t.Open(state));
    // The new graph gets number a again, so a target that remembered the slot number alone would
    // come back to life here.
    const int again = OpenGraph();
    ASSERT_EQ(again, a);  // the freed slot is taken by another graph
    EXPECT_FALSE(t.Open(state));
    // Set to 0 first, so the later check shows that a refused run does not touch the current
    // graph.
    state.graphs.CurrentGraph = 0;
    EXPECT_FALSE(BeginModelRun(state, t, prompter));
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].text,
              QStringLiteral("An Error Occurred: the graph this window was opened for has been closed"));
    EXPECT_EQ(prompter.records[0].title, QStringLiteral("Error"));
    EXPECT_EQ(state.graphs.CurrentGraph, 0);
    ModelTarget never;
    EXPECT_FALSE(never.Open(state));
}

TEST_F(ModelTargetTest, TheTwentySixthModelIsRefusedAChangeIsNot) {
    const int g = OpenGraph();
    ModelTarget t;
    t.Prepare(state, g);
    struct Case {
        int count;
        int16_t changeMode;
        int16_t toChange;
        bool refused;
        int16_t modeAfter;
    };
    // A change counts as such only if the model exists. At 24 models a change of 25 becomes an
    // addition and fits; at 25 a change of 26 becomes an addition too, and is the one too many.
    const Case cases[] = {
        {24, 0, 0, false, 0},   {25, 0, 0, true, 0},    {25, -1, 25, false, -1},  // replaces model 25
        {25, -1, 3, false, -1}, {24, -1, 25, false, 0},  // model 25 was cleared: the run adds one
        {25, -1, 26, true, 0},  {3, -1, 0, false, 0},
    };
    for (const Case& c : cases) {
        prompter.records.clear();
        state.graphs.GraphModelCount[g] = static_cast<int16_t>(c.count);
        state.ChangeModelMode = c.changeMode;
        state.models.ModelToChange = c.toChange;
        EXPECT_EQ(!BeginModelRun(state, t, prompter), c.refused) << c.count << " " << c.toChange;
        EXPECT_EQ(state.ChangeModelMode, c.modeAfter) << c.count << " " << c.toChange;
        if (c.refused) {
            ASSERT_EQ(prompter.records.size(), 1u);
            EXPECT_EQ(prompter.records[0].text, kTooManyModelsMessage);
            EXPECT_EQ(prompter.records[0].title, kProgramTitle);
        }
        EXPECT_EQ(state.graphs.GraphModelCount[g], c.count);
    }
}

}  // namespace
}  // namespace kalvora
