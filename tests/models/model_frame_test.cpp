// The run frame: refusals before a run, the parent sample, the zero rule,
// the axis rows and the recipe replay, the model number, and the failures
// that leave the graph's models as they were.

#include "models/model_fixture.h"

#include <functional>

namespace kalvora::test {
namespace {

using RunFn = std::function<bool(Modelli&, Prompter&, const ModelStyle&)>;

bool NoModelWritten(const AppState& s) {
    return s.graphs.GraphModelCount[1] == 0 && !std::filesystem::exists(ModelExplainFileName(s.DataFolder(), 1, 1)) &&
           !std::filesystem::exists(ModelCurveFileName(s.DataFolder(), 1, 1));
}

TEST_F(ModelTest, AStepOfZeroIsRefusedByEveryModel) {
    const std::vector<std::pair<const char*, RunFn>> runs = {
        {"FC", [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.FC(p, 1, "P", 0.1, 1.0, 0.0, s); }},
        {"EC", [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.EC(p, 1, "P", 0.1, 1.0, "0", s); }},
        {"ISC",
         [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.ISC(p, 1, "P", "0", "0.5", 0.1, 1.0, 0.0, s); }},
        {"ZR", [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.ZR(p, 1, "P", 0.0, 5.0, 0.0, s); }},
        {"BM", [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.BM(p, 1, "P", 0.1, 1.0, 0.0, s); }},
        {"BMnonModal",
         [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.BMnonModal(p, 1, "P", 0.1, 1.0, 0.0, s); }},
        {"FM", [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.FM(p, 1, "P", 0.1, 0.9, 0.0, s); }},
        {"CM", [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.CM(p, 1, "P", "0", 0.1, 0.9, 0.0, s); }},
        {"AFC",
         [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.AFC(p, 1, "P", "A", "0.5", 0.1, 1.0, 0.0, s); }},
        {"RAFC", [](Modelli& m, Prompter& p,
                    const ModelStyle& s) { return m.RAFC(p, 1, "P", "A", "RC", "1", "1", "1", 0.1, 1.0, 0.0, s); }},
        {"AFCiso", [](Modelli& m, Prompter& p,
                      const ModelStyle& s) { return m.AFCiso(p, 1, "P", "A", "0.5", 0.1, 1.0, 0.0, s); }},
        {"RFT", [](Modelli& m, Prompter& p,
                   const ModelStyle& s) { return m.RFT(p, 1, "A", "P", 1.0, 10.0, 0.0, 0.1, 0.1, 0.0, 0.0, s); }},
        {"MixRR",
         [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.MixRR(p, 1, 1.0, 1.0, 1.0, 2.0, 1, 1, 1, 1, s); }},
    };
    for (const auto& [name, run] : runs) {
        prompter.ClearRecords();
        const int16_t steps = state.operations.models.ModelStepCount = 77;
        EXPECT_FALSE(run(*mod, prompter, style)) << name;
        EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{Modelli::kZeroStep}) << name;
        EXPECT_EQ(state.operations.models.ModelStepCount, steps) << name;
        EXPECT_TRUE(NoModelWritten(state)) << name;
    }
}

TEST_F(ModelTest, MoreThan5000StepsOr20RowsAreRefused) {
    EXPECT_FALSE(mod->FC(prompter, 1, "P", 0.0, 1.0, 0.0001, style));
    ASSERT_FALSE(prompter.MessageTexts().empty());
    EXPECT_EQ(prompter.MessageTexts().back(), Modelli::kTooManySteps);
    EXPECT_FALSE(mod->RFT(prompter, 1, "A", "P", 1.0, 6000.0, 1.0, 0.1, 0.1, 1.0, 0.0, style));
    ASSERT_FALSE(prompter.MessageTexts().empty());
    EXPECT_EQ(prompter.MessageTexts().back(), Modelli::kTooManySteps);
    // Exactly 5000 steps run.
    EXPECT_TRUE(mod->RFT(prompter, 1, "A", "P", 1.0, 4999.0, 1.0, 0.1, 0.1, 1.0, 0.0, style));
    EXPECT_EQ(state.operations.models.ModelStepCount, 5000);
    // A recipe of 19 operations on two rows would need 21 rows.
    const int derived = AddColumn("La/Yb");
    state.graphs.GraphXElement[1] = static_cast<int16_t>(derived);
    for (int j = 0; j < 19; ++j) {
        state.operations.models.XRecipe[static_cast<size_t>(3 * j + 1)] = QStringLiteral("A/B");
        state.operations.models.XRecipe[static_cast<size_t>(3 * j + 2)] = QStringLiteral("2");
        state.operations.models.XRecipe[static_cast<size_t>(3 * j + 3)] = QStringLiteral("1");
    }
    state.operations.models.XRecipeLength = 57;
    prompter.ClearRecords();
    const int16_t count = state.graphs.GraphModelCount[1];
    EXPECT_FALSE(mod->FC(prompter, 1, "P", 0.1, 1.0, 0.1, style));
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{Modelli::kTooManyRows});
    EXPECT_EQ(state.operations.models.ModelElementCount, 2);
    EXPECT_EQ(state.graphs.GraphModelCount[1], count);
}

