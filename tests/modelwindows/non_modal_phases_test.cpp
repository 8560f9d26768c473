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

TEST(PhaseTable, EveryColumnCountsAndABoxThatIsNoNumberStoresNothing) {
    // Base: the four phases, D0 0.00932, P 0.03384.  Column 8 is hidden
    // when four phases are shown, but its values count.
    {
        PhaseTableTexts t = FourPhases();
        t[2][7] = "1";  // its X0 and p are 0
        ModelsState m;
        ASSERT_TRUE(StoreNonModalSums(t, 1, m));
        EXPECT_NEAR(m.NonModalD0[1], 0.00932f, 1e-7);
        EXPECT_NEAR(m.NonModalP[1], 0.03384f, 1e-7);
    }
    // A box is taken only when its whole text is a number: a decimal comma,
    // "nd", units after the number or an empty box are refused, naming the
    // box, and nothing is stored.
    struct Case {
        size_t row, column;
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{2, 2, "0,054", "An Error Occurred: 0,054 is not a number (K row 1, phase 3)"},
             Case{2, 2, "nd", "An Error Occurred: nd is not a number (K row 1, phase 3)"},
             Case{2, 2, "0.054ppm", "An Error Occurred: 0.054ppm is not a number (K row 1, phase 3)"},
             Case{0, 0, "0,3", "An Error Occurred: 0,3 is not a number (X0, phase 1)"},
             Case{1, 7, "", "An Error Occurred: an empty box is not a number (p, phase 8)"},
         }) {
        PhaseTableTexts t = FourPhases();
        t[c.row][c.column] = c.text;
        ModelsState m;
        m.NonModalD0[1] = m.NonModalP[1] = 7;
        QString error;
        EXPECT_FALSE(StoreNonModalSums(t, 1, m, &error)) << c.text;
        EXPECT_EQ(error, QString::fromLatin1(c.message));
        EXPECT_EQ(m.NonModalD0[1], 7.0f) << c.text;
        EXPECT_EQ(m.NonModalP[1], 7.0f) << c.text;
    }
    // The K rows past the graph's elements are not read.
    PhaseTableTexts past = FourPhases();
    past[3][0] = "abc";
    ModelsState read;
    EXPECT_TRUE(StoreNonModalSums(past, 1, read));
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
