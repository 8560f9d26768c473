// The models that leave the frame in part: isotopic AFC, the replenished
// tapped fractionated chamber, element-against-element mixing, the ratio
// mixing hyperbolas and the spider crystallisation model.

#include "models/model_fixture.h"

#include <cmath>

namespace kalvora::test {
namespace {

TEST_F(ModelTest, IsotopicAfcMixesTheRatiosByTheElementsContributed) {
    // X Sr, Y 87Sr/86Sr; C0 400 (0.704), CA 200 (0.72), D 1, R 0.5.
    state.graphs.GraphXElement[1] = 3;
    state.graphs.GraphYElement[1] = 4;
    state.models.ModelD[1] = 1.0f;
    ASSERT_TRUE(mod->AFCiso(prompter, 1, "P", "A", "0.5", 0.1, 1.0, 0.1, style));
    const ModelReplayState& rows = state.operations.models;
    EXPECT_EQ(rows.ModelElementCount, 2);
    EXPECT_EQ(rows.ModelElementNames[1], "Sr");
    EXPECT_EQ(rows.ModelElementNames[2], "87Sr/86Sr");
    EXPECT_EQ(state.graphs.GraphModelXRow[1], 1);
    EXPECT_EQ(state.graphs.GraphModelYRow[1], 2);
    EXPECT_EQ(rows.ModelStepCount, 10);
    // DePaolo (1981): C = C0 f + CA R/(R-1+D) (1-f); the ratio is the mean of
    // the parent's and the assimilant's weighted by their element amounts.
    const double conc[] = {400, 380, 360, 340, 320, 300};
    const double ratio[] = {0.704, 0.704842, 0.705778, 0.706824, 0.708, 0.709333};
    for (int s = 1; s <= 6; ++s) {
        EXPECT_DOUBLE_EQ(At(s, 1), conc[s - 1]) << s;
        EXPECT_DOUBLE_EQ(At(s, 2), ratio[s - 1]) << s;
    }
    const auto d = ReadModelDescription(Explain(1, 1));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "AFCiso");
    EXPECT_EQ(d->params[1], " .5 ");
    EXPECT_EQ(d->params[3], "P");
    EXPECT_EQ(d->params[4], "A");
    // R = 0: fractional crystallisation, the ratio stays r0.
    state.models.ModelD[1] = 2.0f;
    ASSERT_TRUE(mod->AFCiso(prompter, 1, "P", "A", "0", 0.5, 1.0, 0.5, style));
    EXPECT_DOUBLE_EQ(At(2, 1), 200);
    EXPECT_DOUBLE_EQ(At(2, 2), 0.704);
    // An R text that is no plain number fails once a concentration is stored.
    prompter.ClearRecords();
    EXPECT_FALSE(mod->AFCiso(prompter, 1, "P", "A", "0.5x", 0.5, 1.0, 0.5, style));
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{"An Error Occurred During AFC Model Elaboration"});
    EXPECT_EQ(state.graphs.GraphModelCount[1], 2);
}

// Where the exponent of the isotopic AFC is 0 (D = 1 - R), or as near 0 as
// a single-precision D comes, the element follows C0 + Q ln F with
// Q = CA R / (R - 1) and the ratio mixes r0 C0 and rA Q ln F by it.
TEST_F(ModelTest, IsotopicAfcAtAZeroExponentFollowsTheLimit) {
    state.graphs.GraphXElement[1] = 3;
    state.graphs.GraphYElement[1] = 4;
    struct Case {
        const char* name;
        const char* R;
        float D;
    };
    for (const Case& c :
         {Case{"z exactly 0: R 0.5, D 0.5", "0.5", 0.5f}, Case{"R 0.3, D 0.7 as a float: z 1.7e-8", "0.3", 0.7f}}) {
        SCOPED_TRACE(c.name);
        prompter.ClearRecords();
        state.models.ModelD[1] = c.D;
        ASSERT_TRUE(mod->AFCiso(prompter, 1, "P", "A", c.R, 0.1, 1.0, 0.1, style));
        EXPECT_TRUE(prompter.MessageTexts().empty());
        ASSERT_EQ(state.operations.models.ModelStepCount, 10);
        const double R = QString::fromLatin1(c.R).toDouble();
        const double Q = 200 * R / (R - 1);
        double F = 1.0;
        for (int s = 1; s <= 10; ++s, F -= 0.1) {
            const double conc = 400 + Q * std::log(F);
            EXPECT_NEAR(At(s, 1), conc, 2e-6) << "F " << F;
            EXPECT_NEAR(At(s, 2), (0.704 * 400 + 0.72 * Q * std::log(F)) / conc, 2e-6) << "F " << F;
        }
    }
}

