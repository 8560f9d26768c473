// The single-precision solver on small systems, and the mass balance on a
// fractionation whose amounts were chosen beforehand.

#include "norms/linear_system.h"
#include "norms/mass_balance.h"
#include "norms/norm_format.h"
#include "state/norms_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kalvora {
namespace {

// Checks a linear solver on hand-sized systems, then checks the mass balance by working back to
// amounts fixed in advance. Solver cases are zero-based tables that the test body shifts into the
// one-based arrays of NormsState, solves in place and compares with the expected status, pivot
// column and right-hand side. The mass-balance tests derive a final magma with FinalOf from known
// amounts, load it through FillFractionation and expect CalculateMassBalance to return those
// amounts. Several variants spoil an input after filling, so FillFractionation has to run first.
struct SolveCase {
    const char* name;
    std::vector<std::vector<float>> a;
    std::vector<float> b;
    SolveResult::Status status;
    int column;
    std::vector<float> x;  // the solution, or the right-hand side as the solver leaves it
    bool firstRowKept;     // row 1 of the matrix is the row given (no exchange)
};

class Solver : public ::testing::TestWithParam<SolveCase> {};

TEST_P(Solver, SolvesOrReportsThePivot) {
    const SolveCase& c = GetParam();
    NormsState nm;
    const int n = static_cast<int>(c.b.size());
    // SolveLinearSystem takes no size argument; the order of the system reaches it through the
    // phase count, one unknown per phase.
    nm.MassBalancePhaseCount = static_cast<int16_t>(n);
    // Slot 0 lies outside the one-based system. The marker 99 shows below that neither elimination
    // nor a row exchange wrote there.
    nm.LinearSystemRhs[0] = 99;
    for (int i = 1; i <= n; ++i) {
        nm.LinearSystemRhs[i] = c.b[i - 1];
        for (int j = 1; j <= n; ++j) nm.LinearSystemMatrix[i][j] = c.a[i - 1][j - 1];
    }
    const SolveResult r = SolveLinearSystem(nm);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.column, c.column);
    // The ill-conditioned case has a determinant of about 0.001, so one float step near 2 (2.4e-7)
    // in the right-hand side moves the solution by about 2.4e-4, far above 1e-5. The looser bound
    // is picked by the case's name, so renaming that case brings the strict one back.
    const float tolerance = std::string(c.name) == "IllConditioned" ? 2e-3f : 1e-5f;
    // Compared for failing cases too: there the expected values are what the solver leaves in the
    // right-hand side, not a solution.
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(nm.LinearSystemRhs[i], c.x[i - 1], tolerance) << i;
    EXPECT_EQ(nm.LinearSystemRhs[0], 99.0f);
    if (n > 0 && c.firstRowKept) {
        // Exact comparison: the first pivot row must be neither exchanged nor scaled. Cases with
        // the flag false skip this check, they do not assert that the row moved.
        for (int j = 1; j <= n; ++j) EXPECT_EQ(nm.LinearSystemMatrix[1][j], c.a[0][j - 1]);
    }
}

// The rows cover the choice of pivot by absolute size. In TieKeepsEarlierRow, 2 and -2 tie and row
// 1 stays. In TinyPivotExchanged, eliminating with 1e-35 would swamp row 2 in single precision and
// give 0 for the first unknown instead of 1. The column is 0 when solved, otherwise the one-based
// column of the failed pivot.
const SolveCase kSolveCases[] = {
    {"OneByOne", {{4}}, {2}, SolveResult::Solved, 0, {0.5f}, true},
    {"RowExchange", {{1, 2}, {3, 4}}, {5, 6}, SolveResult::Solved, 0, {-4, 4.5f}, false},
    {"TieKeepsEarlierRow", {{2, 1}, {-2, 3}}, {3, 1}, SolveResult::Solved, 0, {1, 1}, true},
    {"TinyPivotExchanged", {{1e-35f, 1}, {1, 1}}, {1, 2}, SolveResult::Solved, 0, {1, 1}, false},
    {"ThreeByThree", {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}, {8, -11, -3}, SolveResult::Solved, 0, {2, 3, -1}, false},
    // Column 1 zero from the diagonal down: stops before touching anything.
    {"ZeroPivot", {{0, 1}, {0, 1}}, {3, 4}, SolveResult::ZeroPivot, 1, {3, 4}, true},
    // Rows 2 and 1 are exchanged, then the last pivot vanishes: b is left
    // eliminated, not solved.
    {"SingularLastPivot", {{1, 2}, {2, 4}}, {1, 2}, SolveResult::SingularLast, 2, {2, 0}, false},
    {"Empty", {}, {}, SolveResult::Solved, 0, {}, true},
    // Nearly dependent rows: solved, in single precision.
    {"IllConditioned", {{1, 1}, {1, 1.001f}}, {2, 2.001f}, SolveResult::Solved, 0, {1, 1}, true},
};