TEST_F(ModelTest, ParentIsTheLastSampleOfTheNameAndAMissingValueGivesZeros) {
    AddSample("P", {-12345.67, 30});
    state.models.ModelD[1] = state.models.ModelD[2] = 1.0f;
    ASSERT_TRUE(mod->FC(prompter, 1, "P", 0.5, 1.0, 0.5, style));
    const int la = Row("La");
    const int yb = Row("Yb");
    EXPECT_EQ(At(0, la), -12345.67);
    EXPECT_EQ(At(1, la), 0);
    EXPECT_EQ(At(2, la), 0);
    EXPECT_EQ(At(1, yb), 30);
    EXPECT_EQ(At(2, yb), 30);
    // No sample of the name: every point is 0 and the run still writes.
    ASSERT_TRUE(mod->FC(prompter, 1, "nobody", 0.5, 1.0, 0.5, style));
    EXPECT_EQ(At(2, yb), 0);
    EXPECT_EQ(state.graphs.GraphModelCount[1], 2);
    // AFC takes the first sample of the name, and none ends it silently.
    state.models.ModelD[1] = state.models.ModelD[2] = 2.0f;
    ASSERT_TRUE(mod->AFC(prompter, 1, "P", "A", "0.5", 0.5, 1.0, 0.5, style));
    EXPECT_EQ(At(0, la), 100);
    prompter.ClearRecords();
    EXPECT_FALSE(mod->AFC(prompter, 1, "nobody", "A", "0.5", 0.5, 1.0, 0.5, style));
    EXPECT_TRUE(prompter.MessageTexts().empty());
    EXPECT_EQ(state.graphs.GraphModelCount[1], 3);
}

TEST_F(ModelTest, DerivedAxesAreReplayedAfterThePlainRows) {
    const int ratio = AddColumn("La/Yb");
    const int sum = AddColumn("La+Yb");
    state.graphs.GraphXElement[1] = static_cast<int16_t>(ratio);
    state.graphs.GraphYElement[1] = static_cast<int16_t>(sum);
    ModelsState& m = state.models;
    ModelReplayState& rows = state.operations.models;
    rows.XRecipe[1] = "A/B";
    rows.XRecipe[2] = "2";
    rows.XRecipe[3] = "1";
    rows.YRecipe[1] = "A+B";
    rows.YRecipe[2] = "2";
    rows.YRecipe[3] = "1";
    m.ModelD[1] = 2.0f;  // Yb
    m.ModelD[2] = 0.5f;  // La
    ASSERT_TRUE(mod->FC(prompter, 1, "P", 0.5, 1.0, 0.5, style));
    EXPECT_EQ(rows.ModelElementCount, 4);
    EXPECT_EQ(state.graphs.GraphModelXRow[1], 3);
    EXPECT_EQ(state.graphs.GraphModelYRow[1], 4);
    EXPECT_EQ(rows.ModelElementNames[3], "(La/Yb)");
    EXPECT_EQ(rows.ModelElementNames[4], "(La+Yb)");
    EXPECT_EQ(rows.ModelStepCount, 2);
    EXPECT_DOUBLE_EQ(At(1, 3), 1);
    EXPECT_DOUBLE_EQ(At(1, 4), 200);
    // F = 0.5: La 100 x 0.5^-0.5, Yb 100 x 0.5.
    EXPECT_DOUBLE_EQ(At(2, 3), 141.421356 / 50);
    const auto c = ReadModelCurve(Curve(1, 1));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rows, 4);
    EXPECT_DOUBLE_EQ(c->values[1 * 4 + 2], 2.828427);  // rounded when written
}