// The chamber computed cycle by cycle: it starts with mass M0 of
// composition Cz; every cycle crystallises x with the Rayleigh factor, taps
// y and adds w of Cw and z of Cz; the point is the melt after the next
// crystallisation.
std::vector<double> ChamberByCycles(double M0, double Cz, double Cw, double x, double y, double w, double z, double D,
                                    int cycles) {
    std::vector<double> out;
    for (int n = 0; n <= cycles; ++n) {
        double mass = M0;
        double element = M0 * Cz;
        for (int c = 0; c < n; ++c) {
            element = element * (1 - x - y) * std::pow(1 - x, D - 1) + w * Cw + z * Cz;
            mass = mass * (1 - x - y) + w + z;
        }
        out.push_back(element / mass * std::pow(1 - x, D - 1));
    }
    return out;
}

TEST_F(ModelTest, ReplenishedChamberFollowsTheChamberCycleByCycle) {
    AddSample("Z", {10, 10});
    AddSample("W", {20, 20});
    const int la = Row("La");
    struct Case {
        const char* name;
        double M0, x, y, w, z;
        float D;
        std::vector<double> expected;  // ModelResults, seven decimals
    } cases[] = {
        // a closed chamber with D = 1 keeps its composition
        {"closed", 1, 0.1, 0.1, 0, 0, 1.0f, {10, 10, 10, 10}},
        {"replenished", 1, 0.1, 0.1, 1, 0, 1.0f, {10, 15.5555556, 17.3770492, 18.2655827}},
        {"fractionating", 2, 0.1, 0.05, 0.3, 0.2, 0.5f, {}},
    };
    for (const Case& c : cases) {
        state.models.ModelD[1] = state.models.ModelD[2] = c.D;
        ASSERT_TRUE(mod->RFT(prompter, 1, "W", "Z", c.M0, 3.0, 1.0, c.y, c.x, c.w, c.z, style)) << c.name;
        EXPECT_EQ(state.operations.models.ModelStepCount, 4);
        const auto byCycles = ChamberByCycles(c.M0, 10, 20, c.x, c.y, c.w, c.z, c.D, 3);
        for (int s = 1; s <= 4; ++s) {
            if (!c.expected.empty()) {
                EXPECT_DOUBLE_EQ(At(s, la), c.expected[static_cast<size_t>(s - 1)]) << c.name;
            }
            EXPECT_NEAR(At(s, la), byCycles[static_cast<size_t>(s - 1)], 6e-8) << c.name << " cycle " << s - 1;
        }
    }
    // The file carries six decimals; cycle steps of 3 give cycles 0, 3, 6, 9.
    const auto curve = ReadModelCurve(Curve(1, 2));
    ASSERT_TRUE(curve);
    EXPECT_DOUBLE_EQ(curve->values[static_cast<size_t>(2 + la - 1)], 15.555556);
    ASSERT_TRUE(mod->RFT(prompter, 1, "W", "Z", 1.0, 10.0, 3.0, 0.1, 0.1, 1.0, 0.0, style));
    EXPECT_EQ(state.operations.models.ModelStepCount, 4);
    const auto d = ReadModelDescription(Explain(1, 4));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "RFT");
    const std::array<QString, 10> params = {"", " .1 ", " .1 ", "Z", "W", " 1 ", " 0 ", " 10 ", " 3 ", " 1 "};
    EXPECT_EQ(d->params, params);
}