// The case name becomes part of the test name, so GoogleTest needs it unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(LinearSystem, Solver, ::testing::ValuesIn(kSolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- mass balance

constexpr int kOxides = 5;
const char* const kOxideNames[kOxides] = {"SiO2", "Al2O3", "FeOtot", "MgO", "CaO"};
const double kInitial[kOxides] = {50, 15, 10, 10, 15};
// The initial magma and the phases each sum to 100, which lets FinalOf use the values directly as
// weight percent. The columns follow kOxideNames.
const double kPhases[3][kOxides] = {{40, 0, 10, 50, 0},   // olivine
                                    {50, 32, 0, 0, 18},   // plagioclase
                                    {52, 3, 6, 17, 22}};  // clinopyroxene
const char* const kPhaseNames[3] = {"OL", "PL", "CPX"};
const double kAmounts[3] = {-10, -20, -5};  // wt% of the initial magma, all taken away

// The final magma that taking those amounts away leaves, recalculated to 100.
double FinalOf(int i) {
    // Works on fractions of one unit of initial magma. For SiO2: 0.5 - 0.04 - 0.1 - 0.026 = 0.334
    // is left in 0.65 of magma, which gives about 51.38 %.
    double sum = 1, v = kInitial[i] / 100.0;
    for (int j = 0; j < 3; ++j) {
        sum += kAmounts[j] / 100.0;
        v += kAmounts[j] / 100.0 * kPhases[j][i] / 100.0;
    }
    return v / sum * 100.0;
}

// Accepts 0 to 3 phases, the rows of kPhases. Totals are summed from the stored floats, so they
// agree with the values until a test changes one of them.
void FillFractionation(NormsState& nm, int phases) {
    nm.MassBalanceOxideCount = kOxides;
    nm.MassBalancePhaseCount = static_cast<int16_t>(phases);
    nm.MassBalanceInitialTotal = nm.MassBalanceFinalTotal = 0;
    for (int i = 1; i <= kOxides; ++i) {
        nm.MassBalanceOxideNames[i] = QString::fromLatin1(kOxideNames[i - 1]);
        // The initial magma given at half scale: the recalculation restores it.
        nm.MassBalanceInitialMagma[i] = static_cast<float>(kInitial[i - 1] / 2);
        // Ends at 50 for the halved initial magma, while the final magma's total comes to about
        // 100.
        nm.MassBalanceInitialTotal += nm.MassBalanceInitialMagma[i];
        nm.MassBalanceFinalMagma[i] = static_cast<float>(FinalOf(i - 1));
        nm.MassBalanceFinalTotal += nm.MassBalanceFinalMagma[i];
    }
    for (int j = 1; j <= phases; ++j) {
        nm.MassBalancePhaseNames[j] = QString::fromLatin1(kPhaseNames[j - 1]);
        nm.MassBalancePhaseTotal[j] = 0;
        for (int i = 1; i <= kOxides; ++i) {
            nm.MassBalancePhaseComposition[i][j] = static_cast<float>(kPhases[j - 1][i - 1]);
            nm.MassBalancePhaseTotal[j] += nm.MassBalancePhaseComposition[i][j];
        }
    }
}

// Slot 0 stays empty because phases count from 1.
std::array<QString, 9> Labels(int phases) {
    std::array<QString, 9> l;
    for (int j = 1; j <= phases; ++j) l[j] = QString::fromLatin1(kPhaseNames[j - 1]);
    return l;
}

class MassBalance : public ::testing::Test {
protected:
    test::TempProgramFolder folder;
    std::filesystem::path res() const { return folder.path() / "res.txt"; }
    NormsState nm;
};

