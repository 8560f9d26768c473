// The model description and curve files byte for byte, the number form,
// the six-decimal rounding, and the readers that the model windows and the
// redraw share.

#include "models/model_fixture.h"
#include "state/decimal_rounding.h"

#include <cmath>
#include <random>

namespace kalvora::test {
namespace {

std::string Zone(const std::string& field) { return field + std::string(14 - field.size(), ' '); }

TEST_F(ModelTest, FcFilesByteForByte) {
    const int si = AddColumn("SiO2");
    const int mg = AddColumn("MgO");
    const int s1 = AddSample("S1", {});
    state.SampleValues(s1, si) = 50;
    state.SampleValues(s1, mg) = 8;
    PlainAxes(si, mg);
    state.models.ModelD[1] = 0.1f;
    state.models.ModelD[2] = 2.0f;
    ASSERT_TRUE(mod->FC(prompter, 1, "S1", 0.5, 1.0, 0.5, style));
    EXPECT_EQ(ReadFileBytes(Explain(1, 1)),
              "FC\r\n/\r\n/\r\nS1\r\n/\r\n/\r\n/\r\n/\r\n/\r\n/\r\n 2 \r\nSiO2\r\nMgO\r\n .1 \r\n 2 \r\n");
    const std::string head =
        Zone(" 2 ") + Zone(" 2 ") + Zone(" 1 ") + Zone(" 255 ") + Zone(" 3 ") + Zone(" 4 ") + Zone(" 65280 ") + " 2 ";
    // F = 1 gives the parent; F = 0.5 gives 50 x 0.5^(0.1 - 1) and 8 x 0.5^(2 - 1).
    EXPECT_EQ(ReadFileBytes(Curve(1, 1)), head + "\r\nSiO2\r\nMgO\r\n 50 \r\n 8 \r\n 93.303298 \r\n 4 \r\n");
    EXPECT_EQ(state.graphs.GraphModelXRow[1], 1);
    EXPECT_EQ(state.graphs.GraphModelYRow[1], 2);
}

TEST_F(ModelTest, ZeroStepsWriteHeadAndNamesOnly) {
    // From above To with a positive step: no pass.
    ASSERT_TRUE(mod->FC(prompter, 1, "P", 1.0, 0.5, 0.1, style));
    EXPECT_EQ(state.operations.models.ModelStepCount, 0);
    const auto curve = ReadModelCurve(Curve(1, 1));
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->steps, 0);
    EXPECT_EQ(curve->names, (std::vector<QString>{"Yb", "La"}));
    EXPECT_TRUE(curve->values.empty());
}

TEST(ModelNumberForm, Fields) {
    struct Case {
        double v;
        NumberPrecision p;
        const char* text;
    } cases[] = {
        {0.5, NumberPrecision::Double, " .5 "},
        {-0.5, NumberPrecision::Double, "-.5 "},
        {0, NumberPrecision::Double, " 0 "},
        {3, NumberPrecision::Double, " 3 "},
        {0.1f, NumberPrecision::Single, " .1 "},
        {2.0f, NumberPrecision::Single, " 2 "},
        {0.000001, NumberPrecision::Double, " 1E-06 "},
        {186.606595, NumberPrecision::Double, " 186.606595 "},
        {-12345.67, NumberPrecision::Double, "-12345.67 "},
        {12345678.0f, NumberPrecision::Single, " 1.234568E+07 "},
        {1.0 / 3.0, NumberPrecision::Double, " .333333333333333 "},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberForm(c.v, c.p), c.text) << c.v;
    EXPECT_EQ(IntegerForm(-3), "-3 ");
    EXPECT_EQ(VariantForm(QVariant(QStringLiteral("S 1, rim"))), "S 1, rim");
    EXPECT_EQ(VariantForm(QVariant(int16_t{7})), " 7 ");
}

TEST(ModelRounding, FormattedAndReadBack) {
    struct Case {
        double v;
        int decimals;
        double rounded;
    } cases[] = {
        {2.675, 2, 2.68},          // the decimal text rounds half away from zero
        {0.0000005, 6, 0.000001},  // a half millionth rounds up
        {0.00000049, 6, 0},        // below half a millionth is 0
        {-0.0000004, 6, 0},        // and never a negative zero
        {-2.5e-7, 6, -0.0},         {186.60659522351642, 6, 186.606595},
        {10.0 / 1.8, 7, 5.5555556}, {99.9999995, 6, 100},                     // the carry runs into a new digit
        {-12345.67, 6, -12345.67},  {123456789012345.6, 6, 123456789012346},  // 15 significant digits at most
    };
    for (const Case& c : cases) {
        const double r = RoundDecimals(c.v, c.decimals);
        EXPECT_DOUBLE_EQ(r, c.rounded) << c.v;
        if (c.rounded == 0) {
            EXPECT_FALSE(std::signbit(r)) << c.v;
        }
    }
}

TEST(ModelRounding, TheQuickWayAgreesWithTheDecimalText) {
    // Random magnitudes, and values on and beside the half steps.
    std::mt19937_64 rng(16);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-9, 9);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
    for (int i = 0; i < 2000; ++i) {
        const double half = (std::floor(mantissa(rng) * 1e6) + 0.5) / 1e6;
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 1e300));
    }
    for (const double v : values) {
        for (int d : {6, 7, 8}) {
            const double r = RoundDecimals(v, d);
            ASSERT_EQ(r, RoundedThroughText(v, d)) << v << " " << d;
            ASSERT_EQ(NumberFormDecimals(r, d), NumberForm(r, NumberPrecision::Double)) << v << " " << d;
        }
    }
}