TEST_F(ModelTest, MixingRunsFromEndMemberOneToEndMemberTwo) {
    const int la = Row("La");
    ASSERT_TRUE(mod->Mix(prompter, 1, "E1", "E2", 0.25, style));
    EXPECT_EQ(state.operations.models.ModelStepCount, 3);
    const double expected[] = {10, 12.5, 15, 17.5, 20};
    for (int s = 0; s <= 4; ++s) EXPECT_DOUBLE_EQ(At(s, la), expected[s]);
    const auto c = ReadModelCurve(Curve(1, 1));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->steps, 5);
    ASSERT_EQ(c->values.size(), 10u);
    EXPECT_DOUBLE_EQ(c->values[static_cast<size_t>(la - 1)], 10);
    EXPECT_DOUBLE_EQ(c->values[static_cast<size_t>(8 + la - 1)], 20);
    const auto d = ReadModelDescription(Explain(1, 1));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "mixing (Elem Vs Elem)");
    EXPECT_EQ(d->params[5], "E1");
    EXPECT_EQ(d->params[6], "E2");
    EXPECT_EQ(d->dTexts, (std::vector<QString>{"/", "/"}));
    // 0.1 gives 11 steps in the file; 1 gives the two end members only.
    ASSERT_TRUE(mod->Mix(prompter, 1, "E1", "E2", "0.1", style));
    EXPECT_EQ(state.operations.models.ModelStepCount, 9);
    EXPECT_DOUBLE_EQ(At(5, la), 15);
    ASSERT_TRUE(mod->Mix(prompter, 1, "E1", "E2", 1.0, style));
    EXPECT_EQ(ReadModelCurve(Curve(1, 3))->steps, 2);
    // A step whose reciprocal is no whole number changes nothing.
    prompter.ClearRecords();
    state.ChangeModelMode = -1;
    state.models.ModelToChange = 1;
    EXPECT_FALSE(mod->Mix(prompter, 1, "E1", "E2", 0.3, style));
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{"An Error Occurred"});
    EXPECT_EQ(state.ChangeModelMode, -1);
    EXPECT_EQ(state.graphs.GraphModelCount[1], 3);
    // Negative steps and more than 5000 steps are refused.
    EXPECT_FALSE(mod->Mix(prompter, 1, "E1", "E2", -0.5, style));
    EXPECT_FALSE(mod->Mix(prompter, 1, "E1", "E2", 0.0001, style));
    ASSERT_FALSE(prompter.MessageTexts().empty());
    EXPECT_EQ(prompter.MessageTexts().back(), Modelli::kTooManySteps);
}

TEST_F(ModelTest, MixingRebuildsDerivedRowsAtTheEndMembersToo) {
    const int ratio = AddColumn("La/Yb");
    state.graphs.GraphXElement[1] = static_cast<int16_t>(ratio);
    state.operations.models.XRecipe[1] = "A/B";
    state.operations.models.XRecipe[2] = "2";
    state.operations.models.XRecipe[3] = "1";
    ASSERT_TRUE(mod->Mix(prompter, 1, "E1", "E2", 0.5, style));
    EXPECT_EQ(state.operations.models.ModelStepCount, 1);
    EXPECT_DOUBLE_EQ(At(0, 3), 2);
    EXPECT_DOUBLE_EQ(At(2, 3), 20.0 / 15);
    EXPECT_EQ(state.graphs.GraphModelXRow[1], 3);
    const auto c = ReadModelCurve(Curve(1, 1));
    ASSERT_TRUE(c);
    // E1 10/5, the mixture 15/10, E2 20/15.
    EXPECT_DOUBLE_EQ(c->values[2], 2);
    EXPECT_DOUBLE_EQ(c->values[5], 1.5);
    EXPECT_DOUBLE_EQ(c->values[8], 1.333333);
}