TEST_F(MassBalance, FitReturnsTheChosenAmounts) {
    FillFractionation(nm, 3);
    const MassBalanceReport r = CalculateMassBalance(nm, Labels(3), res());
    ASSERT_TRUE(r.message.isEmpty()) << r.message.toStdString();
    ASSERT_TRUE(r.gridBuilt);
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(r.amount[j], kAmounts[j - 1], 0.005) << j;
    EXPECT_LT(r.residualSquares, 1e-6);
    // Report rows shift with the number of oxides: with 5 of them the results start at row 15 and
    // the first phase amount stands at row 28; the totals row also moves with the number of
    // phases, here to 33.
    const int m = kOxides, n = 3;
    const auto& g = r.grid;
    EXPECT_EQ(g[1][0], QStringLiteral("RECAL."));
    EXPECT_EQ(g[1][3], QStringLiteral("TO 100%"));
    EXPECT_EQ(g[3][2], QStringLiteral("FINAL"));
    EXPECT_EQ(g[3][5], QStringLiteral("CPX"));
    EXPECT_EQ(g[3][6], QString());
    EXPECT_EQ(g[4][0], QStringLiteral("SiO2"));
    // The input held 25 of a total of 50, so 50 here proves the recalculation to 100.
    EXPECT_EQ(g[4][1], QStringLiteral("50"));  // general form
    EXPECT_EQ(g[5][3], QStringLiteral("0"));   // olivine Al2O3, 2 decimals shown in general form
    EXPECT_EQ(g[4][4], QStringLiteral("50"));
    EXPECT_EQ(g[m + 4][0], QStringLiteral("TOT"));
    EXPECT_EQ(g[m + 4][1], QStringLiteral("100"));
    EXPECT_EQ(g[m + 6][0], QStringLiteral("RESULTS"));
    EXPECT_EQ(g[m + 8][1], QStringLiteral("OR ADDED OR"));
    EXPECT_EQ(g[m + 9][3], QStringLiteral("MAGMAS"));
    EXPECT_EQ(g[m + 10][0], QStringLiteral("SiO2"));
    EXPECT_EQ(g[2 * m + 10][3], QStringLiteral("TOTAL"));
    EXPECT_EQ(g[2 * m + 12][3], QStringLiteral("RESIDUALS"));
    EXPECT_EQ(g[2 * m + 12][4], QStringLiteral("0"));
    EXPECT_EQ(g[2 * m + 15][1], QStringLiteral("WT.% OF "));
    EXPECT_EQ(g[2 * m + 16][4], QStringLiteral("SUBTRD.PHS."));
    EXPECT_EQ(g[2 * m + 18][0], QStringLiteral("OL"));
    EXPECT_EQ(g[2 * m + 18][1], QStringLiteral("-10"));
    EXPECT_EQ(g[2 * m + 19][1], QStringLiteral("-20"));
    EXPECT_EQ(g[2 * m + 20][1], QStringLiteral("-5"));
    // Shares: 10 + 20 + 5 = 35 taken away; nothing added.
    EXPECT_EQ(g[2 * m + 18][2], QStringLiteral("28.57"));
    // 20 / 35 = 57.14 %: the share is positive although the amount itself is negative.
    EXPECT_EQ(g[2 * m + 19][4], QStringLiteral("57.14"));
    EXPECT_EQ(g[2 * m + 18][3], QStringLiteral("0"));
    EXPECT_EQ(g[2 * m + 20 + n][0], QStringLiteral("TOTAL REL."));
    EXPECT_EQ(g[2 * m + 20 + n][3], QStringLiteral("0"));
    EXPECT_EQ(g[2 * m + 20 + n][4], QStringLiteral("35"));
    // The material taken away is the three phases in proportion.
    const double siO2 = (0.10 * 40 + 0.20 * 50 + 0.05 * 52) / 0.35;
    // (4 + 10 + 2.6) / 0.35 is about 47.43, SiO2 in the removed material.
    EXPECT_EQ(g[m + 10][1], RoundedGeneralText(siO2, 3));

    // res.txt: one line per oxide, I%, F%, then C% of each phase, each with a comma.
    const std::string bytes = test::ReadFileBytes(res());
    std::vector<std::string> lines;
    // Only text closed by CR LF becomes a line, so the count of 5 also requires the last line to
    // be terminated.
    for (size_t p = 0, q; (q = bytes.find("\r\n", p)) != std::string::npos; p = q + 2)
        lines.push_back(bytes.substr(p, q - p));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 3), "50,");
    // The F% field is copied from the line itself, which leaves its single-precision digits
    // unchecked; the I% value and the three phase values are pinned.
    EXPECT_EQ(lines[1], "15," + lines[1].substr(3, lines[1].find(',', 3) - 3) + ",0,32,3,");
    for (const auto& l : lines) EXPECT_EQ(std::count(l.begin(), l.end(), ','), 5);
}

