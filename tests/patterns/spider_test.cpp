// The spider class: reference compositions, presence and the normalisation
// of one sample with gap filling.

#include "patterns/patterns_test_util.h"
#include "patterns/spider.h"

#include <cmath>

namespace kalvora::test {
namespace {

class SpiderTest : public PatternsDataTest {
protected:
    // A reference of n elements E1..En, each with reference value 2.
    void Reference(int n, const std::string& extra = {}) {
        // The text is a line with the element count, then one line per element with its quoted
        // name and its value; extra goes behind the last of them.
        std::string text = std::to_string(n) + "\n";
        for (int i = 1; i <= n; ++i) text += "\"E" + std::to_string(i) + "\",2\n";
        ASSERT_TRUE(sp.CaricaNormalizzazioneSpider(TableFile("ref.txt", text + extra), prompter));
    }
    // sp works on the fixture's state and p is a read-only view of that same state, so what sp
    // computes shows up in p at once. Both are bound to state, which the base class has to
    // construct first.
    SPIDER& sp = SpiderObj(state);
    const PatternsState& p = state.patterns;
};

TEST_F(SpiderTest, ShippedReferencesLoad) {
    for (const SpiderReferenceEntry& r : SpiderReferences()) {
        SCOPED_TRACE(r.dialogText);
        const QString path = SpiderReferencePathOfText(state, QLatin1String(r.dialogText));
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(sp.CaricaNormalizzazioneSpider(path.toStdString(), prompter));
        EXPECT_GT(p.SpiderElementCount, 5);
        EXPECT_LE(p.SpiderElementCount, 30);
    }
    sp.CaricaNormalizzazioneSpider(
        SpiderReferencePathOfText(state, "Primordial mantle-McDonough et al. (1992)").toStdString(), prompter);
    EXPECT_EQ(p.SpiderElementCount, 22);
    EXPECT_EQ(p.SpiderElementNames[1], "Cs");
    // The f suffix matters: the reference is held in single precision, and the double 0.021 would
    // not compare equal to it.
    EXPECT_EQ(p.SpiderReference[1], 0.021f);
    EXPECT_EQ(p.SpiderElementNames[22], "Lu");
    // A text that names no reference gives an empty path instead of a file.
    EXPECT_TRUE(SpiderReferencePathOfText(state, "Seleziona").isEmpty());
}

TEST_F(SpiderTest, NormalisationAndGapFilling) {
    Reference(6);
    struct Case {
        const char* name;
        std::map<QString, double> values;  // raw, the reference is 2
        // Elements count from 1 in both arrays, so slot 0 is a filler the checks skip. In missing,
        // -1 marks a gap, whether or not it could be filled, and 0 a measured value.
        std::array<double, 7> expected;
        std::array<int, 7> missing;
    };
    // The lines are straight in logarithms, so one step along them is a constant ratio. In the
    // first case E3 to E4 goes from 10 to 20, a factor of 2: element 1 becomes 10 / 2 = 5 and
    // element 2 the root of 5 * 10, about 7.07. In the second case the last step is again a factor
    // of 2, so element 6 becomes 20 * 2 = 40.
    const Case cases[] = {
        // Elements 1 and 2 missing, 3 and 4 known: 1 one step before 3 on the
        // 3-4 line, 2 halfway between 1 and 3.
        {"first two",
         {{"E3", 20}, {"E4", 40}, {"E5", 80}, {"E6", 160}},
         {0, 5, std::sqrt(5.0 * 10), 10, 20, 40, 80},
         {0, -1, -1, 0, 0, 0, 0}},
        // Last missing after 10 and 20: 40.
        {"last",
         {{"E1", 20}, {"E2", 20}, {"E3", 20}, {"E4", 20}, {"E5", 40}},
         {0, 10, 10, 10, 10, 20, 40},
         {0, 0, 0, 0, 0, 0, -1}},
        // Only one known element: the first element gets 0 and nothing else is filled.
        {"one known", {{"E3", 20}}, {0, 0, 0, 10, 0, 0, 0}, {0, -1, -1, 0, -1, -1, -1}},
        // 0, negative and missing values are gaps.
        {"bad values",
         {{"E1", 20}, {"E2", 0}, {"E3", -4}, {"E4", kMissingValue}, {"E5", 20}, {"E6", 20}},
         {0, 10, 10, 10, 10, 10, 10},
         {0, 0, -1, -1, -1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int s = Sample(c.name, c.values);
        sp.DeterminaValoriSpider(s);
        for (int i = 1; i <= 6; ++i) {
            // The tolerance is relative, wide enough for the rounding of filled values to single
            // precision. Where 0 is expected it is 0 too, so an unfilled gap must be exactly 0.
            EXPECT_NEAR(p.SpiderNormalized[i], c.expected[i], c.expected[i] * 1e-6) << i;
            EXPECT_EQ(p.SpiderMissing[i], c.missing[i]) << i;
            // Filled values are single precision.
            EXPECT_EQ(p.SpiderNormalized[i], float(p.SpiderNormalized[i]));
        }
    }
}

TEST_F(SpiderTest, ReferenceZeroLaterColumnAndOneElement) {
    Reference(3);
    // A reference of 0 cannot be divided by, so element 2 has to become a gap although the sample
    // holds 999 for it.
    state.patterns.SpiderReference[2] = 0;
    Sample("a", {{"E1", 20}, {"E2", 999}, {"E3", 80}});
    const int e3 = Column("E3");
    // This 8 has to win over the 80 given above: element 3 becomes 8 / 2 = 4, and the gap at
    // element 2 the root of 10 * 4, about 6.32, instead of the root of 10 * 40.
    state.SampleValues(1, e3) = 8;
    sp.DeterminaValoriSpider(1);
    EXPECT_EQ(p.SpiderMissing[2], -1);
    EXPECT_NEAR(p.SpiderNormalized[3], 4, 1e-6);
    EXPECT_NEAR(p.SpiderNormalized[2], std::sqrt(40.0), 1e-5);
    Reference(1);
    Sample("b", {});
    // Sample b is the second row and has no value for the only element, so there is nothing to
    // fill from: the element stays at 0 and is marked missing.
    sp.DeterminaValoriSpider(2);
    EXPECT_EQ(p.SpiderNormalized[1], 0);
    EXPECT_EQ(p.SpiderMissing[1], -1);
}

TEST_F(SpiderTest, PresenceFollowsTheColumns) {
    Reference(3);
    Column("E1");
    // The lower-case e is deliberate: names are matched by case, so this column does not make E2
    // present.
    Column("e2");
    Column("E3");
    sp.DeterminaSpiderPresenti();
    EXPECT_EQ(p.SpiderPresent[1], -1);
    EXPECT_EQ(p.SpiderPresent[2], 0);
    EXPECT_EQ(p.SpiderPresent[3], -1);
}

TEST_F(SpiderTest, ReferenceOfMoreThanFortyElementsIsRefused) {
    Reference(5);
    std::string text = "41\n";
    for (int i = 1; i <= 41; ++i) text += "\"X" + std::to_string(i) + "\",1\n";
    EXPECT_FALSE(sp.CaricaNormalizzazioneSpider(TableFile("big.txt", text), prompter));
    // The refused file must leave the reference loaded before it whole, count and names alike.
    EXPECT_EQ(p.SpiderElementCount, 5);
    EXPECT_EQ(p.SpiderElementNames[1], "E1");
    EXPECT_FALSE(sp.CaricaNormalizzazioneSpider(folder.data() / "gone.txt", prompter));
    // Both refusals, the 41 elements and the file that is not there, are reported to the user, one
    // message each.
    ASSERT_EQ(prompter.records.size(), 2u);
    EXPECT_TRUE(prompter.records[0].text.startsWith("An Error Occurred: Spider Diagram Failed"));
    EXPECT_EQ(prompter.records[0].title, "Attention");
}

// A reference value is kept in single precision: one beyond it is refused
// with the element it belongs to, never kept as an infinity.
TEST_F(SpiderTest, AReferenceValueBeyondTheSingleRangeIsRefused) {
    // Both values are ordinary doubles, and only the step to single precision, which ends near
    // 3.4E+38, would turn them into infinities.
    for (const char* value : {"1e39", "-5e38"}) {
        SCOPED_TRACE(value);
        QString error;
        // The bad value stands on the second element, so the message has to name Ba and not the
        // first element read.
        const std::string text = std::string("2\n\"Rb\",2\n\"Ba\",") + value + "\n";
        EXPECT_FALSE(LoadSpiderReferenceForDialog(state, TableFile("far.txt", text), 30, &error));
        EXPECT_TRUE(error.startsWith("in the file far.txt the element Ba: the value ")) << error.toStdString();
        EXPECT_TRUE(error.endsWith("lies beyond the single-precision range (+-3.4E+38)")) << error.toStdString();
        for (int i = 1; i <= p.SpiderElementCount; ++i) EXPECT_TRUE(std::isfinite(p.SpiderReference[i]));
    }
}

TEST_F(SpiderTest, DialogReaderMarksANameOfOneAndRefusesMoreThanThirty) {
    Reference(3);
    QString error;
    // The second element's line has a bare 1 where the quoted name belongs. Its name then stays
    // what Reference(3) left, E2, and its value becomes 0, not the 7 on the line; the third line
    // is read as usual.
    ASSERT_TRUE(LoadSpiderReferenceForDialog(state, TableFile("d.txt", "3\n\"A\",5\n1,7\n\"C\",9\n"), 30, &error));
    EXPECT_EQ(p.SpiderElementCount, 3);
    EXPECT_EQ(p.SpiderElementNames[2], "E2");  // kept
    EXPECT_EQ(p.SpiderReference[2], 0);
    EXPECT_EQ(p.SpiderReference[3], 9);
    std::string text = "31\n";
    for (int i = 1; i <= 31; ++i) text += "\"X" + std::to_string(i) + "\",1.5\n";
    EXPECT_FALSE(LoadSpiderReferenceForDialog(state, TableFile("31.txt", text), 30, &error));
    // Unlike CaricaNormalizzazioneSpider, which keeps the earlier reference when it refuses a
    // file, this reader leaves no elements behind.
    EXPECT_EQ(p.SpiderElementCount, 0);
    EXPECT_FALSE(LoadSpiderReferenceForDialog(state, {}, 30, &error));
}

}  // namespace
}  // namespace kalvora::test
