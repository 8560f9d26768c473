/*
 * Runs the operations that append a derived column and checks its name, its values, the messages
 * and the return value. The plain results are table driven: a ColumnCase holds a data set, one
 * call and the expected column, and a single parameterized test runs the three tables. The
 * remaining tests cover what a table row cannot express, such as signals, record files, refusals,
 * the column limit and the grid text. Load comes first in each fixture test, because the
 * operations read the shared state and append to it. A refused operation must leave ElementCount
 * as it was and report through the prompter it was given.
 */
#include "operations/elab_dati.h"

#include "operations_fixture.h"
#include "state/text_record_file.h"

#include <cmath>
#include <functional>

namespace kalvora::test {
namespace {

// Short name that keeps the tables readable. The tests compare it with EXPECT_EQ, so the missing
// value has to be a number that equals itself, which a NaN would not be.
constexpr double M = kMissingValue;

// One derived column: the data set, the operation, the name and values of
// the column it must append (exact doubles: every value is the rounded one).
struct ColumnCase {
    // Printed with each failure. The test name itself carries only the position in the table, so
    // the label is what identifies a case.
    const char* label;
    std::vector<const char*> names;
    // One inner vector per sample, its values in the order of names.
    std::vector<std::vector<double>> rows;
    // Returns what the operation returns: true when the column was appended.
    std::function<bool(ElabDati&, Prompter&)> run;
    const char* name;
    // One value per sample. Samples count from 1, so sample s is compared with expected[s - 1]; a
    // shorter vector than rows would be read past its end.
    std::vector<double> expected;
};

class DerivedColumn : public OperationsFixture, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(DerivedColumn, AppendsOneNamedColumnWithTheRoundedValues) {
    const ColumnCase& c = GetParam();
    Load(c.names, c.rows);
    // Taken after Load, which sets the count for the new data set.
    const int16_t before = state.ElementCount;
    const bool appended = c.run(ops(), prompter);
    // Stops here if no column came, since LastName and Last would otherwise read a loaded column
    // and report misleading differences.
    ASSERT_EQ(state.ElementCount, before + 1) << c.label;
    EXPECT_TRUE(appended) << c.label;
    EXPECT_EQ(LastName(), QString::fromUtf8(c.name)) << c.label;
    for (int s = 1; s <= state.SampleCount; ++s) EXPECT_EQ(Last(s), c.expected[s - 1]) << c.label << " sample " << s;
    EXPECT_TRUE(prompter.records.empty()) << c.label;
}

// In these operations an operand that is 0, negative or missing makes the result missing, even
// where the arithmetic would work: 0 + 4 gives M, not 4. The rule is about operands only, so 1 - 3
// = -2 is kept. It also explains the division by constant 0 here: no sample has a positive A,
// nothing is divided, and the column is appended with missing values throughout.
const ColumnCase kArithmetic[] = {
    {"sum",
     {"Na2O", "K2O"},
     {{3.5, 4}, {0, 4}, {M, 4}},
     [](ElabDati& o, Prompter& p) { return o.Addizione(p, "Na2O", "K2O"); },
     "(Na2O+K2O)",
     {7.5, M, M}},
    {"difference keeps negatives",
     {"A", "B"},
     {{1, 3}, {0, 3}},
     [](ElabDati& o, Prompter& p) { return o.Sottrazione(p, "A", "B"); },
     "(A-B)",
     {-2, M}},
    {"product",
     {"A", "B"},
     {{1.5, 3}, {2, -1}},
     [](ElabDati& o, Prompter& p) { return o.prodotto(p, "A", "B"); },
     "(A*B)",
     {4.5, M}},
    {"quotient of a column by itself",
     {"x"},
     {{3}, {0}, {M}},
     [](ElabDati& o, Prompter& p) { return o.Divisione(p, "x", "x"); },
     "(x/x)",
     {1, M, M}},
    {"quotient rounded to 11 decimals",
     {"A", "B"},
     {{1, 3}},
     [](ElabDati& o, Prompter& p) { return o.Divisione(p, "A", "B"); },
     "(A/B)",
     {0.33333333333}},
    {"constant product",
     {"SiO2"},
     {{50}, {0}},
     [](ElabDati& o, Prompter& p) { return o.AxConst(p, "SiO2", 2.5f); },
     "(2.5*SiO2)",
     {125, M}},
    {"constant below 1 has no leading zero",
     {"SiO2"},
     {{50}},
     [](ElabDati& o, Prompter& p) { return o.AxConst(p, "SiO2", 0.5f); },
     "(.5*SiO2)",
     {25}},
    // 0.1 in single precision is 0.100000001490116...; times 50, 10 decimals.
    {"constant at single precision",
     {"SiO2"},
     {{50}},
     [](ElabDati& o, Prompter& p) { return o.AxConst(p, "SiO2", 0.1f); },
     "(.1*SiO2)",
     {5.0000000745}},
    {"constant quotient",
     {"Ti"},
     {{5000}, {-1}},
     [](ElabDati& o, Prompter& p) { return o.AsuConst(p, "Ti", 100.0f); },
     "(Ti/100)",
     {50, M}},
    {"constant 0 with no positive A",
     {"Ti"},
     {{0}, {M}},
     [](ElabDati& o, Prompter& p) { return o.AsuConst(p, "Ti", 0.0f); },
     "(Ti/0)",
     {M, M}},
    {"reciprocal", {"x"}, {{4}, {0}}, [](ElabDati& o, Prompter& p) { return o.UnoSuA(p, "x"); }, "(1/x)", {0.25, M}},
    {"square", {"x"}, {{1.5}, {0}}, [](ElabDati& o, Prompter& p) { return o.AxA(p, "x"); }, "(x^2)", {2.25, M}},
    {"square root of 0 is missing",
     {"x"},
     {{2}, {0}, {9}},
     [](ElabDati& o, Prompter& p) { return o.SqrA(p, "x"); },
     "(SQR(x))",
     {1.41421356237, M, 3}},
};
// GoogleTest numbers the cases by their position in the table, so a row inserted in the middle
// renames the tests after it. Appending at the end keeps a test filter valid.
INSTANTIATE_TEST_SUITE_P(Arithmetic, DerivedColumn, ::testing::ValuesIn(kArithmetic));

// Missing input is treated differently from the plain arithmetic, and differently by each index.
// FeOtot is FeO + 0.9 Fe2O3 with a missing oxide counted as 0, so 8 and 2 give 9.8, a missing FeO
// leaves 1.8, and two zeros give 0 rather than M. ASI without Al2O3 is 0, and so is FeOtot/MgO
// without FeOtot, while MgO of 0 makes that ratio missing. The solidification index is 100 * 10 /
// (10 + 3 + 2 + 5) = 50, and a missing MgO makes it missing.
const ColumnCase kGeochemical[] = {
    {"FeOtot of both oxides",
     {"FeO", "Fe2O3"},
     {{8, 2}, {M, 2}, {0, 0}},
     [](ElabDati& o, Prompter& p) { return o.Feototale(p); },
     "FeOtot",
     {9.8, 1.8, 0}},
    {"FeOtot of FeO alone", {"FeO"}, {{8}}, [](ElabDati& o, Prompter& p) { return o.Feototale(p); }, "FeOtot", {8}},
    {"FeOtot of Fe2O3 alone",
     {"Fe2O3"},
     {{2}},
     [](ElabDati& o, Prompter& p) { return o.Feototale(p); },
     "FeOtot",
     {1.8}},
    // Al 15/101.9612 over K 4/94.2034 + Na 3.5/61.979 + Ca 1.5/56.0794.
    {"ASI",
     {"Al2O3", "K2O", "Na2O", "CaO"},
     {{15, 4, 3.5, 1.5}, {M, 4, 3.5, 1.5}},
     [](ElabDati& o, Prompter& p) { return o.ASI(p); },
     "ASI",
     {1.170551953, 0}},
    // 50/3 + 1 - 8 - 10 - 9, 9 decimals; inputs of 0 or below count as 0.
    {"Larsen index",
     {"SiO2", "K2O", "MgO", "CaO", "FeOtot"},
     {{50, 1, 8, 10, 9}, {60, M, 0, 5, 3}},
     [](ElabDati& o, Prompter& p) { return o.LarsenIndex(p); },
     "LarsenIndex",
     {-9.333333333, 12}},
    {"solidification index",
     {"MgO", "Na2O", "K2O", "FeOtot"},
     {{10, 3, 2, 5}, {0, 0, 0, 0}, {M, 3, 2, 5}},
     [](ElabDati& o, Prompter& p) { return o.SolIndex(p); },
     "SolIndex",
     {50, M, M}},
    {"FeOtot/MgO",
     {"MgO", "FeOtot"},
     {{4.5, 9}, {0, 9}, {5, M}},
     [](ElabDati& o, Prompter& p) { return o.FeMgRatio(p); },
     "FeO-MgORatio",
     {2, M, 0}},
    // 100 (8/40.3114) / (8/40.3114 + 7/71.8464) = 67.0716..., 3 decimals.
    {"Mg-Number",
     {"MgO", "FeO"},
     {{8, 7}, {0, 7}},
     [](ElabDati& o, Prompter& p) { return o.MgNumber(p); },
     "Mg-Number",
     {67.072, M}},
};
INSTANTIATE_TEST_SUITE_P(Geochemical, DerivedColumn, ::testing::ValuesIn(kGeochemical));

// The conversions between oxide wt% and element ppm.
const ColumnCase kConversions[] = {
    {"TiO2 to Ti",
     {"TiO2"},
     {{1.5}, {0}, {M}},
     [](ElabDati& o, Prompter& p) {
         // ConvertiPPM writes to both strings: a receives the element name and c is replaced by
         // the column number. They therefore have to be variables, made anew for each call. The
         // result is wt% times 10000 times the element's fraction of the oxide: 1.5 * 10000 *
         // 0.5995 = 8992.5.
         QString a, c = "TiO2";
         return o.ConvertiPPM(p, a, c);
     },
     "Ti",
     {8992.5, M, M}},
    {"SiO2 to Si",
     {"SiO2"},
     {{1}},
     [](ElabDati& o, Prompter& p) {
         QString a, c = "SiO2";
         return o.ConvertiPPM(p, a, c);
     },
     "Si",
     {4674}},
    // FeOtot is iron as FeO: FeO's fraction 0.77731.
    {"FeOtot to Fe",
     {"FeOtot"},
     {{1}},
     [](ElabDati& o, Prompter& p) {
         QString a, c = "FeOtot";
         return o.ConvertiPPM(p, a, c);
     },
     "Fe",
     {7773.1}},
    {"by column number",
     {"Zr", "ZrO2"},
     {{5, 1}},
     [](ElabDati& o, Prompter& p) {
         // A number in c selects the column by position, here ZrO2 as column 2. The new column is
         // called Zr although a loaded Zr exists; a duplicate name does not stop the conversion.
         QString a, c = "2";
         return o.ConvertiPPM(p, a, c);
     },
     "Zr",
     {7403}},
    {"Na to Na2O",
     {"Na"},
     {{7419}, {0}},
     [](ElabDati& o, Prompter& p) { return o.ConvertiPerWt(p, "Na"); },
     "Na2O",
     {1, M}},
    {"Fe to FeO with FeO's fraction",
     {"Fe"},
     {{7773.1}},
     [](ElabDati& o, Prompter& p) { return o.ConvertiPerWt(p, "Fe"); },
     "FeO",
     {1}},
    {"V to VO2 with VO2's fraction",
     {"V"},
     {{6142}},
     [](ElabDati& o, Prompter& p) { return o.ConvertiPerWt(p, "V"); },
     "VO2",
     {1}},
};
// The cases that call ConvertiPerWt run the same relation backwards, dividing ppm by 10000 times
// the fraction: 7419 / 7419 gives 1 wt% of Na2O.
INSTANTIATE_TEST_SUITE_P(Conversions, DerivedColumn, ::testing::ValuesIn(kConversions));

using DerivedColumnFrame = OperationsFixture;

TEST_F(DerivedColumnFrame, MgNumberOfTheThreeOxidesIsUnrounded) {
    // The second sample differs only in Fe2O3, which is 0 there. That alone makes its Mg# missing,
    // although MgO and FeO are present.
    Load({"MgO", "FeO", "Fe2O3"}, {{8, 7, 2}, {8, 7, 0}});
    std::vector<QString> listed;
    QObject operationWindow;  // the Operation window's lists
    // Keeps only announcements meant for all the lists; a column announced to fewer lists would
    // not be recorded here.
    QObject::connect(&state.events, &AppEvents::columnAdded, &operationWindow, [&](const QString& n, ColumnLists l) {
        if (l == ColumnLists::All) listed.push_back(n);
    });
    // Unlike the operations in the tables, this one also announces its column and captions the
    // picker itself, which the expectations below pin down.
    ASSERT_TRUE(ops().MgNumber1(prompter));
    ASSERT_EQ(state.ElementCount, 4);
    EXPECT_EQ(LastName(), "Mg#");
    // FeOt 8.8, Fe2 0.85 FeOt; Mg 0.6031 MgO / 24.305; Fe 0.77731 Fe2 / 55.847.
    EXPECT_NEAR(Last(1), 65.59700121637212, 1e-12);
    EXPECT_EQ(Last(2), M);
    EXPECT_EQ(listed, std::vector<QString>{"Mg#"});
    EXPECT_EQ(state.operations.PickerCaption[3], "Mg#");
    EXPECT_EQ(state.DataGrid.Cols(), 7) << "Mg# gets no grid column";
}

TEST_F(DerivedColumnFrame, MolarColumnsOfTheOxidesPresentInOrderWithRecords) {
    // Zr is no oxide and must be passed over, so the two new columns are numbers 4 and 5. The
    // values equal the molar masses used, which makes each quotient exactly 1.
    Load({"SiO2", "Zr", "Al2O3"}, {{60.08, 5, 101.96}, {M, 5, 0}});
    ASSERT_TRUE(ops().molar(prompter));
    ASSERT_EQ(state.ElementCount, 5);
    EXPECT_EQ(state.ElementNames[4], "mSiO2");
    EXPECT_EQ(state.ElementNames[5], "mAl2O3");
    EXPECT_EQ(Value(1, 4), 1);
    EXPECT_EQ(Value(1, 5), 1);
    EXPECT_EQ(Value(2, 4), 0) << "a missing value counts as 0";
    // The record keeps the source column, the divisor and the code m. Replay code depends on this
    // layout, with CRLF after each line and quotes around the code.
    EXPECT_EQ(ReadFileBytes(OperationRecordPath(state, 4)), "1\r\n60.08\r\n\"m\"\r\n");
    // The second run must find the oxides again and not take mSiO2 or mAl2O3 for oxides, or more
    // than two columns would be added.
    ASSERT_TRUE(ops().molar(prompter));
    EXPECT_EQ(state.ElementCount, 7) << "a second run appends a second pair";
}

TEST_F(DerivedColumnFrame, LastOfTwoSameNamedColumnsIsTheOperand) {
    Load({"MgO", "MgO"}, {{1, 2}});
    ASSERT_TRUE(ops().AxA(prompter, "MgO"));
    // The second MgO holds 2, giving 4; the first would have given 1.
    EXPECT_EQ(Last(1), 4);
}

TEST_F(DerivedColumnFrame, MissingColumnAppendsNothing) {
    struct Case {
        const char* label;
        std::function<bool(ElabDati&, Prompter&)> run;
    } cases[] = {
        {"wrong case", [](ElabDati& o, Prompter& p) { return o.AxA(p, "mgo"); }},
        {"B missing", [](ElabDati& o, Prompter& p) { return o.Addizione(p, "MgO", "K2O"); }},
        {"ASI without CaO", [](ElabDati& o, Prompter& p) { return o.ASI(p); }},
        {"FeOtot without iron", [](ElabDati& o, Prompter& p) { return o.Feototale(p); }},
    };
    for (const Case& c : cases) {
        // Loaded afresh for each case, so a column appended by mistake in one case cannot supply a
        // species to the next.
        Load({"MgO", "Al2O3", "Na2O"}, {{1, 2, 3}});
        prompter.ClearRecords();
        const bool appended = c.run(ops(), prompter);
        EXPECT_EQ(state.ElementCount, 3) << c.label;
        EXPECT_FALSE(appended) << c.label;
        // Exactly one message is expected even where two species are absent: the ASI case has
        // neither K2O nor CaO.
        ASSERT_EQ(prompter.records.size(), 1u) << c.label;
        EXPECT_EQ(prompter.records[0].text, "An Error Occurred: I'm not able to identify the necessary species");
        EXPECT_EQ(prompter.records[0].title, "Error");
    }
}

TEST_F(DerivedColumnFrame, IndexDerivesFeOtotFirstAndListsIt) {
    // There is FeO but no FeOtot, so the index has to make FeOtot first. With FeO alone FeOtot
    // equals it, 9, and the result is 50/3 + 1 - 8 - 10 - 9.
    Load({"SiO2", "K2O", "MgO", "CaO", "FeO"}, {{50, 1, 8, 10, 9}});
    std::vector<QString> listed;
    QObject operationWindow;  // the Operation window's lists
    QObject::connect(&state.events, &AppEvents::columnAdded, &operationWindow, [&](const QString& n, ColumnLists l) {
        if (l == ColumnLists::All) listed.push_back(n);
    });
    ASSERT_TRUE(ops().LarsenIndex(prompter));
    ASSERT_EQ(state.ElementCount, 7);
    EXPECT_EQ(state.ElementNames[6], "FeOtot");
    EXPECT_EQ(state.ElementNames[7], "LarsenIndex");
    EXPECT_EQ(Last(1), -9.333333333);
    // Only the intermediate column is announced by the operation. The index itself is not, so a
    // caller that wants it listed has to do that.
    EXPECT_EQ(listed, std::vector<QString>{"FeOtot"});
}

TEST_F(DerivedColumnFrame, IndexWithoutAnyIronTellsTwice) {
    Load({"MgO", "Na2O", "K2O"}, {{1, 2, 3}});
    const bool appended = ops().SolIndex(prompter);
    EXPECT_EQ(state.ElementCount, 3);
    // One message comes from the attempt to make FeOtot and one from the index that then lacks it.
    EXPECT_EQ(prompter.MessageTexts().size(), 2u);
    EXPECT_FALSE(appended);
}

TEST_F(DerivedColumnFrame, AsiSampleWithoutAlkalisOrCalciumIsToldAndMissing) {
    // In the first sample K2O, Na2O and CaO all count as 0, so the denominator is 0. That sample
    // becomes missing and is reported, but the column is still appended and the call returns true.
    Load({"Al2O3", "K2O", "Na2O", "CaO"}, {{15, M, 0, M}, {15, 4, 3.5, 1.5}});
    ASSERT_TRUE(ops().ASI(prompter));
    ASSERT_EQ(state.ElementCount, 5);
    EXPECT_EQ(Last(1), M);
    EXPECT_EQ(Last(2), 1.170551953);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].text, "Sample S1 contains 0 % wt of Ca0, Na20 and K20");
    EXPECT_EQ(prompter.records[0].title, "Error");
}

