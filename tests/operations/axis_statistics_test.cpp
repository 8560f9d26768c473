/*
 * Follows sample values from the grid through the axis files to the statistics and the automatic
 * axis range. SalvaABCamp filters the samples and writes the text files, while the statistics read
 * a file of numbers and leave their answer in the shared StatResult. AutoAxisRange returns its
 * fields directly, or nothing when no sample qualifies or a column is absent. A true return must
 * be checked before a result or file is used, because failures leave the previous ones in place.
 */
#include "state/number_format.h"
#include "operations/elab_dati.h"

#include "operations_fixture.h"

namespace kalvora::test {
namespace {

constexpr double M = kMissingValue;

using AxisFiles = OperationsFixture;

// Samples 2 to 6 each fail for a different reason: symbol 0, plot flag 0, the sample filter, a
// missing y and a missing x. Only S1 and S7 remain, and the three files must keep them in the same
// order.
TEST_F(AxisFiles, OnlyPlottedSamplesWithBothValuesAreWritten) {
    Load({"SiO2", "MgO"}, {{50, 8}, {51.5, 7}, {52, 6}, {53, 5}, {54, M}, {M, 4}, {55, 3}});
    state.DataGrid.SetTextMatrix(2, 1, "0");  // symbol 0
    state.DataGrid.SetTextMatrix(3, 3, "0");  // plot flag 0
    state.SampleFilterPass[4] = 0;
    ASSERT_TRUE(ops().SalvaABCamp(prompter, "SiO2", "MgO"));
    EXPECT_EQ(ReadFileBytes(folder.data() / "datiinput.txt"), "50,8,\"S1\"\r\n55,3,\"S7\"\r\n");
    EXPECT_EQ(ReadFileBytes(folder.data() / "datiinputx.txt"), "50\r\n55\r\n");
    EXPECT_EQ(ReadFileBytes(folder.data() / "datiinputy.txt"), "8\r\n3\r\n");
}

// The name mgo differs from the loaded column only in case, so the lookup is case-sensitive.
TEST_F(AxisFiles, MissingColumnKeepsTheOldFiles) {
    Load({"SiO2", "MgO"}, {{50, 8}});
    ASSERT_TRUE(ops().SalvaABCamp(prompter, "SiO2", "MgO"));
    EXPECT_FALSE(ops().SalvaABCamp(prompter, "SiO2", "mgo"));
    EXPECT_EQ(state.operations.OperationFailed, -1);
    EXPECT_EQ(ReadFileBytes(folder.data() / "datiinputx.txt"), "50\r\n");
    EXPECT_EQ(prompter.MessageTexts(),
              std::vector<QString>{"An Error Occurred: I'm not able to identify the necessary species"});
}

TEST_F(AxisFiles, MaxMinAndTheStatistics) {
    const auto p = folder.data() / "values.txt";
    WriteFileBytes(p, "0\r\n3\r\n9\r\n");
    ASSERT_TRUE(ops().Max(prompter, p));
    EXPECT_EQ(*state.operations.StatResult, 9);
    ASSERT_TRUE(ops().Min(prompter, p));
    EXPECT_EQ(*state.operations.StatResult, 3) << "zeros never count as the minimum";
    // The mean does count the zero that Min skips: (0 + 3 + 9) / 3 = 4.
    ASSERT_TRUE(ops().Media(prompter, p));
    EXPECT_EQ(*state.operations.StatResult, 4);
    ASSERT_TRUE(ops().Var(prompter, p));
    EXPECT_EQ(*state.operations.StatResult, 21);  // (16 + 1 + 25) / 2
    ASSERT_TRUE(ops().stdDev(prompter, p));
    EXPECT_DOUBLE_EQ(*state.operations.StatResult, std::sqrt(21.0));

    // RegA gives the slope and RegB the intercept. With means 2 and 5, the slope is 4 / 2 = 2 and
    // the intercept 5 - 2 * 2 = 1.
    const auto pairs = folder.data() / "pairs.txt";
    WriteFileBytes(pairs, "1,3\r\n2,5\r\n3,7\r\n");  // y = 2x + 1
    ASSERT_TRUE(ops().RegA(prompter, pairs));
    EXPECT_DOUBLE_EQ(*state.operations.StatResult, 2);
    ASSERT_TRUE(ops().RegB(prompter, pairs));
    EXPECT_DOUBLE_EQ(*state.operations.StatResult, 1);
    ASSERT_TRUE(ops().CoeffCorr(prompter, pairs));
    EXPECT_DOUBLE_EQ(*state.operations.StatResult, 1);

    // An empty file is not a failure: Max and Min return true with these extreme values, so
    // success alone doesn't prove that a number was read.
    const auto empty = folder.data() / "empty.txt";
    WriteFileBytes(empty, "");
    ASSERT_TRUE(ops().Max(prompter, empty));
    EXPECT_EQ(*state.operations.StatResult, -1E101);
    ASSERT_TRUE(ops().Min(prompter, empty));
    EXPECT_EQ(*state.operations.StatResult, 1E101);
}

// One value leaves the n - 1 divisor of the variance at zero, so Var fails. A file that doesn't
// exist fails too, unlike an empty one. The 42 set beforehand shows that neither call touches
// StatResult.
TEST_F(AxisFiles, FailedStatisticKeepsTheLastResult) {
    const auto one = folder.data() / "one.txt";
    WriteFileBytes(one, "5\r\n");
    state.operations.StatResult = 42;
    EXPECT_FALSE(ops().Var(prompter, one));
    EXPECT_EQ(*state.operations.StatResult, 42);
    EXPECT_FALSE(ops().Max(prompter, folder.data() / "none.txt"));
    EXPECT_EQ(*state.operations.StatResult, 42);
    for (const QString& t : prompter.MessageTexts())
        EXPECT_TRUE(t.startsWith("An Error Occurred During Data Elaboration"));
    EXPECT_EQ(prompter.MessageTexts().size(), 2u);
}

// The limits and the step are kept as text because they are compared after GeneralText, which
// avoids exact comparison of doubles.
struct RangeCase {
    const char* label;
    std::vector<double> values;
    AxisKind axis;
    const char* maximum;
    int top;
    const char* minimum;
    int bottom;
    const char* step;
};

class AutoRange : public OperationsFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(AutoRange, FieldsOfOneAxis) {
    const RangeCase& c = GetParam();
    std::vector<std::vector<double>> rows;
    // The other axis gets a constant 1, since a sample needs both values to qualify.
    for (double v : c.values)
        rows.push_back(c.axis == AxisKind::X ? std::vector<double>{v, 1} : std::vector<double>{1, v});
    Load({"X", "Y"}, rows);
    const auto f = ops().AutoAxisRange(prompter, "X", "Y", c.axis);
    ASSERT_TRUE(f) << c.label;
    EXPECT_EQ(GeneralText(f->maximum), c.maximum) << c.label;
    EXPECT_EQ(f->topExponent, c.top) << c.label;
    EXPECT_EQ(GeneralText(f->minimum), c.minimum) << c.label;
    EXPECT_EQ(f->bottomExponent, c.bottom) << c.label;
    EXPECT_EQ(GeneralText(f->step), c.step) << c.label;
}

// The step is an eighth of the data's span, rounded, and the limits lie one step beyond the data.
// In the first row 48.9 - 2.3 = 46.6, and 46.6 / 8 = 5.825 gives 6; 48.9 + 6 = 54.9 becomes 55 and
// 2.3 - 6 = -3.7 becomes -4. A single sample has no span, so its step is 0 and the limits sit 1
// either side. In the last row the zero is left out of the minimum: (9 - 3) / 8 = 0.75 gives 0.8.
const RangeCase kRanges[] = {
    {"step 5.825 rounds to 6", {2.3, 5.7, 12.1, 48.9}, AxisKind::X, "55", 2, "-4", 0, "6"},
    {"small values", {0.012, 0.034, 0.051}, AxisKind::Y, "0.056", 0, "0.007", -4, "0.005"},
    {"one sample", {5}, AxisKind::X, "6", 1, "4", 0, "0"},
    {"zero below the axis", {0, 3, 9}, AxisKind::Y, "9.8", 1, "2.2", 0, "0.8"},
};
INSTANTIATE_TEST_SUITE_P(Examples, AutoRange, ::testing::ValuesIn(kRanges));

// The first sample lacks x and the second has plot flag 0, so nothing qualifies, and that ends
// without a message. Restoring the flag leaves one usable sample, which is enough for a range.
TEST_F(AxisFiles, AutoRangeStopsWithoutSamplesOrColumns) {
    Load({"X", "Y"}, {{M, 1}, {2, 3}});
    state.DataGrid.SetTextMatrix(2, 3, "0");
    EXPECT_FALSE(ops().AutoAxisRange(prompter, "X", "Y", AxisKind::X)) << "no qualifying sample";
    EXPECT_TRUE(prompter.records.empty());
    state.DataGrid.SetTextMatrix(2, 3, "1");
    ASSERT_TRUE(ops().AutoAxisRange(prompter, "X", "Y", AxisKind::X));
    // A refused axis file: one message, and the old files are not used.
    EXPECT_FALSE(ops().AutoAxisRange(prompter, "X", "Z", AxisKind::X));
    EXPECT_EQ(prompter.MessageTexts().size(), 1u);
}

}  // namespace
}  // namespace kalvora::test