TEST_F(ModelTest, AReplayThatFailsWritesNoCurve) {
    const int ratio = AddColumn("La/Yb");
    state.graphs.GraphXElement[1] = static_cast<int16_t>(ratio);
    ModelsState& m = state.models;
    ModelReplayState& rows = state.operations.models;
    rows.XRecipe[1] = "A/B";
    rows.XRecipe[2] = "2";
    rows.XRecipe[3] = "1";
    AddSample("noYb", {100, 0});
    m.ModelD[1] = m.ModelD[2] = 0.5f;
    // Yb is 0 at every step: the replay's own division message, no model.
    EXPECT_FALSE(mod->FC(prompter, 1, "noYb", 0.5, 1.0, 0.5, style));
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{"An Error Occurred: division by Zero"});
    EXPECT_TRUE(NoModelWritten(state));
}

TEST_F(ModelTest, EachRunReportsToItsOwnCallersPrompterTheReplayIncluded) {
    const int ratio = AddColumn("La/Yb");
    state.graphs.GraphXElement[1] = static_cast<int16_t>(ratio);
    ModelReplayState& rows = state.operations.models;
    rows.XRecipe[1] = "A/B";
    rows.XRecipe[2] = "2";
    rows.XRecipe[3] = "1";
    AddSample("noYb", {100, 0});
    state.models.ModelD[1] = state.models.ModelD[2] = 0.5f;
    // The replay of the derived axis fails in the first run, the rate check
    // in the second: each message reaches the prompter of its own run.
    ScriptedPrompter first, second;
    EXPECT_FALSE(mod->FC(first, 1, "noYb", 0.5, 1.0, 0.5, style));
    EXPECT_FALSE(mod->AFC(second, 1, "P", "A", "2", 0.5, 1.0, 0.5, style));
    EXPECT_EQ(first.MessageTexts(), std::vector<QString>{"An Error Occurred: division by Zero"});
    EXPECT_EQ(second.MessageTexts(), std::vector<QString>{Modelli::kRateMessage});
    EXPECT_TRUE(prompter.records.empty());
    EXPECT_TRUE(NoModelWritten(state));
}

// The assimilant and recharge rows are kept in single precision: a sample
// whose value in a column the model reads lies beyond it is refused by name,
// the model not run and nothing written; a column the model does not read
// (Rb) is not looked at.
TEST_F(ModelTest, AnAssimilantBeyondTheSingleRangeIsRefusedByName) {
    AddSample("H", {1e300, 50, 200, 0.72, 10});
    AddSample("HRb", {50, 50, 200, 0.72, 1e300});
    state.models.ModelD[1] = state.models.ModelD[2] = 0.5f;
    const QString refused = QStringLiteral(
        "An Error Occurred: sample H cannot be used in the model: in column La the value 1E+300 lies beyond the "
        "single-precision range (+-3.4E+38).");
    struct Case {
        const char* name;
        RunFn run;
        bool runs;
    };
    const std::vector<Case> cases = {
        {"AFC",
         [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.AFC(p, 1, "P", "H", "0.5", 0.5, 1.0, 0.5, s); },
         false},
        {"RAFC assimilant",
         [](Modelli& m, Prompter& p, const ModelStyle& s) {
             return m.RAFC(p, 1, "P", "H", "RC", "1.2", "0.5", "1", 0.5, 1.0, 0.25, s);
         },
         false},
        {"RAFC recharge",
         [](Modelli& m, Prompter& p, const ModelStyle& s) {
             return m.RAFC(p, 1, "P", "A", "H", "1.2", "0.5", "1", 0.5, 1.0, 0.25, s);
         },
         false},
        {"AFCiso",
         [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.AFCiso(p, 1, "P", "H", "0.5", 0.5, 1.0, 0.5, s); },
         false},
        {"AFC, Rb not read",
         [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.AFC(p, 1, "P", "HRb", "0.5", 0.5, 1.0, 0.5, s); },
         true},
    };
    for (const Case& c : cases) {
        prompter.ClearRecords();
        std::filesystem::remove_all(state.DataFolder());
        std::filesystem::create_directories(state.DataFolder());
        state.graphs.GraphModelCount[1] = 0;
        PlainAxes(2, 1);
        EXPECT_EQ(c.run(*mod, prompter, style), c.runs) << c.name;
        if (c.runs) {
            EXPECT_TRUE(prompter.MessageTexts().empty()) << c.name;
            EXPECT_EQ(state.graphs.GraphModelCount[1], 1) << c.name;
            continue;
        }
        EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{refused}) << c.name;
        ASSERT_EQ(prompter.records.size(), 1u) << c.name;
        EXPECT_EQ(prompter.records[0].title, "Error") << c.name;
        EXPECT_TRUE(NoModelWritten(state)) << c.name;
    }
}

