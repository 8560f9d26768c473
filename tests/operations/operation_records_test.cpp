/*
 * Follows a derived column from its record file to its replay on a model. An operation writes its
 * operands and code to a file named after the new column; RecuperoXY follows those files down to
 * loaded columns, lists these as model rows and builds a recipe for each axis; ModOperazione then
 * replays a recipe step by step, appending one row per step. The order is fixed: operation,
 * RecuperoXY, model values, replay. The tests share the recipes and rows in
 * state.operations.models, whose entries count from 1.
 */
#include "operations/elab_dati.h"

#include "operations_fixture.h"
#include "state/text_record_file.h"

namespace kalvora::test {
namespace {

class OperationRecords : public OperationsFixture {
protected:
    // Columns 1..5 loaded: a, b, SiO2, MgO, Al2O3.
    void SetUp() override {
        // The base set-up has to run before Load, which works on the state and folder it prepares.
        // The columns a and b in front make the numbers of the oxides 3, 4 and 5, so a recipe
        // number cannot be mistaken for a model row.
        OperationsFixture::SetUp();
        Load({"a", "b", "SiO2", "MgO", "Al2O3"}, {{1, 1, 50, 8, 15}});
    }
    ModelReplayState& rows() { return state.operations.models; }

    // Gives every listed model row the values value(row, step) for steps 0..2.
    void FillModel(const std::function<double(const QString&, int)>& value) {
        // Only rows that RecuperoXY has already listed are filled, so this has to come after it
        // and before the replay. ModelResults takes the step first and the row second.
        rows().ModelStepCount = 2;
        for (int i = 1; i <= rows().ModelElementCount; ++i)
            for (int k = 0; k <= 2; ++k) rows().ModelResults(k, i) = value(rows().ModelElementNames[i], k);
    }

    // The model's replay of one axis: the axis row, or 0 when the run stopped.
    int AxisRow(const std::vector<QString>& recipe, int16_t length, int16_t column) {
        // A loaded column also has a recipe of three entries, so the length alone cannot tell it
        // from a single operation. If the column's name is already a model row, that row is the
        // axis and nothing is replayed.
        if (length == 3)
            for (int i = 1; i <= rows().ModelElementCount; ++i)
                if (rows().ModelElementNames[i] == state.ElementNames[column]) return i;
        // Each step is stored as code, B, A, while ModOperazione takes A, B, code; hence the
        // reversed indices. A later step may use the row an earlier one appended, so the order
        // must be kept and the first failure ends the run.
        for (int t = 1; t + 2 <= length; t += 3)
            if (!ops().ModOperazione(prompter, static_cast<int>(LeadingNumber(recipe[t + 2])),
                                     LeadingNumber(recipe[t + 1]), recipe[t]))
                return 0;
        // Each replayed operation appends its row at the end, so the last row is the axis.
        return rows().ModelElementCount;
    }

