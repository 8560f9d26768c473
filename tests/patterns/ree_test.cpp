// The REE class: column search, tables, normalisation with gap filling, the
// Eu anomaly, the ratio columns and the model pattern.

#include "patterns/ree.h"
#include "patterns/patterns_test_util.h"
#include "state/log10.h"

#include <cmath>
#include <functional>
#include <map>

namespace kalvora::test {
namespace {

// Exercises the REE calculations on a state built in memory. A test sets the reference values,
// directly or from a table file, appends samples with raw values, runs a calculation, and reads
// the outcome from the shared pattern state or from a newly appended column. The pattern arrays
// describe the sample computed last, so they are checked before the next calculation overwrites
// them. REE are addressed by position from 1 (La) to 15 (Lu), with Pm at 5 and index 0 unused.
// Samples and columns accumulate within a test, so their numbers follow from the order of the
// calls.
class ReeTest : public PatternsDataTest {
protected:
    // Bound while the fixture is constructed, when the inherited state exists but SetUp has not
    // yet filled in the program folder and the REE names.
    REE& ree = ReeObj(state);
    // A read-only view of the state the calculations write to; a test that changes a reference
    // value has to go through state.patterns.
    const PatternsState& p = state.patterns;
};

constexpr double kRel = 1e-12;
// Zero-based, unlike the pattern arrays: the name of position k is kRee[k - 1].
const char* const kRee[] = {"La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};

// The tolerance scales with the expected value, so an expected 0 would demand an exact match.
void ExpectNear(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * kRel) << what;
}

TEST_F(ReeTest, WorkedGapFillingExample) {
    // Only Pr 100, Nd 80, Sm 40 and Lu 10 (normalised; reference 1 x 2 and
    // raw values twice as large keep the table off its "no value" mark).
    SetReference(2);
    // These are raw values; dividing by the reference 2 gives the normalised 100, 80, 40 and 10
    // from which all other positions are derived.
    Sample("A", {{"Pr", 200}, {"Nd", 160}, {"Sm", 80}, {"Lu", 20}});
    ree.DeterminaValoriREE(1);
    // La one step below Pr on the Pr-Nd line: 100 * 100 / 80; Ce halfway
    // between the filled La and Pr; Pm the geometric mean of Nd and Sm;
    // Eu..Yb on the line from Sm (position 6) to Lu (15), ratio 0.25^(1/9).
    const double q = std::pow(0.25, 1.0 / 9);
    // The value column repeats the interpolation formula, while threeDigits is a written-out
    // number that would expose a mistake in the formula itself. Its 0.5 % margin covers the
    // rounding: Ce is 111.80 against 112, with 0.56 allowed.
    const struct {
        int k;
        double value;
        double threeDigits;
    } rows[] = {
        {1, 125.0, 125},
        {2, std::sqrt(125.0 * 100), 112},
        {3, 100, 100},
        {4, 80, 80},
        {5, std::sqrt(80.0 * 40), 56.6},
        {6, 40, 40},
        {7, 40 * q, 34.3},
        {8, 40 * q * q, 29.4},
        {9, 40 * std::pow(q, 3), 25.2},
        {10, 40 * std::pow(q, 4), 21.6},
        {11, 40 * std::pow(q, 5), 18.5},
        {12, 40 * std::pow(q, 6), 15.9},
        {13, 40 * std::pow(q, 7), 13.6},
        {14, 40 * std::pow(q, 8), 11.7},
        {15, 10, 10},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.k);
        ExpectNear(p.ReeNormalized[r.k], r.value, "value");
        EXPECT_NEAR(p.ReeNormalized[r.k], r.threeDigits, r.threeDigits * 0.005);
        // Filling clears ReeNeedsFill but leaves ReeMissing at -1, so a filled position can still
        // be told from a measured one. The raw value of a filled position stays 0.
        EXPECT_EQ(p.ReeNeedsFill[r.k], 0);
        const bool own = r.k == 3 || r.k == 4 || r.k == 6 || r.k == 15;
        EXPECT_EQ(p.ReeMissing[r.k], own ? 0 : -1);
        EXPECT_EQ(p.ReeRaw[r.k], own ? 2 * r.value : 0.0);
    }
    EXPECT_NEAR(p.ReeNormalized[1], 125.00, 0.005);
    EXPECT_NEAR(p.ReeNormalized[2], 111.80, 0.005);
    EXPECT_NEAR(p.ReeNormalized[5], 56.569, 0.0005);
}

TEST_F(ReeTest, GapFillingEdgeCases) {
    SetReference(1.5);
    struct Case {
        const char* name;
        std::map<QString, double> values;
        std::array<double, 16> expected;  // 0 = no value
    };
    // Builds an expected pattern with the same value at positions 1 to 15; all(0) therefore means
    // that no position gets a value.
    auto all = [](double v) {
        std::array<double, 16> a{};
        for (int k = 1; k <= 15; ++k) a[k] = v;
        return a;
    };
    // Only one REE and it is not La: the La end finds no second REE and ends.
    std::array<double, 16> onlyNd{};
    onlyNd[4] = 10;
    // Only La: the Lu end finds no second one.
    std::array<double, 16> onlyLa{};
    onlyLa[1] = 10;
    // Lu missing after Tm 20 and Yb 10: Lu continues the trend, 5.
    std::array<double, 16> lu = all(0);
    std::map<QString, double> tmYb;
    for (int k = 1; k <= 14; ++k) {
        // Every REE from La to Tm is 20 and Yb is 10 after normalising. One more step at the same
        // ratio gives Lu = 10 * 10 / 20 = 5.
        const double v = k == 13 ? 20 : (k == 14 ? 10 : 20);
        tmYb[kRee[k - 1]] = v * 1.5;
        lu[k] = v;
    }
    lu[15] = 5;
    const Case cases[] = {
        {"none", {}, all(0)},
        {"only Nd", {{"Nd", 15}}, onlyNd},
        {"only La", {{"La", 15}}, onlyLa},
        {"Tm Yb trend", tmYb, lu},
    };
    // The order matters: "none" runs before any column exists, and "only La" follows "only Nd", so
    // an Nd value left over from the previous sample would fail the check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int s = Sample(c.name, c.values);
        ree.DeterminaValoriREE(s);
        for (int k = 1; k <= 15; ++k) EXPECT_NEAR(p.ReeNormalized[k], c.expected[k], 1e-9) << k;
    }
}

