// The phase table's sums and the non-modal batch melting that reads them.

#include "modelwindows/non_modal_phases.h"

#include "models/model_fixture.h"

namespace kalvora::test {
namespace {

// Four phases with their modes, melt proportions and K of La; the other
// columns hold "0" as at start-up.
PhaseTableTexts FourPhases() {
    PhaseTableTexts t;
    for (auto& row : t) row.fill(QStringLiteral("0"));
    const char* x0[] = {"0.55", "0.25", "0.15", "0.05"};
    const char* p[] = {"0.1", "0.2", "0.6", "0.1"};
    const char* k[] = {"0.0004", "0.002", "0.054", "0.01"};
    for (size_t c = 0; c < 4; ++c) {
        t[0][c] = x0[c];
        t[1][c] = p[c];
        t[2][c] = k[c];
    }
    return t;
}

TEST(PhaseTable, SumsOfModesAndMeltProportions) {
    ModelsState m;
    ASSERT_TRUE(StoreNonModalSums(FourPhases(), 1, m));
    EXPECT_FLOAT_EQ(m.NonModalD0[1], 0.00932f);
    EXPECT_FLOAT_EQ(m.NonModalP[1], 0.03384f);
}

TEST(PhaseTable, EveryColumnCountsAndBoxesReadTheirLeadingNumber) {
    struct Case {
        const char* what;
        size_t row, column;
        const char* text;
        float d0, p;
    };
    // Base: the four phases, D0 0.00932, P 0.03384.  Column 8 is hidden
    // when four phases are shown, but its values count.
    for (const Case& c : {
             Case{"hidden column 8, K 1 with mode 0.5", 2, 7, "1", 0.00932f, 0.03384f},  // its X0 and p are 0
             Case{"decimal comma ends the number", 2, 2, "0,054", 0.00122f, 0.00144f},
             Case{"nd reads 0", 2, 2, "nd", 0.00122f, 0.00144f},
             Case{"a number followed by letters", 2, 2, "0.054ppm", 0.00932f, 0.03384f},
             Case{"0,3 as a mode reads 0", 0, 0, "0,3", 0.0091f, 0.03384f},
         }) {
        PhaseTableTexts t = FourPhases();
        t[c.row][c.column] = c.text;
        ModelsState m;
        ASSERT_TRUE(StoreNonModalSums(t, 1, m)) << c.what;
        EXPECT_NEAR(m.NonModalD0[1], c.d0, 1e-7) << c.what;
        EXPECT_NEAR(m.NonModalP[1], c.p, 1e-7) << c.what;
    }
    // A hidden column with a mode and a K counts.
    PhaseTableTexts t = FourPhases();
    t[0][7] = "0.5";
    t[1][7] = "0.5";
    t[2][7] = "0.1";
    ModelsState m;
    ASSERT_TRUE(StoreNonModalSums(t, 1, m));
    EXPECT_NEAR(m.NonModalD0[1], 0.00932f + 0.05f, 1e-7);
    EXPECT_NEAR(m.NonModalP[1], 0.03384f + 0.05f, 1e-7);
}

TEST(PhaseTable, ElementsBeyondTheCountAndBeyondSixRows) {
    PhaseTableTexts t = FourPhases();
    for (size_t c = 0; c < 4; ++c) t[3][c] = "1";  // K of element 2
    ModelsState m;
    m.NonModalD0[2] = 7;
    m.NonModalP[2] = 7;
    ASSERT_TRUE(StoreNonModalSums(t, 1, m));  // element 2 is not the graph's
    EXPECT_EQ(m.NonModalD0[2], 7);
    ASSERT_TRUE(StoreNonModalSums(t, 2, m));
    EXPECT_FLOAT_EQ(m.NonModalD0[2], 1.0f);
    EXPECT_FLOAT_EQ(m.NonModalP[2], 1.0f);
    // No element: nothing stored.
    ModelsState none;
    none.NonModalD0[1] = 3;
    ASSERT_TRUE(StoreNonModalSums(t, 0, none));
    EXPECT_EQ(none.NonModalD0[1], 3);
    // Seven elements: refused, nothing stored (not even the first six).
    ModelsState seven;
    seven.NonModalD0[1] = 5;
    EXPECT_FALSE(StoreNonModalSums(t, 7, seven));
    EXPECT_EQ(seven.NonModalD0[1], 5);
    EXPECT_TRUE(PhaseTableLimitMessage(7).contains("6"));
    EXPECT_TRUE(PhaseTableLimitMessage(7).contains("7"));
}

TEST_F(ModelTest, NonModalMeltingReadsTheTablesSums) {
    // Graph 1: Yb against La, La is model row 2.  Batch melting C/C0 =
    // 1 / (D0 + F (1 - P)) from La 0.65.
    state.SampleValues(1, 1) = 0.65;
    PhaseTableTexts t = FourPhases();
    // Row of element 1 (Yb) all 0; element 2 (La) the K of La.
    for (size_t c = 0; c < 8; ++c) t[3][c] = t[2][c], t[2][c] = "0";
    ASSERT_TRUE(StoreNonModalSums(t, 2, state.models));
    ASSERT_EQ(Row("La"), 2);
    ASSERT_TRUE(mod->BMnonModal(prompter, 1, "P", 1.0, 1.0, 0.1, style));  // the one point F = 1
    ASSERT_EQ(state.operations.models.ModelStepCount, 1);
    EXPECT_NEAR(At(1, 2), 0.666339, 1e-6);
}

}  // namespace
}  // namespace kalvora::test