    std::vector<QString> Names() const {
        // Entry 0 is unused, so the copy starts at entry 1.
        const auto& m = state.operations.models;
        return std::vector<QString>(m.ModelElementNames.begin() + 1,
                                    m.ModelElementNames.begin() + 1 + m.ModelElementCount);
    }
};

TEST_F(OperationRecords, RecordFileHoldsTheOperandsAndTheCode) {
    struct Case {
        // The bytes hold A, then B or the constant, then the code. An operation with one operand
        // writes 0 for B, as SQR(A) does.
        std::function<bool(ElabDati&, Prompter&)> run;
        const char* bytes;
    } cases[] = {
        {[](ElabDati& o, Prompter& p) { return o.Addizione(p, "SiO2", "Al2O3"); }, "3\r\n5\r\n\"A+B\"\r\n"},
        {[](ElabDati& o, Prompter& p) { return o.AxConst(p, "SiO2", 2.5f); }, "3\r\n2.5\r\n\"A*C\"\r\n"},
        {[](ElabDati& o, Prompter& p) { return o.SqrA(p, "MgO"); }, "4\r\n0\r\n\"SQR(A)\"\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.run(ops(), prompter));
        // The file name is a space followed by the number of the new column, which runs from 6 to
        // 8 over these cases.
        EXPECT_EQ(ReadFileBytes(folder.data() / (" " + std::to_string(state.ElementCount) + ".txt")), c.bytes);
    }
}

TEST_F(OperationRecords, SumAxisIsReplayedOnTheModelRows) {
    ASSERT_TRUE(ops().Addizione(prompter, "SiO2", "Al2O3"));  // column 6
    ASSERT_TRUE(ops().RecuperoXY(prompter, 6, 4));
    EXPECT_EQ(rows().XRecipeLength, 3);
    EXPECT_EQ(rows().XRecipe[1], "A+B");
    EXPECT_EQ(rows().XRecipe[2], "5");
    EXPECT_EQ(rows().XRecipe[3], "3");
    EXPECT_EQ(rows().YRecipeLength, 3);
    EXPECT_EQ(rows().YRecipe[3], "4");
    // Operand B is listed before A, and the Y column after the rows of X.
    EXPECT_EQ(Names(), (std::vector<QString>{"Al2O3", "SiO2", "MgO"}));
    FillModel([](const QString& n, int k) { return n == "SiO2" ? 50 + k : n == "Al2O3" ? 15 - k : 8.0; });
    const int x = AxisRow(rows().XRecipe, rows().XRecipeLength, 6);
    // Y is loaded MgO, already row 3, so this call appends nothing.
    const int y = AxisRow(rows().YRecipe, rows().YRecipeLength, 4);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(rows().ModelElementNames[4], "(SiO2+Al2O3)");
    // Step 1 gives 51 + 14 and step 2 gives 52 + 13, both 65.
    EXPECT_EQ(rows().ModelResults(1, 4), 65);
    EXPECT_EQ(rows().ModelResults(2, 4), 65);
    EXPECT_EQ(rows().ModelResults(0, 4), 0) << "step 0 of a replayed row is left alone";
}

TEST_F(OperationRecords, ConstantIsNeitherFollowedNorListed) {
    ASSERT_TRUE(ops().AxConst(prompter, "SiO2", 2.5f));  // column 6, (2.5*SiO2)
    // Both axes use the same column, yet SiO2 may be listed only once. The 2.5 in the record is a
    // constant and must not be read as a column number. At step 2 the model value 20 gives 2.5 *
    // 20 = 50.
    ASSERT_TRUE(ops().RecuperoXY(prompter, 6, 6));
    EXPECT_EQ(Names(), std::vector<QString>{"SiO2"});
    FillModel([](const QString&, int k) { return 10.0 * k; });
    const int x = AxisRow(rows().XRecipe, rows().XRecipeLength, 6);
    EXPECT_EQ(rows().ModelElementNames[x], "(2.5*SiO2)");
    EXPECT_EQ(rows().ModelResults(2, x), 50);
}

TEST_F(OperationRecords, ThreeLevelsAreReadAndReplayedInnermostFirst) {
    ASSERT_TRUE(ops().Addizione(prompter, "SiO2", "Al2O3"));               // 6
    ASSERT_TRUE(ops().prodotto(prompter, "MgO", "SiO2"));                  // 7
    ASSERT_TRUE(ops().Divisione(prompter, "(SiO2+Al2O3)", "(MgO*SiO2)"));  // 8
    ASSERT_TRUE(ops().UnoSuA(prompter, state.ElementNames[8]));            // 9
    ASSERT_TRUE(ops().RecuperoXY(prompter, 9, 4));
    EXPECT_EQ(rows().XRecipeLength, 12);
    const std::vector<QString> recipe(rows().XRecipe.begin() + 1, rows().XRecipe.begin() + 13);
    // Column 9 is 1/(column 8), and 8 is column 6 over column 7. The B side is written first, so 7
    // = MgO*SiO2 precedes 6 = SiO2+Al2O3, and both precede the quotient that needs them. Four
    // steps of three entries make 12.
    EXPECT_EQ(recipe, (std::vector<QString>{"A*B", "3", "4", "A+B", "5", "3", "A/B", "7", "6", "Uno/A", "0", "8"}));
    FillModel([](const QString& n, int) { return n == "SiO2" ? 4.0 : n == "Al2O3" ? 6.0 : 0.5; });
    const int x = AxisRow(rows().XRecipe, rows().XRecipeLength, 9);
    ASSERT_GT(x, 0);
    EXPECT_EQ(rows().ModelElementNames[x], state.ElementNames[9]);
    EXPECT_EQ(rows().ModelResults(1, x), 0.2);  // 1 / ((4 + 6) / (0.5 * 4))
}

TEST_F(OperationRecords, RefusalsClearTheRecipes) {
    ASSERT_TRUE(ops().Addizione(prompter, "SiO2", "Al2O3"));  // 6, with a record
    // Fills both recipes first; without this the zero lengths checked below would hold even if a
    // refusal cleared nothing.
    ASSERT_TRUE(ops().RecuperoXY(prompter, 6, 4));
    struct Case {
        const char* label;
        std::function<int16_t(ElabDati&, Prompter&)> make;
        const char* says;
    } cases[] = {
        {"no record",
         [](ElabDati& o, Prompter& p) {
             EXPECT_TRUE(o.Feototale(p));
             return int16_t(0);
         },
         "was not made by an operation"},
        {"molar column",
         [](ElabDati& o, Prompter& p) {
             EXPECT_TRUE(o.molar(p));
             return int16_t(0);
         },
         "molar column"},
    };
    // Feototale needs an iron column, and none of the loaded names is one, so the first column is
    // renamed.
    state.ElementNames[1] = "FeO";
    for (const Case& c : cases) {
        c.make(ops(), prompter);
        prompter.ClearRecords();
        // The column just appended is the last, so ElementCount is its number. FeOtot has no
        // record at all, while a molar column has one whose code is refused.
        EXPECT_FALSE(ops().RecuperoXY(prompter, state.ElementCount, 4)) << c.label;
        ASSERT_EQ(prompter.records.size(), 1u) << c.label;
        EXPECT_TRUE(prompter.records[0].text.startsWith("An Error Occurred During Data Elaboration: ")) << c.label;
        EXPECT_TRUE(prompter.records[0].text.contains(c.says)) << c.label;
        EXPECT_EQ(rows().XRecipeLength, 0) << c.label;
        EXPECT_EQ(rows().YRecipeLength, 0) << c.label;
        EXPECT_EQ(rows().ModelElementCount, 0) << c.label;
    }
}

TEST_F(OperationRecords, RecordsOfAnEarlierDataSetAreRemoved) {
    ASSERT_TRUE(ops().Addizione(prompter, "SiO2", "Al2O3"));
    ASSERT_TRUE(std::filesystem::exists(OperationRecordPath(state, 6)));
    ops().RemoveOperationRecords();
    EXPECT_FALSE(std::filesystem::exists(OperationRecordPath(state, 6)));
    EXPECT_TRUE(std::filesystem::exists(folder.data())) << "the rest of the data folder stays";
}

TEST_F(OperationRecords, MoreRowsThanAModelHoldsIsRefused) {
    // 20 loaded columns; X and Y each a sum of sums of sums of 8 loaded columns.
    Load({}, {{}});
    for (int e = 1; e <= 20; ++e) state.ElementNames[e] = QStringLiteral("c%1").arg(e);
    state.ElementCount = state.ElementCountLoaded = state.ElementCountLoaded2 = 20;
    auto record = [&](int n, int a, int b) {
        WriteFileBytes(OperationRecordPath(state, n),
                       std::to_string(a) + "\r\n" + std::to_string(b) + "\r\n\"A+B\"\r\n");
    };
    // Each base is the root of a tree of seven records. Column 21 adds 22 and 23, these add 24 to
    // 27, and those add c1 to c8; the tree at 28 does the same for c9 to c16. The derived columns
    // exist only as record files.
    for (int base : {21, 28}) {
        const int first = base == 21 ? 1 : 9;
        record(base, base + 1, base + 2);
        record(base + 1, base + 3, base + 4);
        record(base + 2, base + 5, base + 6);
        for (int i = 0; i < 4; ++i) record(base + 3 + i, first + 2 * i, first + 2 * i + 1);
    }
    EXPECT_TRUE(ops().RecuperoXY(prompter, 21, 1)) << "8 rows and 7 steps fit";
    prompter.ClearRecords();
    // The two trees share no loaded column, so together they need 16 rows for these and 14 for the
    // steps, 30 in all.
    EXPECT_FALSE(ops().RecuperoXY(prompter, 21, 28));
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_TRUE(prompter.records[0].text.contains("30 model rows"));
}

TEST_F(OperationRecords, ReplayStepsThatCannotRunStopTheModel) {
    rows().ModelElementCount = 2;
    rows().ModelElementNames[1] = "SiO2";
    rows().ModelElementNames[2] = "MgO";
    rows().ModelStepCount = 2;
    // ModOperazione finds a row through the column's name: column 3 is SiO2, which is row 1 here.
    // Its values are 4 and -1, those of MgO 3 and 0.
    rows().ModelResults(1, 1) = 4;
    rows().ModelResults(2, 1) = -1;
    rows().ModelResults(1, 2) = 3;
    rows().ModelResults(2, 2) = 0;
    // SiO2 / MgO with MgO 0 at step 2: the division message, no row.
    EXPECT_FALSE(ops().ModOperazione(prompter, 3, 4, "A/B"));
    EXPECT_EQ(rows().ModelElementCount, 2);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].text, "An Error Occurred: division by Zero");
    EXPECT_EQ(prompter.records[0].title, "Kalvora");
    // Al2O3 has no model row.
    prompter.ClearRecords();
    // Column 5 is Al2O3, a loaded column that this model does not list.
    EXPECT_FALSE(ops().ModOperazione(prompter, 5, 0, "AXA"));
    EXPECT_EQ(rows().ModelElementCount, 2);
    EXPECT_EQ(prompter.records.size(), 1u);
    // 1/A and SQR(A) give the missing value where A is 0 or less.
    EXPECT_TRUE(ops().ModOperazione(prompter, 3, 0, "Uno/A"));
    EXPECT_EQ(rows().ModelResults(1, 3), 0.25);
    // A is -1 at step 2. Only that step becomes missing and the row is still appended, unlike the
    // division by zero above, which stopped the replay.
    EXPECT_EQ(rows().ModelResults(2, 3), kMissingValue);
    EXPECT_EQ(rows().ModelElementNames[3], "(1/SiO2)");
    EXPECT_TRUE(ops().ModOperazione(prompter, 3, 0, "m")) << "a code without replay does nothing";
    EXPECT_EQ(rows().ModelElementCount, 3);
    // A constant was recorded in single precision: an edited record beyond
    // it stops the model with its message, no row.
    for (const char* code : {"A*C", "A/C"}) {
        prompter.ClearRecords();
        // Operand A is valid, so the constant is the only reason for the refusal. The largest
        // float is about 3.4E+38.
        EXPECT_FALSE(ops().ModOperazione(prompter, 3, 1e39, code)) << code;
        EXPECT_EQ(rows().ModelElementCount, 3) << code;
        ASSERT_EQ(prompter.records.size(), 1u) << code;
        EXPECT_EQ(prompter.records[0].text.toStdString(),
                  "An Error Occurred During Data Elaboration: the recorded constant C: the value 1E+39 lies beyond "
                  "the single-precision range (+-3.4E+38)")
            << code;
    }
    // A column number beyond the int range (an edited record) has no model
    // row: the message names it, no row.
    struct BadColumn {
        // Operands arrive as doubles because they are read from the record text, so a value can
        // exceed the int range and must be caught before it is used as a column number.
        double a;
        double b;
        const char* code;
        const char* named;
    };
    for (const BadColumn& c : std::vector<BadColumn>{{3, 1e39, "A+B", "1E+39"},
                                                     {3, -3e9, "A/B", "-3000000000"},
                                                     {1e39, 3, "A+B", "1E+39"},
                                                     {-1e300, 2, "A*C", "-1E+300"},
                                                     {5e9, 0, "AXA", "5000000000"}}) {
        prompter.ClearRecords();
        // The message names the operand that has no row, be it A or B: with 3 and 1e39 it is B,
        // since column 3 has a row.
        EXPECT_FALSE(ops().ModOperazione(prompter, c.a, c.b, c.code)) << c.code << " " << c.named;
        EXPECT_EQ(rows().ModelElementCount, 3) << c.code;
        ASSERT_EQ(prompter.records.size(), 1u) << c.code;
        EXPECT_EQ(
            prompter.records[0].text.toStdString(),
            std::string("An Error Occurred During Data Elaboration: the model has no row for \"") + c.named + "\"")
            << c.code;
    }
    // A full set of rows takes no more.
    rows().ModelElementCount = kMaxModelRows;
    prompter.ClearRecords();
    // Row 1 is still SiO2, so the operand is found and only the lack of room can refuse the step.
    EXPECT_FALSE(ops().ModOperazione(prompter, 3, 0, "AXA"));
    EXPECT_EQ(rows().ModelElementCount, kMaxModelRows);
}

}  // namespace
}  // namespace kalvora::test