TEST_F(ReeTest, MissingValuesAndReferenceGaps) {
    SetReference(2);
    state.patterns.ReeReference[5] = 0;  // the table has no Pm
    std::map<QString, double> v;
    // With the reference 2, position k normalises to 10 * k, so Nd is 40 and Dy is 100. The next
    // three lines cover the ways a value can be unusable: the missing mark, zero and a negative
    // number.
    for (int k = 1; k <= 15; ++k) v[kRee[k - 1]] = 20.0 * k;
    v["Eu"] = kMissingValue;
    v["Gd"] = 0;
    v["Tb"] = -3;
    Sample("S", v);
    // A second "Sm" column: the later one is used.
    const int sm2 = Column("Sm");
    // Replaces the 120 of the first Sm column, so the normalised Sm is 25 rather than 60.
    state.SampleValues(1, sm2) = 50;
    ree.DeterminaValoriREE(1);
    EXPECT_EQ(p.ReeRaw[6], 50);
    // Pm is filled from Nd and Sm even though the data set has it.
    EXPECT_EQ(p.ReeMissing[5], -1);
    ExpectNear(p.ReeNormalized[5], std::sqrt(40.0 * 25), "Pm");
    // Eu, Gd and Tb on the line from Sm to Dy.
    for (int k : {7, 8, 9}) {
        EXPECT_EQ(p.ReeMissing[k], -1);
        // The line is straight in log10 over the position. Sm at 6 and Dy at 10 are four steps
        // apart, so Gd at 8 lies halfway: the square root of 25 * 100, which is 50.
        const double l = std::log10(25.0) + (k - 6) * (std::log10(100.0) - std::log10(25.0)) / 4;
        ExpectNear(p.ReeNormalized[k], std::pow(10, l), "Eu..Tb");
    }
}

TEST_F(ReeTest, ColumnSearchIsExact) {
    Column("la");
    Column("Ce");
    const int ce2 = Column("Ce");
    Column("Eu ");
    // Neither the lower-case "la" nor "Eu " with its trailing blank counts as a match. Present is
    // stored as -1, and of two equal names the later column wins.
    ree.DeterminaREEPresenti();
    EXPECT_EQ(p.ReePresent[1], 0);
    EXPECT_EQ(p.ReePresent[2], -1);
    EXPECT_EQ(ree.Column(2), ce2);
    EXPECT_EQ(p.ReePresent[7], 0);
}

