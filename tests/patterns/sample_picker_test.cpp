// The sample-list picker's two lists.

#include "patterns/sample_picker.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

TEST(SamplePicker, AddingTwiceAddsOnce) {
    SamplePicker p;
    p.Fill(6, {"A", "B", "C", "D"}, {});
    p.AddSelected({0, 2, 3});
    p.AddSelected({0, 2, 3});
    EXPECT_EQ(p.Chosen(), (QStringList{"A", "C", "D"}));
    // Adding rows 0, 2 and 3 a second time leaves the right list at three names, so row 3, the
    // fourth, is still empty.
    ASSERT_GE(p.Right().size(), 4);
    EXPECT_EQ(p.Right()[3], "");
}

TEST(SamplePicker, AddAllCopiesEmptyRowsAndOkSkipsThem) {
    SamplePicker p;
    p.Fill(5, {"A", "B"}, {"X"});
    p.AddAll();
    // The right list keeps the five rows given to Fill, and the X it was filled with is gone after
    // AddAll.
    EXPECT_EQ(p.Right(), (std::vector<QString>{"A", "B", "", "", ""}));
    EXPECT_EQ(p.Chosen(), (QStringList{"A", "B"}));
    p.RemoveAll();
    EXPECT_TRUE(p.Chosen().isEmpty());
}

TEST(SamplePicker, RemovingANameRemovesEveryRowOfItAndPacks) {
    SamplePicker p;
    p.Fill(6, {"A", "B", "A", "C"}, {});
    p.AddAll();
    // Row 0 holds A, and so does row 2: both go, B and C move up, and the list keeps its six rows.
    p.RemoveSelected({0});
    EXPECT_EQ(p.Right(), (std::vector<QString>{"B", "C", "", "", "", ""}));
}

TEST(SamplePicker, HoldsAFullDataSet) {
    QStringList names;
    for (int i = 1; i <= 5000; ++i) names << QStringLiteral("S%1").arg(i);
    SamplePicker p;
    p.Fill(5000, names, {});
    p.AddAll();
    // Rows count from 0, so these are S1 and S5000.
    p.RemoveSelected({0, 4999});
    const QStringList chosen = p.Chosen();
    ASSERT_EQ(chosen.size(), 4998);
    EXPECT_EQ(chosen.front(), "S2");
    EXPECT_EQ(chosen.back(), "S4999");
}

}  // namespace
}  // namespace kalvora