TEST_F(DerivedColumnFrame, ConstantZeroDivisionAppendsNothing) {
    // The first sample has no positive Ti and is not divided. The second, 5000 / 0, makes the
    // whole operation fail, so one such sample is enough to lose the column.
    Load({"Ti"}, {{0}, {5000}, {3}});
    const bool appended = ops().AsuConst(prompter, "Ti", 0.0f);
    EXPECT_EQ(state.ElementCount, 1);
    EXPECT_FALSE(appended);
    // Column 2 would have been the new one; a record left behind for it could be taken later for
    // the recipe of another column.
    EXPECT_FALSE(std::filesystem::exists(OperationRecordPath(state, 2)));
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_TRUE(prompter.records[0].text.startsWith("An Error Occurred During Data Elaboration"));
}

// The check of every derived column holds for the value as rounded: an
// FeOtot of the largest double rounds through its 15-digit text to an
// infinity.  Each road gives no column and one message.
TEST_F(DerivedColumnFrame, AValueThatIsNotFiniteOnceRoundedAppendsNothing) {
    const struct {
        const char* what;
        std::vector<const char*> names;
        std::vector<std::vector<double>> rows;
        // The overflow arises at different points. 1e308 + 0.9e308 is already infinite as a sum,
        // and 1e305 * 5995 as a product, while the largest double alone is finite until it is
        // rounded. In that first case sample 1 is good, which shows that one bad value refuses the
        // whole column.
        std::function<bool(ElabDati&, Prompter&)> run;
        const char* name;
    } cases[] = {
        {"FeOtot rounded past the largest double",
         {"FeO"},
         {{1}, {1.7976931348623157e308}},
         [](ElabDati& o, Prompter& p) { return o.Feototale(p); },
         "FeOtot"},
        {"FeO + 0.9 Fe2O3 past it",
         {"FeO", "Fe2O3"},
         {{1e308, 1e308}},
         [](ElabDati& o, Prompter& p) { return o.Feototale(p); },
         "FeOtot"},
        {"a ppm column past it",
         {"TiO2"},
         {{1e305}},
         [](ElabDati& o, Prompter& p) {
             QString a, c = "TiO2";
             return o.ConvertiPPM(p, a, c);
         },
         "Ti"},
    };
    for (const auto& c : cases) {
        Load(c.names, c.rows);
        prompter.ClearRecords();
        const int16_t before = state.ElementCount;
        EXPECT_FALSE(c.run(ops(), prompter)) << c.what;
        EXPECT_EQ(state.ElementCount, before) << c.what;
        ASSERT_EQ(prompter.records.size(), 1u) << c.what;
        EXPECT_EQ(
            prompter.records[0].text.toStdString(),
            std::string("An Error Occurred During Data Elaboration: a value of ") + c.name + " is not a finite number")
            << c.what;
    }
}