TEST_F(ModelTest, ChangingAModelRewritesItsFilesAndKeepsTheCount) {
    state.graphs.GraphModelCount[1] = 5;
    state.ChangeModelMode = -1;
    state.models.ModelToChange = 3;
    ASSERT_TRUE(mod->FC(prompter, 1, "P", 0.5, 1.0, 0.5, style));
    EXPECT_EQ(state.graphs.GraphModelCount[1], 5);
    EXPECT_EQ(state.ChangeModelMode, 0);
    EXPECT_TRUE(std::filesystem::exists(Explain(1, 3)));
    EXPECT_TRUE(std::filesystem::exists(Curve(1, 3)));
    EXPECT_FALSE(std::filesystem::exists(Explain(1, 6)));
    // The next run adds model 6.
    ASSERT_TRUE(mod->FC(prompter, 1, "P", 0.5, 1.0, 0.5, style));
    EXPECT_EQ(state.graphs.GraphModelCount[1], 6);
    EXPECT_TRUE(std::filesystem::exists(Curve(1, 6)));
}

TEST_F(ModelTest, AFailedWriteLeavesNoModelAndKeepsAPendingChange) {
    std::filesystem::remove_all(state.DataFolder());
    EXPECT_FALSE(mod->FC(prompter, 1, "P", 0.5, 1.0, 0.5, style));
    ASSERT_EQ(prompter.MessageTexts().size(), 1u);
    EXPECT_TRUE(prompter.MessageTexts()[0].startsWith("An Error Occurred During FC Model Elaboration"));
    EXPECT_EQ(prompter.records[0].title, "Error");
    EXPECT_EQ(state.graphs.GraphModelCount[1], 0);
    state.ChangeModelMode = -1;
    state.models.ModelToChange = 1;
    EXPECT_FALSE(mod->Mix(prompter, 1, "E1", "E2", 0.5, style));
    EXPECT_EQ(state.ChangeModelMode, -1);
    // An older model of the number is not touched by a failed rewrite.
    std::filesystem::create_directories(state.DataFolder());
    state.ChangeModelMode = 0;
    ASSERT_TRUE(mod->FC(prompter, 1, "P", 0.5, 1.0, 0.5, style));
    const std::string before = ReadFileBytes(Curve(1, 1));
    std::filesystem::permissions(state.DataFolder(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    state.ChangeModelMode = -1;
    state.models.ModelToChange = 1;
    const bool wrote = mod->FC(prompter, 1, "P", 0.25, 1.0, 0.25, style);
    std::filesystem::permissions(state.DataFolder(), std::filesystem::perms::owner_all);
    if (!wrote) {  // (running as root the folder stays writable)
        EXPECT_EQ(ReadFileBytes(Curve(1, 1)), before);
        EXPECT_EQ(state.ChangeModelMode, -1);
    }
}

TEST_F(ModelTest, ZeroDivisorsAndNonFiniteValuesEndTheRunWithTheModelsMessage) {
    struct Case {
        const char* name;
        float D;
        RunFn run;
        QString text;
        QString title;
    };
    const QString div = Modelli::kDivisionByZero;
    const std::vector<Case> cases = {
        {"EC", -1.0f, [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.EC(p, 1, "P", 0.0, 0.5, 0.5, s); },
         div, "Error"},
        {"ZR", 0.0f, [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.ZR(p, 1, "P", 0.0, 1.0, 0.5, s); },
         div, kProgramTitle},
        {"BM", 2.0f, [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.BM(p, 1, "P", 1.0, 2.0, 0.5, s); },
         div, "Error"},
        {"FM", 0.0f, [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.FM(p, 1, "P", 0.1, 0.9, 0.1, s); },
         div, kProgramTitle},
        {"CM", 0.0f,
         [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.CM(p, 1, "P", "0.5", 0.1, 0.9, 0.1, s); }, div,
         kProgramTitle},
        {"RAFC equal rates", 0.5f,
         [](Modelli& m, Prompter& p, const ModelStyle& s) {
             return m.RAFC(p, 1, "P", "A", "RC", "0", "0", "0", 0.1, 1.0, 0.1, s);
         },
         div, "Error"},
        // (1 - f) D + f = 0: the exponent has no value
        {"ISC", 2.0f,
         [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.ISC(p, 1, "P", "0", "2", 0.1, 1.0, 0.1, s); },
         "An Error Occurred During ISC Model Elaboration", "Error"},
        // F above 1 with a fractional exponent
        {"FM F above 1", 0.3f,
         [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.FM(p, 1, "P", 0.5, 1.5, 0.5, s); },
         "An Error Occurred During FM Model Elaboration", "Error"},
        // the window's initial RFT texts: x = y = w = z = 0
        {"RFT", 1.0f,
         [](Modelli& m, Prompter& p, const ModelStyle& s) {
             return m.RFT(p, 1, "A", "P", "1", 10.0, 1.0, "0", "0", "0", "0", s);
         },
         "An Error Occurred During RFT Model Elaboration", "Error"},
        {"Mix step 0", 1.0f,
         [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.Mix(p, 1, "E1", "E2", "0", s); },
         "An Error Occurred During Mixing Model Elaboration", "Error"},
    };
    for (const Case& c : cases) {
        prompter.ClearRecords();
        state.models.ModelD[1] = state.models.ModelD[2] = c.D;
        state.operations.models.ModelStepCount = 77;
        state.ChangeModelMode = -1;
        state.models.ModelToChange = 1;
        EXPECT_FALSE(c.run(*mod, prompter, style)) << c.name;
        ASSERT_EQ(prompter.records.size(), 1u) << c.name;
        EXPECT_EQ(prompter.records[0].text, c.text) << c.name;
        EXPECT_EQ(prompter.records[0].title, c.title) << c.name;
        EXPECT_EQ(state.operations.models.ModelStepCount, 77) << c.name;
        EXPECT_EQ(state.ChangeModelMode, -1) << c.name;
        EXPECT_TRUE(NoModelWritten(state)) << c.name;
        for (int s = 0; s <= 10; ++s)
            for (int i = 1; i <= 2; ++i) EXPECT_TRUE(std::isfinite(At(s, i))) << c.name;
    }
}

TEST_F(ModelTest, RatesOutsideZeroToOneAndROfOneAreRefused) {
    for (const char* R : {"1", "1.2", "-0.1"}) {
        for (bool iso : {false, true}) {
            prompter.ClearRecords();
            state.operations.models.ModelResults(1, 1) = 42;
            const bool ran = iso ? mod->AFCiso(prompter, 1, "P", "A", R, 0.1, 1.0, 0.1, style)
                                 : mod->AFC(prompter, 1, "P", "A", R, 0.1, 1.0, 0.1, style);
            EXPECT_FALSE(ran) << R;
            ASSERT_EQ(prompter.records.size(), 1u);
            EXPECT_EQ(prompter.records[0].text, "R value must be 0<R<1");
            EXPECT_EQ(prompter.records[0].title, kProgramTitle);
            EXPECT_EQ(state.operations.models.ModelResults(1, 1), 42);
            EXPECT_EQ(state.graphs.GraphModelCount[1], 0);
        }
    }
}

TEST_F(ModelTest, ContinuousMeltingSkipsFOfOneWithOneMessage) {
    state.models.ModelD[1] = state.models.ModelD[2] = 0.1f;
    ASSERT_TRUE(mod->CM(prompter, 1, "P", "nd", 0.1, 1.0, 0.1, style));
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{"Attention in CM model F have to be <1"});
    EXPECT_EQ(state.operations.models.ModelStepCount, 9);
    // MP "nd" is 0: X = D, the fractional-melting curve with its exponent
    // formed in double (FM gives 387.420483 with it in single precision).
    EXPECT_DOUBLE_EQ(At(9, Row("La")), 387.420489);
}

}  // namespace
}  // namespace kalvora::test
