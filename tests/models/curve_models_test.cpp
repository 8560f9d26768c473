// Worked points of every curve model against the closed forms of the
// literature (Rayleigh fractionation, equilibrium crystallisation, in-situ
// crystallisation, zone refining, modal and non-modal batch melting,
// fractional and continuous melting, DePaolo's AFC and its recharge form),
// computed independently at the precision each model keeps (D and its
// differences single precision) and rounded to six decimals.

#include "models/model_fixture.h"

#include <cmath>
#include <functional>

namespace kalvora::test {
namespace {

struct CurveCase {
    const char* name;
    float D;
    std::function<bool(Modelli&, Prompter&, const ModelStyle&)> run;
    int steps;                     // the model's step count
    std::vector<double> expected;  // row La, steps 1, 2, ...
};

class CurveModelTest : public ModelTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(CurveModelTest, ReproducesTheClosedForm) {
    const CurveCase& c = GetParam();
    state.models.ModelD[1] = c.D;
    state.models.ModelD[2] = c.D;
    state.models.NonModalD0[1] = state.models.NonModalD0[2] = 0.2f;
    state.models.NonModalP[1] = state.models.NonModalP[2] = 0.5f;
    ASSERT_TRUE(c.run(*mod, prompter, style)) << prompter.MessageTexts().size();
    EXPECT_EQ(state.operations.models.ModelStepCount, c.steps);
    const int la = Row(QStringLiteral("La"));
    for (size_t s = 0; s < c.expected.size(); ++s)
        EXPECT_DOUBLE_EQ(At(static_cast<int>(s) + 1, la), c.expected[s]) << c.name << " step " << s + 1;
    EXPECT_EQ(state.graphs.GraphModelCount[1], 1);
    EXPECT_TRUE(prompter.MessageTexts().empty());
}

const QVariant kFrom(0.1), kTo(1.0), kStep(0.1);

INSTANTIATE_TEST_SUITE_P(
    Models, CurveModelTest,
    ::testing::Values(
        // C/C0 = F^(D-1)
        CurveCase{"FC",
                  0.1f,
                  [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.FC(p, 1, "P", kFrom, kTo, kStep, s); },
                  10,
                  {100, 109.946584, 122.241595, 137.851584, 158.366701, 186.606595, 228.110879, 295.522708, 425.669945,
                   794.328191}},
        // C/C0 = 1 / (D + F(1 - D)), F never the From value
        CurveCase{"EC",
                  0.1f,
                  [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.EC(p, 1, "P", kFrom, kTo, kStep, s); },
                  9,
                  {100, 109.89011, 121.951219, 136.986301, 156.25, 181.818182, 217.391304, 270.27027, 357.142856}},
        // C/C0 = M^((D-1)f / ((1-f)D + f)), f = 0.5
        CurveCase{"ISC",
                  0.1f,
                  [](Modelli& m, Prompter& p, const ModelStyle& s) {
                      return m.ISC(p, 1, "P", "0", "0.5", kFrom, kTo, kStep, s);
                  },
                  9,
                  {100, 109.002873, 120.030056, 133.886862, 151.884204}},
        // C/C0 = 1/D - (1/D - 1) e^(-Dn), n from one step after From
        CurveCase{"ZR",
                  0.1f,
                  [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.ZR(p, 1, "P", 0.0, 5.0, kStep, s); },
                  50,
                  {108.95515, 117.821194, 126.59902, 135.289505, 143.893518}},
        // modal batch melting: D and 1 - D single precision
        CurveCase{"BM",
                  0.1f,
                  [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.BM(p, 1, "P", kFrom, kTo, kStep, s); },
                  10,
                  {100.000002, 109.890112, 121.951222, 136.986304, 156.250003, 181.818185, 217.391308, 270.270274,
                   357.142861, 526.315792}},
        // non-modal: C/C0 = 1 / (D0 + F(1 - P)), D0 0.2, P 0.5
        CurveCase{
            "BMnonModal",
            0.1f,
            [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.BMnonModal(p, 1, "P", kFrom, kTo, kStep, s); },
            10,
            {142.857142, 153.846153, 166.666666, 181.818181, 199.999999, 222.222221, 249.999998, 285.714283, 333.33333,
             399.999995}},
        // instantaneous fractional melt: C/C0 = (1/D)(1 - F)^(1/D - 1)
        CurveCase{"FM",
                  0.1f,
                  [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.FM(p, 1, "P", kFrom, 0.9, kStep, s); },
                  9,
                  {0.000001, 0.000512, 0.019683, 0.262144, 1.953125, 10.077696, 40.353606, 134.217726, 387.420483}},
        // continuous melting, X = D(1 - MP) + MP, MP 0.2
        CurveCase{
            "CM",
            0.1f,
            [](Modelli& m, Prompter& p, const ModelStyle& s) { return m.CM(p, 1, "P", "0.2", kFrom, 0.9, kStep, s); },
            9,
            {0.958106, 5.694958, 16.154616, 33.850701, 60.08483, 96.022665, 142.732425, 201.20779, 272.382906}},
        // DePaolo: C/C0 = f + (R/(R-1+D)) (CA/C0)(1 - f), f = F^(-(R-1+D)/(R-1)); D 2, R 0.5, CA 50
        CurveCase{"AFC",
                  2.0f,
                  [](Modelli& m, Prompter& p, const ModelStyle& s) {
                      return m.AFC(p, 1, "P", "A", "0.5", kFrom, kTo, kStep, s);
                  },
                  10,
                  {100, 77.416667, 59.333333, 45.25, 34.666667, 27.083333, 22, 18.916667, 17.333333, 16.75}},
        // with recharge: ra 1.2, rr 0.5, Rc 1, CA 50, CR 200, D 0.5
        CurveCase{"RAFC",
                  0.5f,
                  [](Modelli& m, Prompter& p, const ModelStyle& s) {
                      return m.RAFC(p, 1, "P", "A", "RC", "1.2", "0.5", "1", kFrom, kTo, kStep, s);
                  },
                  9,
                  {100, 93.401417, 84.46695, 71.897046, 53.314745, 23.955286, -27.013954, -129.234977, -392.820863}},
        // a shrinking chamber without recharge is AFC with R = ra/Rc (the
        // recharge box names no sample: the assimilant stands for it)
        CurveCase{"RAFC shrinking",
                  2.0f,
                  [](Modelli& m, Prompter& p, const ModelStyle& s) {
                      return m.RAFC(p, 1, "P", "A", "select", "0.5", "0", "1", kFrom, kTo, kStep, s);
                  },
                  9,
                  {100, 77.416667, 59.333333, 45.25, 34.666667, 27.083333, 22, 18.916667, 17.333333}}),
    [](const ::testing::TestParamInfo<CurveCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// The step counts of the loop rule: start, end and step taken once, the
// step accumulated, a pass while the variable has not passed the end.
TEST(ModelLoopRule, StepCounts) {
    struct Case {
        double start, end, step;
        int passes;
    } cases[] = {
        {1, 0.1, -0.1, 10},       // FC From 0.1 To 1 Step 0.1
        {1, 0.1 + 0.1, -0.1, 9},  // EC and ISC end one step above From
        {0 + 0.1, 5, 0.1, 50},    // ZR From 0 To 5 Step 0.1
        {0.9, 0.1, -0.1, 9},      // melting From 0.1 To 0.9
        {1, 0.05, -0.05, 19},     // AFC From 0.05 To 1 Step 0.05: the 20th F lies below 0.05
        {0, 10, 1, 11},           // RFT cycles 0..10
        {0, 10, 3, 4},            // cycles 0, 3, 6, 9
        {0, -1, 1, 0},            // a negative last cycle
        {0.1, 1, -0.1, 0},        // start below the end with a negative step
        {1, 2, 0.01, 100},        // MixRE from 1 to 2: X passes 2 by a hair
        {1, 2, 0.025, 41},        // MixRR
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountLoopPasses(c.start, c.end, c.step, kMaxModelSteps), c.passes)
            << c.start << " " << c.end << " " << c.step;
}

}  // namespace
}  // namespace kalvora::test

namespace kalvora::test {
namespace {

// Limits where a model must give back the parent, or another model's curve.
TEST_F(ModelTest, LimitingCasesOfTheModels) {
    ModelsState& m = state.models;
    ModelReplayState& rows = state.operations.models;
    const int la = Row("La");
    auto curve = [&](const std::function<bool()>& run) {
        EXPECT_TRUE(run());
        std::vector<double> v;
        for (int s = 1; s <= rows.ModelStepCount; ++s) v.push_back(At(s, la));
        return v;
    };
    const std::vector<double> parent(10, 100);
    m.ModelD[1] = m.ModelD[2] = 1.0f;
    EXPECT_EQ(curve([&] { return mod->FC(prompter, 1, "P", 0.1, 1.0, 0.1, style); }), parent);
    EXPECT_EQ(curve([&] { return mod->BM(prompter, 1, "P", 0.1, 1.0, 0.1, style); }), parent);
    EXPECT_EQ(curve([&] { return mod->EC(prompter, 1, "P", 0.1, 1.0, 0.1, style); }), std::vector<double>(9, 100));
    EXPECT_EQ(curve([&] { return mod->FM(prompter, 1, "P", 0.1, 0.9, 0.1, style); }), std::vector<double>(9, 100));
    m.ModelD[1] = m.ModelD[2] = 0.3f;
    EXPECT_EQ(curve([&] { return mod->CM(prompter, 1, "P", "1", 0.1, 0.9, 0.1, style); }), std::vector<double>(9, 100));
    EXPECT_EQ(curve([&] { return mod->ISC(prompter, 1, "P", "0", "0", 0.1, 1.0, 0.1, style); }),
              std::vector<double>(9, 100));
    // ISC with f = 1 is Rayleigh fractionation; AFC with R = 0 too.
    const auto fc = curve([&] { return mod->FC(prompter, 1, "P", 0.2, 1.0, 0.1, style); });
    EXPECT_EQ(curve([&] { return mod->ISC(prompter, 1, "P", "0", "1", 0.1, 1.0, 0.1, style); }), fc);
    EXPECT_EQ(curve([&] { return mod->AFC(prompter, 1, "P", "A", "0", 0.2, 1.0, 0.1, style); }), fc);
}

// Where the exponent z of AFC or RAFC is 0 (D = 1 - R, D = 1 - (ra + rr) / Rc),
// or as near 0 as a single-precision D comes, the curve is the limit
// C0 + Q ln F: Q = CA R / (R - 1) for AFC, (ra CA + rr CR) / (ra + rr - Rc)
// for RAFC.  P has La 100, A 50, RC 200.
TEST_F(ModelTest, AfcAndRafcAtAZeroExponentFollowTheLimit) {
    struct Case {
        const char* name;
        float D;
        std::function<bool()> run;
        double Q;
        int steps;
    };
    const double afcQ = 50 * 0.3 / (0.3 - 1), afcHalfQ = 50 * 0.5 / (0.5 - 1);
    const std::vector<Case> cases = {
        {"RAFC z exactly 0: ra 0.2, rr 0.3, Rc 1, D 0.5", 0.5f,
         [&] { return mod->RAFC(prompter, 1, "P", "A", "RC", "0.2", "0.3", "1", 0.1, 1.0, 0.1, style); },
         (0.2 * 50 + 0.3 * 200) / (0.2 + 0.3 - 1), 9},
        {"AFC z exactly 0: R 0.5, D 0.5", 0.5f,
         [&] { return mod->AFC(prompter, 1, "P", "A", "0.5", 0.1, 1.0, 0.1, style); }, afcHalfQ, 10},
        {"AFC R 0.3, D 0.7 as a float: z 1.7e-8", 0.7f,
         [&] { return mod->AFC(prompter, 1, "P", "A", "0.3", 0.1, 1.0, 0.1, style); }, afcQ, 10},
        {"AFC R 0, D 1: Rayleigh with D 1 keeps C0", 1.0f,
         [&] { return mod->AFC(prompter, 1, "P", "A", "0", 0.1, 1.0, 0.1, style); }, 0, 10},
    };
    const int la = Row(QStringLiteral("La"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.ClearRecords();
        state.models.ModelD[1] = state.models.ModelD[2] = c.D;
        ASSERT_TRUE(c.run());
        EXPECT_TRUE(prompter.MessageTexts().empty());
        ASSERT_EQ(state.operations.models.ModelStepCount, c.steps);
        double F = 1.0;
        for (int s = 1; s <= c.steps; ++s, F -= 0.1) EXPECT_NEAR(At(s, la), 100 + c.Q * std::log(F), 2e-6) << "F " << F;
    }

    // Just beyond the bound the general form is kept: D 0.5 + 2^-19 beside
    // R 0.5 gives z about 4e-6 and the curve of the closed form.
    const float D = 0.5f + 1.0f / (1 << 19);
    state.models.ModelD[1] = state.models.ModelD[2] = D;
    ASSERT_TRUE(mod->AFC(prompter, 1, "P", "A", "0.5", 0.1, 1.0, 0.1, style));
    const double sum = (0.5 - 1) + double(D), z = sum / (0.5 - 1);
    double F = 1.0;
    for (int s = 1; s <= 10; ++s, F -= 0.1) {
        const double f = std::pow(F, -z);
        EXPECT_NEAR(At(s, la), 100 * f + 50 * (0.5 / sum) * (1 - f), 2e-6) << "F " << F;
    }
}

TEST_F(ModelTest, AfcAndRafcDescriptionSlots) {
    state.models.ModelD[1] = state.models.ModelD[2] = 2.0f;
    ASSERT_TRUE(mod->AFC(prompter, 1, "P", "A", "0.50", 0.5, 1.0, 0.5, style));
    auto d = ReadModelDescription(Explain(1, 1));
    ASSERT_TRUE(d);
    std::array<QString, 10> afc = {"", "0.50", "/", "P", "A", "/", "/", "/", "/", "/"};
    EXPECT_EQ(d->params, afc);
    ASSERT_TRUE(mod->RAFC(prompter, 1, "P", "A", "RC", "1.2", "0.5abc", "1", 0.5, 1.0, 0.25, style));
    d = ReadModelDescription(Explain(1, 2));
    ASSERT_TRUE(d);
    std::array<QString, 10> rafc = {"", " .5 ", " 1.2 ", "P", "A", " 1 ", "RC", "/", "/", "/"};
    EXPECT_EQ(d->title, "RAFC");
    EXPECT_EQ(d->params, rafc);
    EXPECT_EQ(d->dTexts, (std::vector<QString>{"2", "2"}));
}

}  // namespace
}  // namespace kalvora::test
