// Each model run keeps the rows of its curve for that model alone, so the
// curves of one graph made by different kinds of run are each drawn with
// their own rows.

#include "models/model_fixture.h"

namespace kalvora::test {
namespace {

TEST_F(ModelTest, EveryRunKeepsItsRowsForItsOwnModel) {
    GraphState& gs = state.graphs;
    PlainAxes(1, 1);  // La against La: one row for both axes
    state.models.ModelD[1] = 0.5f;
    ASSERT_TRUE(mod->FC(prompter, 1, "P", 0.5, 1.0, 0.5, style));
    EXPECT_EQ(gs.ModelXRow[1][1], 1);
    EXPECT_EQ(gs.ModelYRow[1][1], 1);
    // A mixing hyperbola sets the graph's rows to 1 and 2; model 1 keeps its.
    ASSERT_TRUE(mod->MixRR1(prompter, 1, 1.0, 1.0, 2.0, 2.0, 1.0, 3.0, 1.0, 1.0, style));
    EXPECT_EQ(gs.GraphModelYRow[1], 2);
    EXPECT_EQ(gs.ModelYRow[2][1], 2);
    EXPECT_EQ(gs.ModelYRow[1][1], 1);
    // A change of model 1 keeps the rows of the new run for model 1.
    state.ChangeModelMode = -1;
    state.models.ModelToChange = 1;
    ASSERT_TRUE(mod->MixRR1(prompter, 1, 1.0, 1.0, 2.0, 2.0, 1.0, 3.0, 1.0, 1.0, style));
    EXPECT_EQ(gs.ModelYRow[1][1], 2);
    EXPECT_EQ(gs.GraphModelCount[1], 2);
}

}  // namespace
}  // namespace kalvora::test