TEST_F(DerivedColumnFrame, HundredthColumnIsTheLast) {
    Load({"x"}, {{2}});
    // Only column 1 has loaded values. The others need just a name, because the limit is checked
    // against ElementCount.
    for (int e = 2; e <= kMaxColumns; ++e) state.ElementNames[e] = QStringLiteral("c%1").arg(e);
    state.ElementCount = kMaxColumns;
    const struct {
        const char* label;
        std::function<bool(ElabDati&, Prompter&)> run;
    } cases[] = {
        {"A^2", [](ElabDati& o, Prompter& p) { return o.AxA(p, "x"); }},
        {"ppm", [](ElabDati& o, Prompter& p) { return o.ConvertiPerWt(p, "x"); }},
        {"molar", [](ElabDati& o, Prompter& p) { return o.molar(p); }},
    };
    // Gives molar an oxide to work on; without one it would have nothing to append and its result
    // would say nothing about the limit.
    state.ElementNames[2] = "SiO2";
    state.ElementNames[3] = "Na";
    state.ElementCountLoaded2 = kMaxColumns;
    for (const auto& c : cases) {
        prompter.ClearRecords();
        EXPECT_FALSE(c.run(ops(), prompter)) << c.label;
        EXPECT_EQ(state.ElementCount, kMaxColumns) << c.label;
    }
    // The loop checks only the result and the count. This extra run checks that the user is told
    // about the limit, and told once.
    prompter.ClearRecords();
    const bool appended = ops().AxA(prompter, "x");
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_TRUE(prompter.records[0].text.contains("100 columns"));
    EXPECT_FALSE(appended);
}