TEST_F(ModelTest, RatioMixingHyperbolas) {
    // The general mixing equation: a ratio mixes weighted by its
    // denominator; end members (1, 1) and (2, 2), X denominators 1 and 3.
    state.graphs.CurrentGraph = 4;
    ASSERT_TRUE(mod->MixRR1(prompter, 1, 1.0, 1.0, 2.0, 2.0, 1.0, 3.0, 1.0, 1.0, style));
    EXPECT_EQ(state.graphs.CurrentGraph, 1);
    const double xs[] = {2, 1.964286, 1.923077, 1.875, 1.818182, 1.75, 1.666667, 1.5625, 1.428571, 1.25, 1};
    EXPECT_EQ(state.operations.models.ModelStepCount, 11);
    for (int n = 1; n <= 11; ++n) {
        EXPECT_DOUBLE_EQ(At(n, 1), xs[n - 1]) << n;
        EXPECT_NEAR(At(n, 2), 2 - 0.1 * (n - 1), 1e-12) << n;
    }
    const std::string curve = ReadFileBytes(Curve(1, 1));
    EXPECT_EQ(std::count(curve.begin(), curve.end(), '\n'), 3 + 22);
    EXPECT_NE(curve.find("\r\n 1.964286 \r\n"), std::string::npos);
    const auto d = ReadModelDescription(Explain(1, 1));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "Mixing(R-R)");
    const std::array<QString, 10> params = {"", " 1 ", " 1 ", " 2 ", " 2 ", " 1 ", " 3 ", " 1 ", " 1 ", "/"};
    EXPECT_EQ(d->params, params);
    // The same hyperbola stepped along X: Y = (X - 4) / (2X - 5).
    ASSERT_TRUE(mod->MixRR(prompter, 1, 1.0, 1.0, 2.0, 2.0, 1.0, 3.0, 1.0, 1.0, style));
    EXPECT_EQ(state.operations.models.ModelStepCount, 41);
    for (int n = 1; n <= 41; ++n) {
        const double X = At(n, 1);
        EXPECT_NEAR(At(n, 2), (X - 4) / (2 * X - 5), 1e-6) << n;
    }
    EXPECT_DOUBLE_EQ(At(31, 1), 1.75);
    EXPECT_DOUBLE_EQ(At(31, 2), 1.5);
    ASSERT_TRUE(mod->MixRE(prompter, 1, 1.0, 1.0, 2.0, 2.0, 1.0, 1.0, style));
    EXPECT_EQ(state.operations.models.ModelStepCount, 100);
    // X the mixture's denominator element, or its reciprocal.
    ASSERT_TRUE(mod->MixRE1(prompter, 1, 1.0, 1.0, 2.0, 2.0, 2.0, 4.0, style));
    EXPECT_DOUBLE_EQ(At(1, 1), 4);
    EXPECT_DOUBLE_EQ(At(6, 1), 3);
    ASSERT_TRUE(mod->MixRunoSuE1(prompter, 1, 1.0, 1.0, 2.0, 2.0, 2.0, 4.0, style));
    EXPECT_DOUBLE_EQ(At(1, 1), 0.25);
    EXPECT_EQ(ReadModelDescription(Explain(1, 5))->title, "Mixing(R-1/E)");
    EXPECT_EQ(state.graphs.GraphModelCount[1], 5);
    // A zero denominator at the first point: a message and no model.
    prompter.ClearRecords();
    EXPECT_FALSE(mod->MixRR1(prompter, 1, 1.0, 1.0, 2.0, 2.0, 1.0, 1.0, 1.0, 0.0, style));
    EXPECT_FALSE(mod->MixRunoSuE1(prompter, 1, 1.0, 1.0, 2.0, 2.0, 1.0, 0.0, style));
    EXPECT_EQ(prompter.MessageTexts(), (std::vector<QString>(2, "An Error Occurred During Mixing Model Elaboration")));
    EXPECT_EQ(state.graphs.GraphModelCount[1], 5);
    EXPECT_FALSE(std::filesystem::exists(Explain(1, 6)));
}

class SpiderModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        const char* ree[] = {"La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};
        for (int k = 1; k <= 15; ++k) state.ReeNames[static_cast<size_t>(k)] = QString::fromLatin1(ree[k - 1]);
        for (const char* name : {"Ce", "Pr", "Tb"}) columns.push_back(AddColumn(name));
        const int s = AddSample("S", {10});
        state.SampleValues(s, columns[0]) = 10;
        state.SampleValues(s, columns[1]) = 10;
        state.SampleValues(s, columns[2]) = -12345.67;
        state.models.ModelD[1] = 2.0f;   // La
        state.models.ModelD[2] = 0.5f;   // Ce
        state.models.ModelD[3] = 1.0f;   // Pr
        state.models.ModelD[9] = 0.5f;   // Tb
        state.models.ModelD[14] = 2.0f;  // Yb (no value in S)
    }
    std::vector<int> columns;
};

TEST_F(SpiderModelTest, WritesOneFilePerGraphAndModel) {
    ASSERT_TRUE(mod->SpiderFC(prompter, 2, "S", "0.5", style));
    EXPECT_EQ(state.graphs.GraphSpiderModelCount[2], 1);
    std::string expected = "2,\"S\",\"0.5\",1,255,3,4,65280,2\r\n\"La\",5\r\n\"Ce\",14.142136\r\n\"Pr\",10\r\n";
    for (const char* r : {"Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"})
        expected += std::string("\"") + r + "\",0\r\n";
    EXPECT_EQ(ReadFileBytes(SpiderModelFileName(state.DataFolder(), 2, 1)), expected);
    // Another graph's first spider model is a file of its own.
    ASSERT_TRUE(mod->SpiderFC(prompter, 3, "S", "1", style));
    EXPECT_EQ(ReadFileBytes(SpiderModelFileName(state.DataFolder(), 2, 1)), expected);
    EXPECT_NE(ReadFileBytes(SpiderModelFileName(state.DataFolder(), 3, 1)).find("\"Ce\",10\r\n"), std::string::npos);
    // F 0: D above 1 gives 0, D 1 the starting value.
    state.models.ModelD[2] = 3.0f;
    ASSERT_TRUE(mod->SpiderFC(prompter, 2, "S", 0.0, style));
    EXPECT_EQ(state.graphs.GraphSpiderModelCount[2], 2);
    const std::string second = ReadFileBytes(SpiderModelFileName(state.DataFolder(), 2, 2));
    EXPECT_NE(second.find("\"La\",0\r\n\"Ce\",0\r\n\"Pr\",10\r\n"), std::string::npos);
}