TEST_F(MassBalance, ZeroTotalsAreRefusedBeforeTheReportFile) {
    for (int which = 0; which < 3; ++which) {
        // Refilled in each round, otherwise the total zeroed in the round before would still cause
        // the refusal.
        FillFractionation(nm, 3);
        if (which == 0) nm.MassBalanceInitialTotal = 0;
        if (which == 1) nm.MassBalanceFinalTotal = 0;
        if (which == 2) nm.MassBalancePhaseTotal[2] = 0;
        const MassBalanceReport r = CalculateMassBalance(nm, Labels(3), res());
        EXPECT_TRUE(r.message.startsWith(kMassBalanceError + QStringLiteral(": "))) << which;
        EXPECT_FALSE(r.reportFileWritten);
        EXPECT_FALSE(std::filesystem::exists(res()));
    }
}

TEST_F(MassBalance, MorePhasesThanOxidesGivesNoAmounts) {
    FillFractionation(nm, 3);
    // Lowered after filling, so the totals stay nonzero and the zero-total refusal does not come
    // first. Three unknowns then face two equations, and this refusal comes after the report file
    // is written.
    nm.MassBalanceOxideCount = 2;
    const MassBalanceReport r = CalculateMassBalance(nm, Labels(3), res());
    EXPECT_TRUE(r.message.contains(QStringLiteral("3 phases and only 2 oxides")));
    EXPECT_TRUE(r.reportFileWritten);
    EXPECT_FALSE(r.gridBuilt);
}

// A phase equal to the final magma makes a zero column of the design matrix.
TEST_F(MassBalance, PhaseEqualToFinalMagmaStopsTheSolver) {
    FillFractionation(nm, 2);
    for (int i = 1; i <= kOxides; ++i) nm.MassBalancePhaseComposition[i][2] = nm.MassBalanceFinalMagma[i];
    // The total is copied along with the values so that both recalculate to identical numbers and
    // their differences are exactly 0.
    nm.MassBalancePhaseTotal[2] = nm.MassBalanceFinalTotal;
    const MassBalanceReport r = CalculateMassBalance(nm, Labels(2), res());
    EXPECT_FALSE(r.solve.ok());
    EXPECT_TRUE(r.message.startsWith(kMassBalanceError));
    EXPECT_FALSE(r.gridBuilt);
}

TEST_F(MassBalance, NoPhaseOrNothingChosen) {
    FillFractionation(nm, 0);
    MassBalanceReport r = CalculateMassBalance(nm, Labels(0), res());
    EXPECT_TRUE(r.message.contains(QStringLiteral("sums to 0")));
    EXPECT_TRUE(r.reportFileWritten);
    // This file stays on disk for the second call below, which must leave it untouched.
    EXPECT_EQ(test::ReadFileBytes(res()).substr(0, 3), "50,");

    // With no oxide chosen there is nothing to balance: refused with the
    // reason, the last report file kept, no grid.
    NormsState none;
    // Uses the same path as the first call, so an overwritten or removed file would show in the
    // last check.
    r = CalculateMassBalance(none, Labels(0), res());
    EXPECT_EQ(r.message, QStringLiteral("An Error Occurred: no oxide is chosen: choose the oxides (Select Oxides), "
                                        "then the magmas and the phases"));
    EXPECT_FALSE(r.gridBuilt);
    EXPECT_FALSE(r.reportFileWritten);
    EXPECT_EQ(test::ReadFileBytes(res()).substr(0, 3), "50,");
}

}  // namespace
}  // namespace kalvora