TEST_F(DerivedColumnFrame, ZeroSamplesStillAppendTheNamedColumn) {
    // With no samples there is no operand to test, yet the column must exist under its name so
    // that later operations can find it.
    Load({"A", "B"}, {});
    ASSERT_TRUE(ops().Addizione(prompter, "A", "B"));
    EXPECT_EQ(state.ElementCount, 3);
    EXPECT_EQ(LastName(), "(A+B)");
}

TEST_F(DerivedColumnFrame, ConversionsRefuseWhatTheyCannotConvert) {
    const struct {
        const char* label;
        std::vector<const char*> names;
        std::function<bool(ElabDati&, Prompter&)> run;
    } cases[] = {
        {"oxide outside the table",
         {"HfO2"},
         [](ElabDati& o, Prompter& p) {
             // The column exists but the conversion table does not know the oxide. The next case
             // is the reverse: TiO2 can be converted, but no such column is loaded.
             QString a, c = "HfO2";
             return o.ConvertiPPM(p, a, c);
         }},
        {"no column of that name",
         {"SiO2"},
         [](ElabDati& o, Prompter& p) {
             QString a, c = "TiO2";
             return o.ConvertiPPM(p, a, c);
         }},
        {"element outside the table", {"Hf"}, [](ElabDati& o, Prompter& p) { return o.ConvertiPerWt(p, "Hf"); }},
        // A column of missing values would shadow a real Zr2 column later.
        {"element not among the loaded columns",
         {"SiO2"},
         [](ElabDati& o, Prompter& p) { return o.ConvertiPerWt(p, "Zr"); }},
    };
    for (const auto& c : cases) {
        Load({}, {{}});
        for (const char* n : c.names) state.ElementNames[++state.ElementCount] = n;
        // ConvertiPerWt looks for its element only among the loaded columns, so this count has to
        // follow the names set by hand. Otherwise the cases would be refused for the wrong reason.
        state.ElementCountLoaded2 = state.ElementCount;
        const int16_t before = state.ElementCount;
        prompter.ClearRecords();
        EXPECT_FALSE(c.run(ops(), prompter)) << c.label;
        EXPECT_EQ(state.ElementCount, before) << c.label;
        ASSERT_EQ(prompter.records.size(), 1u) << c.label;
        EXPECT_EQ(prompter.records[0].text, "An Error Occurred During Data Elaboration") << c.label;
        EXPECT_EQ(prompter.records[0].title, "Error") << c.label;
    }
}