TEST_F(SpiderModelTest, ANonFiniteValueOrAFailedWriteCountsNoModel) {
    // F 0 with D below 1 has no value.
    state.models.ModelD[1] = 1.0f;
    EXPECT_FALSE(mod->SpiderFC(prompter, 2, "S", "0", style));
    EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{"An Error Occurred During FC Model Elaboration"});
    EXPECT_EQ(state.graphs.GraphSpiderModelCount[2], 0);
    EXPECT_FALSE(std::filesystem::exists(SpiderModelFileName(state.DataFolder(), 2, 1)));
    std::filesystem::remove_all(state.DataFolder());
    EXPECT_FALSE(mod->SpiderFC(prompter, 2, "S", "0.5", style));
    EXPECT_EQ(state.graphs.GraphSpiderModelCount[2], 0);
}

}  // namespace
}  // namespace kalvora::test

namespace kalvora::test {
namespace {

// A missing value (-12345.67) of a parent, an end member or a magma is no
// concentration: Mix, the two batch meltings and RFT give that row missing
// points (0, which the curve does not draw), and the other row its curve.
TEST_F(ModelTest, AMissingInputGivesMissingPointsNotACurve) {
    AddSample("E1m", {kMissingValue, 5});  // La missing, Yb 5
    AddSample("Pm", {kMissingValue, 100});
    AddSample("Wm", {20, kMissingValue});
    AddSample("Zm", {10, 10});
    const int la = Row("La"), yb = Row("Yb");
    struct Case {
        const char* name;
        std::function<bool()> run;
        int firstStep, lastStep;
        int missingRow, keptRow;
    };
    const std::vector<Case> cases = {
        {"Mix, end member one missing La", [&] { return mod->Mix(prompter, 1, "E1m", "E2", 0.25, style); }, 0, 4, la,
         yb},
        {"Mix, end member two missing La", [&] { return mod->Mix(prompter, 1, "E2", "E1m", 0.25, style); }, 0, 4, la,
         yb},
        {"BM, parent missing La", [&] { return mod->BM(prompter, 1, "Pm", 0.0, 1.0, 0.25, style); }, 1, 5, la, yb},
        {"BM non-modal, parent missing La", [&] { return mod->BMnonModal(prompter, 1, "Pm", 0.0, 1.0, 0.25, style); },
         1, 5, la, yb},
        {"RFT, added magma missing Yb",
         [&] { return mod->RFT(prompter, 1, "Wm", "Zm", 1.0, 3.0, 1.0, 0.1, 0.1, 1, 0, style); }, 1, 4, yb, la},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.models.ModelD[1] = state.models.ModelD[2] = 0.5f;
        state.models.NonModalD0[1] = state.models.NonModalD0[2] = 0.2f;
        state.models.NonModalP[1] = state.models.NonModalP[2] = 0.5f;
        prompter.ClearRecords();
        ASSERT_TRUE(c.run());
        EXPECT_TRUE(prompter.MessageTexts().empty());
        for (int s = c.firstStep; s <= c.lastStep; ++s) {
            EXPECT_EQ(At(s, c.missingRow), 0) << "step " << s;
            EXPECT_GT(At(s, c.keptRow), 0) << "step " << s;
        }
        const auto curve = ReadModelCurve(Curve(1, state.graphs.GraphModelCount[1]));
        ASSERT_TRUE(curve);
        for (double v : curve->values) EXPECT_GE(v, 0);  // no -12345.67, no -6167.835
    }
}

// A second check of the zero-exponent limits, by values worked by hand and
// by another road: RAFC without recharge (rr 0) is AFC with R = ra / Rc,
// and the X row of the isotopic AFC is the AFC curve of that element.  At
// F 0.5 (the sixth step) the limit C0 + Q ln F gives, with ln 0.5 =
// -0.693147: AFC (C0 100, CA 50, R 0.5) 100 + 50 x 0.693147 = 134.657359;
// with R 0.3 (Q -21.428571) 114.853154; RAFC (ra 0.2, rr 0.3, Rc 1, CA 50,
// CR 200: Q -140) 197.040605; the isotopic AFC (Sr 400 and 200, R 0.5: Q
// -200) 538.629436 and the ratio (0.704 x 400 + 0.72 x 138.629436) /
// 538.629436 = 0.708118.
TEST_F(ModelTest, ZeroExponentLimitsAgreeWithValuesWorkedByHandAndWithEachOther) {
    const int la = Row(QStringLiteral("La"));
    struct Case {
        const char* name;
        float D;
        std::function<bool()> run;
        int row;
        double atHalf;
    };
    const Case cases[] = {
        {"AFC R 0.5, D 0.5", 0.5f, [&] { return mod->AFC(prompter, 1, "P", "A", "0.5", 0.1, 1.0, 0.1, style); }, la,
         134.657359},
        {"AFC R 0.3, D 0.7", 0.7f, [&] { return mod->AFC(prompter, 1, "P", "A", "0.3", 0.1, 1.0, 0.1, style); }, la,
         114.853154},
        {"RAFC ra 0.2, rr 0.3, Rc 1, D 0.5", 0.5f,
         [&] { return mod->RAFC(prompter, 1, "P", "A", "RC", "0.2", "0.3", "1", 0.1, 1.0, 0.1, style); }, la,
         197.040605},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.models.ModelD[1] = state.models.ModelD[2] = c.D;
        prompter.ClearRecords();
        ASSERT_TRUE(c.run());
        EXPECT_TRUE(prompter.MessageTexts().empty());
        EXPECT_NEAR(At(6, c.row), c.atHalf, 1.5e-6);
    }

    // RAFC without recharge and AFC of the same rate, step by step.
    state.models.ModelD[1] = state.models.ModelD[2] = 0.5f;
    ASSERT_TRUE(mod->AFC(prompter, 1, "P", "A", "0.5", 0.1, 1.0, 0.1, style));
    std::vector<double> afc;
    for (int s = 1; s <= 9; ++s) afc.push_back(At(s, la));
    ASSERT_TRUE(mod->RAFC(prompter, 1, "P", "A", "RC", "0.5", "0", "1", 0.1, 1.0, 0.1, style));
    ASSERT_EQ(state.operations.models.ModelStepCount, 9);
    for (int s = 1; s <= 9; ++s) EXPECT_NEAR(At(s, la), afc[static_cast<size_t>(s - 1)], 1e-6) << "step " << s;

    // The isotopic AFC on Sr and 87Sr/86Sr.
    state.graphs.GraphXElement[1] = 3;
    state.graphs.GraphYElement[1] = 4;
    state.models.ModelD[1] = 0.5f;
    ASSERT_TRUE(mod->AFCiso(prompter, 1, "P", "A", "0.5", 0.1, 1.0, 0.1, style));
    EXPECT_NEAR(At(6, 1), 538.629436, 1.5e-6);
    EXPECT_NEAR(At(6, 2), 0.708118, 1.5e-6);
}

// A second check of the missing values of the element mixing, by values
// worked by hand and read back from the curve file: E1m lacks La (Yb 5),
// E2 has La 20 and Yb 15; in steps of 0.25 Yb runs 5, 7.5, 10, 12.5, 15
// and La has no value anywhere, the end of E2 included.
TEST_F(ModelTest, AMixingWithAnEndMemberMissingAValueByHand) {
    AddSample("E1m", {kMissingValue, 5});
    ASSERT_TRUE(mod->Mix(prompter, 1, "E1m", "E2", 0.25, style));
    const int la = Row("La"), yb = Row("Yb");
    const auto curve = ReadModelCurve(Curve(1, state.graphs.GraphModelCount[1]));
    ASSERT_TRUE(curve);
    ASSERT_EQ(curve->rows, 2);
    std::vector<double> laSteps, ybSteps;
    for (int s = 0; s < curve->steps; ++s) {
        laSteps.push_back(curve->values[static_cast<size_t>(s * 2 + la - 1)]);
        ybSteps.push_back(curve->values[static_cast<size_t>(s * 2 + yb - 1)]);
    }
    EXPECT_EQ(ybSteps, (std::vector<double>{5, 7.5, 10, 12.5, 15}));
    for (double v : laSteps) EXPECT_EQ(v, 0);
    EXPECT_EQ(At(4, la), 0);  // E2's own La is no point of this curve either
}

}  // namespace
}  // namespace kalvora::test