TEST_F(ReeTest, TablesLoadOneFieldAtATimeAndMarkOneAsNoValue) {
    // Both files hold the same fifteen numbers, one split by line ends and the other by commas, so
    // the two loads must give equal references.
    const auto lines =
        TableFile("lines.txt", "0.3\n0.8\n0.1\n0.6\n1\n0.2\n0.07\n0.25\n1\n0.3\n0.07\n0.2\n0.03\n0.2\n0.03\n");
    const auto oneLine = TableFile("one.txt", "0.3,0.8,0.1,0.6,1,0.2,0.07,0.25,1,0.3,0.07,0.2,0.03,0.2,0.03\n");
    ASSERT_TRUE(ree.CaricaNormalizzazione(lines, prompter));
    const auto first = p.ReeReference;
    ASSERT_TRUE(ree.CaricaNormalizzazione(oneLine, prompter));
    EXPECT_EQ(first, p.ReeReference);
    // The no-value mark 1 is no reference value (Pm, Tb).
    EXPECT_EQ(p.ReeReference[5], 0);
    EXPECT_EQ(p.ReeReference[9], 0);
    // Gd, just before the marked Tb, keeps its number: a mark blanks its own position without
    // shifting the others.
    EXPECT_EQ(p.ReeReference[8], 0.25);
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(ReeTest, ShortOrMissingTableKeepsTheOldValuesAndSaysSo) {
    SetReference(7);
    // La is 1.5 because a plain 1 would be read as no value, and Eu is 7.5 because 7 could not be
    // told from the old reference.
    const auto ten = TableFile("ten.txt", "1.5,2,3,4,5,6,7.5,8,9,10\n");
    EXPECT_FALSE(ree.CaricaNormalizzazione(ten, prompter));
    // Fields are stored as they are read, so a table that ends early has already replaced
    // positions 1 to 10 when the load reports failure; only 11 to 15 keep the old 7.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(p.ReeReference[k], k == 1 ? 1.5 : (k == 7 ? 7.5 : k)) << k;
    for (int k = 11; k <= 15; ++k) EXPECT_EQ(p.ReeReference[k], 7) << k;
    EXPECT_FALSE(ree.CaricaNormalizzazione(folder.data() / "none.txt", prompter));
    ASSERT_EQ(prompter.records.size(), 2u);
    for (const auto& r : prompter.records) {
        EXPECT_TRUE(r.text.startsWith("An Error Occurred: REE-spider failed")) << r.text.toStdString();
        EXPECT_EQ(r.title, "Attenzione");
    }
}

TEST_F(ReeTest, ShippedTablesLoadAndHaveTheirTexts) {
    for (const ReeTableEntry& t : ReeTables()) {
        SCOPED_TRACE(t.file);
        // The dialog text and the file name must map to each other in both directions, for each
        // table in the list.
        const QString rel = ReeTableFileOfDialogText(QLatin1String(t.dialogText));
        EXPECT_EQ(rel, QStringLiteral("\\data\\") + QLatin1String(t.file));
        EXPECT_EQ(ReeDialogTextOfFile(rel), QLatin1String(t.dialogText));
        EXPECT_TRUE(ree.LoadTable(ProgramRelativePath(state, rel), nullptr));
        int positive = 0;
        for (int k = 1; k <= 15; ++k) positive += p.ReeReference[k] > 0;
        // A table may leave some REE without a reference, so only ten positive values are
        // required.
        EXPECT_GE(positive, 10);
    }
    // The text has to match exactly; one trailing blank is enough to find no table.
    EXPECT_TRUE(ReeTableFileOfDialogText("COND-Haskin et al.(1968) ").isEmpty());
    EXPECT_TRUE(ReeTablePathOfOperationText(state, "Haskin et al.(1968)").has_value());
    EXPECT_FALSE(ReeTablePathOfOperationText(state, "COND-Masuda et al.(1973)").has_value());
}

TEST_F(ReeTest, SampleChoiceOfTheReeDialog) {
    Sample("ok", {{"La", 10}, {"Ce", 20}, {"Sm", 3}, {"Eu", 1}, {"Tb", 0.5}, {"Yb", 2}});
    Sample("zero Eu", {{"Eu", 0}});
    Sample("no Eu", {});
    Sample("negative Eu", {{"Eu", -1}});
    Sample("ok2", {{"Eu", 0.9}});
    // Only samples with an Eu above zero are offered; a zero, missing or negative Eu drops the
    // sample.
    EXPECT_EQ(IndividuaREEgiusti(state), (QStringList{"ok", "ok2"}));
    // A Yb appended after the load is not searched.
    state.ElementNames[6] = "Yx";
    Column("Yb");
    // Has to follow Column, which raises this count to 7. Set back to 6, it hides the new Yb from
    // the dialog's choice, which then offers nothing, while DeterminaREEPresenti still finds the
    // column.
    state.ElementCountLoaded2 = 6;
    EXPECT_TRUE(IndividuaREEgiusti(state).isEmpty());
    ree.DeterminaREEPresenti();
    EXPECT_EQ(p.ReePresent[14], -1);
}

TEST_F(ReeTest, MaxMinOfTheLastSample) {
    SetReference(1.5);
    std::map<QString, double> v;
    for (int k = 1; k <= 15; ++k) v[kRee[k - 1]] = 1.5 * (k == 1 ? 90 : (k == 15 ? 2 : 10));
    Sample("a", v);
    ree.DeterminaValoriREE(1);
    // Takes no sample number: it works on the pattern left by the preceding DeterminaValoriREE, so
    // the two calls belong together.
    MaxMinREE(state);
    EXPECT_NEAR(p.ReeNormalizedMax, 90, 1e-12);
    EXPECT_NEAR(p.ReeNormalizedMin, 2, 1e-12);
    Sample("none", {});
    ree.DeterminaValoriREE(2);
    MaxMinREE(state);
    // A sample without values resets both limits to 0 instead of keeping the 90 and 2 of the
    // sample before.
    EXPECT_EQ(p.ReeNormalizedMax, 0);
    EXPECT_EQ(p.ReeNormalizedMin, 0);
}

// ---- Eu anomaly ----

TEST_F(ReeTest, EuAnomalyByBothMethods) {
    SetReference(2);
    // Normalised to Sm 20, Eu 10 and Gd 16: the algebraic method gives 10 / 18 and the geometric
    // one 10 / sqrt(320).
    Sample("a", {{"Sm", 40}, {"Eu", 20}, {"Gd", 32}});
    // Gd missing, Tb 8 and Yb 4 normalised: Gd = 8 * 2^(1/5).
    Sample("b", {{"Sm", 40}, {"Eu", 20}, {"Tb", 16}, {"Yb", 8}});
    // Without Gd and Tb there is nothing to extrapolate Gd from, although Yb is there; the sample
    // gets the missing mark. Sample d gets it for want of Eu.
    Sample("c", {{"Sm", 40}, {"Eu", 20}, {"Yb", 8}});
    Sample("d", {{"Sm", 40}, {"Eu", kMissingValue}, {"Gd", 32}});
    ASSERT_TRUE(AppendEuAnomalyColumn(state, "algebric", prompter));
    const int c1 = state.ElementCount;
    ASSERT_TRUE(AppendEuAnomalyColumn(state, "geometric", prompter));
    const int c2 = state.ElementCount;
    EXPECT_EQ(state.ElementNames[c1], "Eu/Eu*");
    EXPECT_EQ(state.ElementNames[c2], "Eu/Eu*");
    EXPECT_NEAR(state.SampleValues(1, c1), 0.5555555556, 1e-10);
    EXPECT_EQ(state.SampleValues(1, c1), 10.0 / 18.0);
    EXPECT_NEAR(state.SampleValues(1, c2), 0.5590169944, 1e-10);
    // Tb (9) and Yb (14) are five steps apart and fall from 8 to 4, so one step back from Tb
    // multiplies by 2^(1/5). General gap filling would instead place Gd between Eu and Tb, at
    // sqrt(10 * 8), about 8.94.
    const double gd = 8 * std::pow(2.0, 0.2);
    EXPECT_NEAR(gd, 9.19, 0.005);
    EXPECT_NEAR(state.SampleValues(2, c1), 10 / ((20 + gd) / 2), 1e-12);
    EXPECT_NEAR(state.SampleValues(2, c2), 10 / std::sqrt(20 * gd), 1e-12);
    for (int c : {c1, c2}) {
        EXPECT_EQ(state.SampleValues(3, c), kMissingValue);
        EXPECT_EQ(state.SampleValues(4, c), kMissingValue);
    }
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(ReeTest, EuAnomalyRefusesAnEditedMethodAndAFullDataSet) {
    SetReference(2);
    Sample("a", {{"Sm", 40}, {"Eu", 20}, {"Gd", 32}});
    const int before = state.ElementCount;
    EXPECT_FALSE(AppendEuAnomalyColumn(state, "algebrico", prompter));
    EXPECT_EQ(state.ElementCount, before);
    while (state.ElementCount < 100) Column("x");
    // The method is valid this time, so the refusal comes from the 100 columns already in use.
    EXPECT_FALSE(AppendEuAnomalyColumn(state, "algebric", prompter));
    EXPECT_EQ(state.ElementCount, 100);
    ASSERT_EQ(prompter.records.size(), 2u);
    for (const auto& r : prompter.records) {
        EXPECT_TRUE(r.text.startsWith("An Error Occurred")) << r.text.toStdString();
        EXPECT_EQ(r.title, "Error");
    }
}

// ---- ratio columns ----

TEST_F(ReeTest, RatioColumnsNamesAndRounding) {
    SetReference(2);
    // La 3 and Sm 9 normalised give 1/3; Yb is missing and filled from Tm and Lu.
    Sample("a", {{"La", 6}, {"Sm", 18}, {"Tb", 4}, {"Tm", 8}, {"Lu", 2}});
    const struct {
        const char* key;
        const char* name;
        double value;
    } rows[] = {
        {"LaSm", "(La/Sm)N", 0.33333333333},
        {"LaYb", "(La/Yb)N", 3.0 / std::sqrt(4.0 * 1)},
        {"TbYb", "(Tb/Yb)N", 2.0 / std::sqrt(4.0 * 1)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        ASSERT_TRUE(ree.RapportiREE(r.key, prompter));
        EXPECT_EQ(state.ElementNames[state.ElementCount], r.name);
        // The stored ratio is rounded to 11 decimals, hence the exact comparison with a number
        // sent through the same text form. The Eu/Eu* column, by contrast, holds the unrounded
        // quotient.
        EXPECT_EQ(state.SampleValues(1, state.ElementCount), QString::number(r.value, 'f', 11).toDouble());
    }
    EXPECT_EQ(QString::number(state.SampleValues(1, state.ElementCount - 2), 'f', 11), "0.33333333333");
    const int before = state.ElementCount;
    // An unknown ratio key is refused without a column, even though La and Tb both have values.
    EXPECT_FALSE(ree.RapportiREE("LaTb", prompter));
    EXPECT_EQ(state.ElementCount, before);
}

// Ratio and anomaly columns whose values are not finite (a reference of
// 1e-320 makes La infinite, a sample value near the largest double its Eu)
// are refused with the derived columns' message; nothing is appended.
TEST_F(ReeTest, RatioAndAnomalyColumnsThatAreNotFiniteAreRefused) {
    // In the second row both normalised values are finite, 5e307 and 5e-309, and only their
    // quotient overflows. The third row does the same with Eu over the mean of Sm and Gd.
    const struct {
        const char* what;
        double laReference;
        std::map<QString, double> values;
        std::function<bool(AppState&, REE&, Prompter&)> run;
        const char* name;
    } rows[] = {
        {"(La/Yb)N over a La reference of 1e-320",
         1e-320,
         {{"La", 10}, {"Yb", 2}},
         [](AppState&, REE& r, Prompter& p) { return r.RapportiREE("LaYb", p); },
         "(La/Yb)N"},
        {"(La/Sm)N of a La past the double range",
         2,
         {{"La", 1e308}, {"Sm", 1e-308}},
         [](AppState&, REE& r, Prompter& p) { return r.RapportiREE("LaSm", p); },
         "(La/Sm)N"},
        {"Eu/Eu* of an Eu near the largest double",
         2,
         {{"Sm", 1e-300}, {"Eu", 1.7e308}, {"Gd", 1e-300}},
         [](AppState& s, REE&, Prompter& p) { return AppendEuAnomalyColumn(s, "algebric", p); },
         "Eu/Eu*"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Makes the next Sample reuse row 1, so no earlier extreme sample can cause the refusal.
        // Values in columns the new row does not name remain, so each row must list what its
        // calculation reads.
        state.SampleCount = 0;
        SetReference(2);
        // Must come after SetReference, which writes the La position too.
        state.patterns.ReeReference[1] = r.laReference;
        Sample("a", r.values);
        prompter.ClearRecords();
        const int before = state.ElementCount;
        EXPECT_FALSE(r.run(state, ree, prompter));
        EXPECT_EQ(state.ElementCount, before);
        ASSERT_EQ(prompter.records.size(), 1u);
        EXPECT_EQ(prompter.records[0].text,
                  QStringLiteral("An Error Occurred During Data Elaboration: a value of %1 is not a finite number")
                      .arg(QString::fromLatin1(r.name)));
        EXPECT_EQ(prompter.records[0].title, "Error");
    }
}

TEST_F(ReeTest, RatioWithATableThatFailsAppendsNothing) {
    SetReference(2);
    Sample("a", {{"La", 6}, {"Sm", 18}});
    // Deletes the copy in the temporary program folder. The sample has both La and Sm, so the
    // table is the only thing that can fail.
    std::filesystem::remove(folder.data() / "normREE-IDMS-Boynton1984.txt");
    const int before = state.ElementCount;
    const auto path = [&](const char* f) { return QString::fromStdString((folder.data() / f).string()); };
    EXPECT_FALSE(AppendReeRatioColumn(state, path("normREE-IDMS-Boynton1984.txt"), "LaSm", prompter));
    EXPECT_FALSE(AppendReeRatioColumn(state, QString(), "LaSm", prompter));
    EXPECT_EQ(state.ElementCount, before);
    EXPECT_EQ(state.patterns.ReeReference[1], 2);  // not half-replaced
    ASSERT_EQ(prompter.records.size(), 2u);
    EXPECT_TRUE(prompter.records[0].text.startsWith("An Error Occurred: REE-spider failed"));
    EXPECT_TRUE(prompter.records[0].text.contains("no column was added"));
    // With the table present the column comes.
    EXPECT_TRUE(AppendReeRatioColumn(state, path("normREE-NAA-Haskin1968.txt"), "LaSm", prompter));
    EXPECT_EQ(state.ElementCount, before + 1);
}

// ---- spider model pattern ----

TEST_F(ReeTest, ModelPatternFromTheModelFile) {
    SetReference(2);
    for (const char* el : {"La", "Ce", "Pr", "Nd", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"})
        Column(el);  // no Pm column
    // The arguments 3 and 2 of the call below select this file by name. The element records are
    // out of order, repeat La, give Lu an empty field and include the unknown "Xx"; none of this
    // makes the load fail.
    TableFile("SpiMod_3_2.txt",
              "3,\"BAS-01\",0.5,2,255,6,4,65280,2\n\"La\",20\n\"Ce\",40\n\"Nd\",16\n\"Pm\",30\n\"Eu\",0\n\"Sm\",16\n"
              "\"Gd\",16\n\"Tb\",2\n\"Dy\",2\n\"Ho\",2\n\"Er\",2\n\"Tm\",12\n\"La\",24\n\"Yb\",8\n\"Lu\",\n\"Xx\",5\n");
    ASSERT_TRUE(ree.DeterminaValoriREEmod(3, 2, prompter));
    EXPECT_EQ(p.ModelLineSp, 2);
    EXPECT_EQ(p.CurrentSymbolCode, 6);
    EXPECT_EQ(p.ModelSymbSp, 4);
    EXPECT_EQ(p.ModelSymbWid, 2);
    EXPECT_EQ(p.ReeRaw[1], 24);      // the later La
    // The file does have a Pm record of 30, but without a column in the data set it is ignored and
    // Pm is filled from its neighbours.
    EXPECT_EQ(p.ReeMissing[5], -1);  // no Pm column
    EXPECT_EQ(p.ReeMissing[7], -1);  // Eu 0
    ExpectNear(p.ReeNormalized[7], 8, "Eu between Sm 8 and Gd 8");
    EXPECT_EQ(p.ReeMissing[15], -1);  // empty field
    ExpectNear(p.ReeNormalized[15], 4.0 * 4 / 6, "Lu beyond Tm 6 and Yb 4");
    ExpectNear(p.ReeNormalized[5], 8, "Pm between Nd 8 and Sm 8");
    // An REE with a column but no record gets 0 with its flags at 0.
    EXPECT_EQ(p.ReeMissing[3], 0);
    // Pr is not filled, although Ce 20 and Nd 8 lie on either side: a position takes part in
    // filling only when it is flagged as missing.
    EXPECT_EQ(p.ReeNormalized[3], 0);
    EXPECT_FALSE(ree.DeterminaValoriREEmod(3, 9, prompter));
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_TRUE(prompter.records[0].text.startsWith("An Error Occurred:dello REE-spider failed"));
}

}  // namespace
}  // namespace kalvora::test