TEST_F(DerivedColumnFrame, ConvertedColumnFromAConversionIsNotLoaded) {
    Load({"ZrO2"}, {{1}});
    QString a, c = "ZrO2";
    ASSERT_TRUE(ops().ConvertiPPM(prompter, a, c));
    EXPECT_EQ(a, "Zr");
    EXPECT_EQ(c, "1") << "the name is replaced by the column number";
    // The name Zr is now in ElementNames, but beyond the loaded columns, so the way back to an
    // oxide is refused.
    EXPECT_FALSE(ops().ConvertiPerWt(prompter, "Zr"));
    EXPECT_EQ(state.ElementCount, 2) << "Zr was derived, not loaded";
}

TEST_F(DerivedColumnFrame, GridColumnShowsFiveDecimalsAndTheMissingDash) {
    Load({"x"}, {{12.3}, {4}, {M}, {0.1234567}});
    state.SampleValues(1, 1) = 12.3;
    ops().InserisciTabella(1);
    // The newest grid column is the last one, and row 0 holds its heading.
    const int k = state.DataGrid.Cols() - 1;
    EXPECT_EQ(k, 5);
    EXPECT_EQ(state.DataGrid.TextMatrix(0, k), "x");
    EXPECT_EQ(state.DataGrid.TextMatrix(1, k), "12.3");
    EXPECT_EQ(state.DataGrid.TextMatrix(2, k), "4");
    EXPECT_EQ(state.DataGrid.TextMatrix(3, k), "-");
    // Rounded to five decimals, while 12.3 and 4 above show that no zeros are added to fill them
    // up.
    EXPECT_EQ(state.DataGrid.TextMatrix(4, k), "0.12346");
    // The grid's current cell stays on the last one written, sample 4 of the new column.
    EXPECT_EQ(state.DataGrid.Row(), 4);
    EXPECT_EQ(state.DataGrid.Col(), k);
    EXPECT_EQ(state.DataGrid.ColWidth(k), 1500);
}