TEST_F(ModelTest, ReadersTakeNameLinesWhole) {
    // Names with commas and blanks come back as written.
    state.ElementNames[1] = QStringLiteral("La, ppm");
    state.ElementNames[2] = QStringLiteral("Yb ICP, ppm");
    PlainAxes(2, 1);
    state.models.ModelD[1] = 0.25f;
    state.models.ModelD[2] = 1.5f;
    ASSERT_TRUE(mod->FC(prompter, 1, "P", 0.5, 1.0, 0.25, style));
    const auto d = ReadModelDescription(Explain(1, 1));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "FC");
    EXPECT_EQ(d->params[3], "P");
    EXPECT_EQ(d->params[1], "/");
    EXPECT_EQ(d->count, 2);
    EXPECT_EQ(d->names, (std::vector<QString>{"Yb ICP, ppm", "La, ppm"}));
    EXPECT_EQ(d->dValues, (std::vector<float>{0.25f, 1.5f}));
    const auto c = ReadModelCurve(Curve(1, 1));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rows, 2);
    EXPECT_EQ(c->steps, 3);
    EXPECT_EQ(c->names, d->names);
    EXPECT_EQ(c->style, (std::array<double, 6>{1, 255, 3, 4, 65280, 2}));
    ASSERT_EQ(c->values.size(), 6u);
    for (int s = 1; s <= 3; ++s)
        for (int i = 1; i <= 2; ++i) EXPECT_DOUBLE_EQ(c->values[static_cast<size_t>((s - 1) * 2 + i - 1)], At(s, i));
    // A truncated curve file is refused, not read past its end.
    WriteFileBytes(Curve(1, 2), " 2            3 \r\nLa\r\n");
    QString why;
    EXPECT_FALSE(ReadModelCurve(Curve(1, 2), &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST_F(ModelTest, NamesWithLineBreaksReadBackAsOneLine) {
    // Columns and a parent whose names hold line breaks: each stays one line
    // of the files (a blank for each break), so both files read back.
    const int si = AddColumn("Si\r\nO2");
    const int mg = AddColumn("Mg\nO");
    const int s1 = AddSample("S\r1", {});
    state.SampleValues(s1, si) = 50;
    state.SampleValues(s1, mg) = 8;
    PlainAxes(si, mg);
    state.models.ModelD[1] = 0.1f;
    state.models.ModelD[2] = 2.0f;
    ASSERT_TRUE(mod->FC(prompter, 1, "S\r1", 0.5, 1.0, 0.5, style));
    QString why;
    const auto d = ReadModelDescription(Explain(1, 1), &why);
    ASSERT_TRUE(d) << why.toStdString();
    EXPECT_EQ(d->params[3], "S 1");
    EXPECT_EQ(d->names, (std::vector<QString>{"Si O2", "Mg O"}));
    EXPECT_EQ(d->dValues, (std::vector<float>{0.1f, 2.0f}));
    const auto c = ReadModelCurve(Curve(1, 1), &why);
    ASSERT_TRUE(c) << why.toStdString();
    EXPECT_EQ(c->names, (std::vector<QString>{"Si O2", "Mg O"}));
    EXPECT_EQ(c->values, (std::vector<double>{50, 8, 93.303298, 4}));
}

TEST_F(ModelTest, FileNamesCarryGraphAndModel) {
    EXPECT_EQ(Explain(3, 12).filename(), "3modelExplain12.txt");
    EXPECT_EQ(Curve(3, 12).filename(), "3modello12.txt");
    EXPECT_EQ(SpiderModelFileName(state.DataFolder(), 2, 1).filename(), "SpiMod_2_1.txt");
}

}  // namespace
}  // namespace kalvora::test
