// The weights of the mixing hyperbola by axis column name, and the
// hyperbola MixRR1 draws with them.

#include "modelwindows/mixing_weights.h"

#include "models/model_fixture.h"

#include "state/text_record_file.h"

#include <fstream>

namespace kalvora::test {
namespace {

class MixingWeightsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // End members with Sr, 87Sr/86Sr, Nd, 143Nd/144Nd and a plain SiO2.
        for (const char* name : {"Nd", "143Nd/144Nd", "SiO2", "(Rb/Sr)"}) AddColumn(name);
        e1 = AddSample("M1", {0, 0, 120, 0.7026, 0, 10, 0.5131, 50, 0});
        e2 = AddSample("M2", {0, 0, 350, 0.715, 0, 35, 0.512, 70, 0});
        state.GraphWindow.picks.PickedC1 = "M1";
        state.GraphWindow.picks.PickedC2 = "M2";
    }
    std::optional<MixingWeights> Weights(const QString& column, char axis = 'X') {
        error.clear();
        return MixingAxisWeights(state, column, axis, &error);
    }
    int e1 = 0, e2 = 0;
    QString error;
};

TEST_F(MixingWeightsTest, WeightsByColumnName) {
    struct Case {
        const char* column;
        double w1, w2;
    };
    for (const Case& c : {
             Case{"SiO2", 1, 1},                // a plain column
             Case{"(Rb/Sr)", 120, 350},         // "Sr)" less its last character names Sr
             Case{"Rb/Sr", 120, 350},           // the denominator itself
             Case{"87Sr/86Sr", 11.832, 34.51},  // Sr x 9.86 / 100
             Case{"143Nd/144Nd", 2.38, 8.33},   // Nd x 23.8 / 100
         }) {
        const auto w = Weights(c.column);
        ASSERT_TRUE(w) << c.column << " " << error.toStdString();
        EXPECT_NEAR(w->first, c.w1, 1e-9) << c.column;
        EXPECT_NEAR(w->second, c.w2, 1e-9) << c.column;
    }
}

TEST_F(MixingWeightsTest, FailuresNameTheAxis) {
    struct Case {
        const char* column;
        char axis;
        const char* message;
    };
    for (const Case& c : {
             Case{"a/b/c", 'X', "more than one symbol / are present, I'm not able to process X axis"},
             Case{"a/b/c", 'Y', "more than one symbol / are present, I'm not able to process Y axis"},
             Case{"87Sr/99Xx", 'X', "I'm not able to process X axis"},  // no such isotope
             Case{"Rb/", 'Y', "I'm not able to process Y axis"},        // empty denominator
             Case{"x/16O", 'X', "I'm not able to process X axis"},      // an isotope without a column
         }) {
        EXPECT_FALSE(Weights(c.column, c.axis)) << c.column;
        EXPECT_EQ(error, c.message) << c.column;
    }
}

TEST_F(MixingWeightsTest, EndMembersAndTheirValues) {
    // Not picked: a ratio axis cannot be weighted, a plain one can.
    state.GraphWindow.picks.PickedC2 = "";
    EXPECT_FALSE(Weights("Rb/Sr"));
    EXPECT_TRUE(Weights("SiO2"));
    // The same sample as both end members: equal weights.
    state.GraphWindow.picks.PickedC2 = "M1";
    ASSERT_TRUE(Weights("Rb/Sr"));
    EXPECT_EQ(Weights("Rb/Sr")->second, 120);
    // The last sample of a name is the end member.
    AddSample("M1", {0, 0, 200});
    EXPECT_EQ(Weights("Rb/Sr")->first, 200);
    state.GraphWindow.picks.PickedC2 = "M2";
    // A missing, zero or negative concentration is no weight.
    for (double v : {kMissingValue, 0.0, -5.0}) {
        state.SampleValues(e2, 3) = v;
        EXPECT_FALSE(Weights("87Sr/86Sr")) << v;
        EXPECT_EQ(error, "I'm not able to process X axis");
        EXPECT_FALSE(Weights("Rb/Sr", 'Y')) << v;
        EXPECT_EQ(error, "I'm not able to process Y axis");
    }
}

TEST_F(MixingWeightsTest, IsotopeTableReadings) {
    const std::vector<IsotopeRecord> table = {
        {"S", 86, 1}, {"Sr", 86, 9.86}, {"Sr", 86, 50}, {"Abc", 7, 3}, {"O", 16, 99.757}};
    struct Case {
        const char* d;
        std::optional<double> abundance;
    };
    for (const Case& c : {Case{"86Sr", 1},  // "S" is a symbol reading of n = 2 and comes first
                          Case{"7Abc", 3},  // three-character symbols take part
                          Case{"16O", 99.757}, Case{"87Sr", std::nullopt}, Case{"", std::nullopt}}) {
        const auto rec = FindIsotope(table, c.d);
        ASSERT_EQ(rec.has_value(), c.abundance.has_value()) << c.d;
        if (rec) {
            EXPECT_EQ(rec->abundance, *c.abundance) << c.d;
        }
    }
    // The shipped table: 86Sr 9.86 %, and every record has three fields.
    const auto shipped = ReadIsotopeTable(SourceDir() / "data" / "ISOTOPE1.txt");
    ASSERT_TRUE(shipped);
    EXPECT_GT(shipped->size(), 250u);
    EXPECT_EQ(FindIsotope(*shipped, "86Sr")->abundance, 9.86);
    EXPECT_EQ(FindIsotope(*shipped, "204Pb")->symbol, "Pb");
}

TEST_F(MixingWeightsTest, UnreadableIsotopeTableFailsTheAxis) {
    std::filesystem::remove(IsotopeTableFileName(state.DataFolder()));
    EXPECT_FALSE(Weights("87Sr/86Sr", 'Y'));
    EXPECT_EQ(error, "I'm not able to process Y axis");
    // A cut record is no table either.
    std::ofstream(IsotopeTableFileName(state.DataFolder()), std::ios::binary) << "\"Sr\",86,9.86\r\n\"Sr\",87\r\n";
    EXPECT_FALSE(ReadIsotopeTable(IsotopeTableFileName(state.DataFolder())));
    // A column named as the denominator needs no table.
    EXPECT_TRUE(Weights("Rb/Sr"));
}

TEST_F(MixingWeightsTest, HyperbolaOfTwoIsotopeRatios) {
    // X 87Sr/86Sr (column 4), Y 143Nd/144Nd (column 7).
    state.graphs.GraphXElement[1] = 4;
    state.graphs.GraphYElement[1] = 7;
    const auto wx = Weights("87Sr/86Sr", 'X');
    const auto wy = Weights("143Nd/144Nd", 'Y');
    ASSERT_TRUE(wx && wy);
    ASSERT_TRUE(
        mod->MixRR1(prompter, 1, 0.7026, 0.5131, 0.715, 0.512, wx->first, wx->second, wy->first, wy->second, style));
    EXPECT_NEAR(At(6, 1), 0.711834, 1e-6);
    EXPECT_NEAR(At(6, 2), 0.512244, 1e-6);
    const auto d = ReadModelDescription(Explain(1, 1));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->title, "Mixing(R-R)");
    EXPECT_NEAR(LeadingNumber(d->params[5]), 11.832, 1e-9);  // b1
}

}  // namespace
}  // namespace kalvora::test