TEST(DerivedTexts, RoundingAndConstantNames) {
    struct Round {
        double v;
        int d;
        double r;
    } rounds[] = {
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {5.825, 0, 6},
        {0.004875, 3, 0.005},
        {1.0 / 3, 9, 0.333333333},
        {9.9999999999, 9, 10},
        {kMissingValue, 3, kMissingValue},
    };
    // Halves go away from zero, for negative values too: -2.5 becomes -3, where rounding to even
    // would give -2. The missing value must pass through unchanged, or later comparisons with it
    // would fail.
    for (const Round& r : rounds) EXPECT_EQ(RoundDecimals(r.v, r.d), r.r) << r.v << " " << r.d;
    struct Text {
        float c;
        const char* text;
    } texts[] = {{100, "100"},
                 {2.5f, "2.5"},
                 {0.5f, ".5"},
                 {-0.25f, "-.25"},
                 {0.1f, ".1"},
                 {1e-5f, "1E-05"},
                 {12345678, "1.234568E+07"},
                 {1234567, "1234567"},
                 {0, "0"}};
    // Column names are built from this text, so its form matters for finding a column again. It
    // has at most seven significant digits: 1234567 is written out, while 12345678 needs eight and
    // becomes 1.234568E+07. The zero before the point is dropped, but 0 itself stays "0".
    for (const Text& t : texts) EXPECT_EQ(ConstantText(t.c), t.text) << t.c;
}

}  // namespace
}  // namespace kalvora::test
