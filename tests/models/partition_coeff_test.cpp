// Reading a partition-coefficient table into the record store.

#include "models/partition_coeff.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace kalvora::test {
namespace {

// Each test gets its own temporary program folder, and SetUp points the state at it before any
// read. A test either writes a small table of its own or reads one already in the folder, then
// checks the records PartitionCoeff left in state.models, which are numbered from 1. On failure
// the function returns false, puts the reason in the optional string and leaves the earlier
// records as they were.
class PartitionCoeffTest : public ::testing::Test {
protected:
    void SetUp() override { state.ProgramFolder = folder.path(); }
    // The bytes go to the file as given, so a test decides the tabs and line ends itself. A second
    // call for the same element replaces its table.
    void Table(const std::string& element, const std::string& bytes) {
        WriteFileBytes(folder.data() / "PC" / (element + ".txt"), bytes);
    }
    TempProgramFolder folder;
    AppState state;
};

TEST_F(PartitionCoeffTest, FieldsOfEachLine) {
    Table("Qq",
          "Basalt\tOlivine\t0.01\t0.005\t0.02\tSmith 1990\r\n"
          "Andesite\tAugite\t12\t\t1.5\tJones\r\n"
          "Dacite\tBiotite\t0.3\t0.1\t0.4\tpart one\tpart two\r\n"
          "Rhyolite\tSanidine\t0.5\t0.2\t0.9\tone\ttwo\tthree\r\n"
          "Short\tZircon\t7\r\n");
    QString why;
    ASSERT_TRUE(PartitionCoeff(state, "Qq", &why)) << why.toStdString();
    const ModelsState& m = state.models;
    // Asserted, not just expected, because the checks below index records up to 5.
    ASSERT_EQ(m.CoeffRecordCount, 5);
    EXPECT_EQ(m.CoeffRock[1], "Basalt");
    EXPECT_EQ(m.CoeffMineral[1], "Olivine");
    EXPECT_EQ(m.CoeffValue[1], 0.01);
    EXPECT_EQ(m.CoeffMin[1], 0.005);
    EXPECT_EQ(m.CoeffMax[1], 0.02);
    EXPECT_EQ(m.CoeffReference[1], "Smith 1990");
    EXPECT_EQ(m.CoeffValue[2], 12);
    EXPECT_EQ(m.CoeffMin[2], 0);  // an empty field
    EXPECT_EQ(m.CoeffMax[2], 1.5);
    // One tab in the reference: the whole rest after the fifth tab; two
    // tabs: the part after its first.
    EXPECT_EQ(m.CoeffReference[3], "part one\tpart two");
    EXPECT_EQ(m.CoeffReference[4], "two\tthree");
    // A short line's missing fields are empty, not left from before.
    EXPECT_EQ(m.CoeffMineral[5], "Zircon");
    EXPECT_EQ(m.CoeffValue[5], 0);
    EXPECT_EQ(m.CoeffReference[5], "");
    EXPECT_EQ(CoeffText(0.5), "0.5");
    EXPECT_EQ(CoeffText(12), "12");
    EXPECT_EQ(CoeffText(0), "0");
    // In doubles 0.1 + 0.2 is 0.30000000000000004, so this holds only if the text is rounded to
    // fewer digits.
    EXPECT_EQ(CoeffText(0.1 + 0.2), "0.3");
}

TEST_F(PartitionCoeffTest, EmptyMissingAndOversizedFiles) {
    Table("Ee", "");
    // An empty table is a success with no records, unlike a missing file; a null reason is
    // accepted too.
    ASSERT_TRUE(PartitionCoeff(state, "Ee", nullptr));
    EXPECT_EQ(state.models.CoeffRecordCount, 0);
    ASSERT_TRUE(PartitionCoeff(state, "La", nullptr));
    // This count and the first rock are the baseline that both failed reads below must leave
    // intact.
    const int16_t la = state.models.CoeffRecordCount;
    EXPECT_GT(la, 10);
    const QString firstRock = state.models.CoeffRock[1];
    QString why;
    EXPECT_FALSE(PartitionCoeff(state, "Xe", &why));
    EXPECT_TRUE(why.contains("Xe.txt"));
    std::string big;
    // One line above the limit of 1000.
    for (int i = 0; i < 1001; ++i) big += "R\tM\t1\t1\t1\tref\r\n";
    Table("Bb", big);
    EXPECT_FALSE(PartitionCoeff(state, "Bb", &why));
    EXPECT_TRUE(why.contains("1000"));
    // Nothing of the failed reads reached the store.
    EXPECT_EQ(state.models.CoeffRecordCount, la);
    // The count alone would miss a reader that stores rows as it goes: record 1 would then hold
    // "R".
    EXPECT_EQ(state.models.CoeffRock[1], firstRock);
    // 1000 records fit.
    big.resize(big.size() - std::string("R\tM\t1\t1\t1\tref\r\n").size());
    Table("Bb", big);
    EXPECT_TRUE(PartitionCoeff(state, "Bb", nullptr));
    EXPECT_EQ(state.models.CoeffRecordCount, 1000);
}

TEST_F(PartitionCoeffTest, EveryShippedTableReads) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.data() / "PC")) {
        const QString element = QString::fromStdString(entry.path().stem().string());
        QString why;
        EXPECT_TRUE(PartitionCoeff(state, element, &why)) << why.toStdString();
        // Without this check a table with no records would pass, since the loop below would not
        // run.
        EXPECT_GT(state.models.CoeffRecordCount, 0) << element.toStdString();
        for (int r = 1; r <= state.models.CoeffRecordCount; ++r)
            EXPECT_FALSE(state.models.CoeffMineral[static_cast<size_t>(r)].isEmpty()) << element.toStdString() << r;
    }
}

}  // namespace
}  // namespace kalvora::test
