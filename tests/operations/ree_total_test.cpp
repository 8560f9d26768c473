/*
 * Checks how AppendTotalRee sums the rare earths of each sample into a TotREE column. A scripted
 * reeSampleValues hook supplies measured and normalised values, and the chosen table turns
 * normalised values back into concentrations. The hook must be set before the call, and a refused
 * total leaves the column count unchanged.
 */
#include "operations/elab_dati.h"

#include "operations_fixture.h"

#include <cmath>

namespace kalvora::test {
namespace {

using ReeTotal = OperationsFixture;

// Sample 1 has La 10 and Ce 20 measured, every other element a filled gap
// of normalised value 2; sample 2 has no rare earth at all.
bool Values(int s, std::array<double, 16>& raw, std::array<double, 16>& normalized) {
    // Slots follow the element order from La at 1, which puts Pm at 5 and Tb at 9. A raw 0 means
    // not measured, and then the normalised value times the table's value is used instead.
    raw.fill(0);
    normalized.fill(s == 1 ? 2.0 : 0.0);
    if (s == 1) {
        raw[1] = 10;
        raw[2] = 20;
    }
    return true;
}

// Sample 1 comes to 30 measured plus 2 x 2.2669 from the gaps, 34.5338 in all. Its Pm slot also
// holds 2 but is left out of the sum.
TEST_F(ReeTotal, GapsBecomeConcentrationsAndPmNeverCounts) {
    Load({"La"}, {{10}, {0}});
    state.operations.reeSampleValues = Values;
    ASSERT_TRUE(AppendTotalRee(state, prompter, "Nakamura (1974)"));
    ASSERT_EQ(state.ElementCount, 2);
    EXPECT_EQ(LastName(), "TotREE");
    // 10 + 20 + 2 x (Pr .112 + Nd .630 + Sm .203 + Eu .0770 + Gd .276 + Tb .047 + Dy .343 + Ho .070
    //                + Er .225 + Tm .030 + Yb .220 + Lu .0339)
    double expected = 10 + 20;
    for (double r : {0.112, 0.630, 0.203, 0.0770, 0.276, 0.047, 0.343, 0.070, 0.225, 0.030, 0.220, 0.0339})
        expected += 2.0 * r;
    // The tolerance allows for rounding when the terms are added in a different order.
    EXPECT_NEAR(Last(1), expected, 1e-12);
    EXPECT_EQ(Last(2), 0) << "no rare earth gives 0";
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(ReeTotal, TableWithoutAnElementTakesBoyntonsAndSaysSoOnce) {
    Load({"La"}, {{10}, {0}});
    // This table has 1 on the lines of Pm and Tb. For Tb that counts as no data, while Pm brings
    // no second message.
    WriteFileBytes(folder.data() / "normREE-Nakamura1974.txt",
                   "0.329\r\n0.865\r\n0.112\r\n0.630\r\n1\r\n0.203\r\n0.0770\r\n0.276\r\n1\r\n0.343\r\n0.070\r\n"
                   "0.225\r\n0.030\r\n0.220\r\n0.0339\r\n");
    int calls = 0;
    state.operations.reeSampleValues = [&](int s, std::array<double, 16>& raw, std::array<double, 16>& n) {
        EXPECT_EQ(prompter.records.size(), 1u) << "the message comes before any total";
        ++calls;
        raw.fill(0);
        n.fill(0);
        // The total is 1 x 0.0474, Boynton's Tb value. Using the table's own 1 would give 1
        // instead.
        if (s == 1) n[9] = 1;  // Tb only
        return true;
    };
    ASSERT_TRUE(AppendTotalRee(state, prompter, "Nakamura (1974)"));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Last(1), 0.0474);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_TRUE(prompter.records[0].text.startsWith("The selected normalization file do not contains data"));
}

// Totals past the double range (two rare earths near the largest double,
// or a filled gap that is NaN) are refused with the derived columns'
// message; no column is appended.
TEST_F(ReeTotal, ATotalThatIsNotFiniteIsRefused) {
    // 1e308 + 1e308 passes the largest double, about 1.8e308, and becomes infinite. In the second
    // row a single NaN spoils the measured 30.
    const struct {
        const char* what;
        double la, ce, gap;
    } rows[] = {
        {"La + Ce past the largest double", 1e308, 1e308, 0},
        {"a gap filled with NaN", 10, 20, std::nan("")},
    };
    for (const auto& r : rows) {
        Load({"La"}, {{10}});
        prompter.ClearRecords();
        state.operations.reeSampleValues = [&r](int, std::array<double, 16>& raw, std::array<double, 16>& n) {
            raw.fill(0);
            n.fill(0);
            raw[1] = r.la;
            raw[2] = r.ce;
            // Slot 3 is Pr, whose raw value is 0, so the gap value enters the sum through the
            // table.
            n[3] = r.gap;
            return true;
        };
        EXPECT_FALSE(AppendTotalRee(state, prompter, "Nakamura (1974)")) << r.what;
        EXPECT_EQ(state.ElementCount, 1) << r.what;
        ASSERT_EQ(prompter.records.size(), 1u) << r.what;
        EXPECT_EQ(prompter.records[0].text.toStdString(),
                  "An Error Occurred During Data Elaboration: a value of TotREE is not a finite number")
            << r.what;
    }
}

// Four causes in turn: no hook, an unknown table name, a table file that is gone, and a hook that
// reports failure. Each returns false without a message.
TEST_F(ReeTotal, NothingWithoutTableOrValues) {
    Load({"La"}, {{10}});
    EXPECT_FALSE(AppendTotalRee(state, prompter, "Nakamura (1974)")) << "no REE values yet";
    state.operations.reeSampleValues = Values;
    EXPECT_FALSE(AppendTotalRee(state, prompter, "Haskin"));
    std::filesystem::remove(folder.data() / "normREE-SunandMcD1989.txt");
    EXPECT_FALSE(AppendTotalRee(state, prompter, "Sun & McDonald (1989)"));
    state.operations.reeSampleValues = [](int, std::array<double, 16>&, std::array<double, 16>&) { return false; };
    EXPECT_FALSE(AppendTotalRee(state, prompter, "Boynton (1984)"));
    EXPECT_EQ(state.ElementCount, 1);
    EXPECT_TRUE(prompter.records.empty());
}

}  // namespace
}  // namespace kalvora::test
