/*
 * Checks the list of filter conditions and how Filtri turns it into one pass flag per sample.
 * Conditions are added, edited and removed in the shared state, and the flags change when Filtri
 * runs or the whole list is cleared. Conditions and samples both count from 1.
 */
#include "operations/sample_filters.h"

#include "operations_fixture.h"

namespace kalvora::test {
namespace {

constexpr double M = kMissingValue;

class SampleFilters : public OperationsFixture {
protected:
    // GoogleTest calls only the overriding SetUp, so the base version, which sets the program
    // folder, has to be called here.
    void SetUp() override {
        OperationsFixture::SetUp();
        // SiO2, MgO of six samples.
        Load({"SiO2", "MgO"}, {{50, 8}, {50.01, 7.99}, {45, M}, {52, 5}, {M, 3}, {48, 8.5}});
    }
    // Lists the numbers of the samples whose flag is not zero, in rising order.
    std::vector<int> Passing() const {
        std::vector<int> v;
        for (int s = 1; s <= state.SampleCount; ++s)
            if (state.SampleFilterPass[s] != 0) v.push_back(s);
        return v;
    }
};

TEST_F(SampleFilters, ConditionsAllMustHold) {
    struct Condition {
        const char* element;
        // 1 is ">", 2 is "<" and 3 is "=".
        int16_t op;
        double value;
    };
    struct Case {
        const char* label;
        std::vector<Condition> conditions;
        std::vector<int> passing;
    } cases[] = {
        {"empty list", {}, {1, 2, 3, 4, 5, 6}},
        {"> is strict", {{"SiO2", 1, 50}}, {2, 4}},
        // A missing MgO meets no condition, "<" included.
        {"< is strict, missing fails", {{"MgO", 2, 8}}, {2, 4, 5}},
        {"between two values", {{"SiO2", 1, 45}, {"SiO2", 2, 52}}, {1, 2, 6}},
        {"= keeps equal values", {{"MgO", 3, 8}}, {1}},
        {"two columns", {{"SiO2", 1, 49}, {"MgO", 2, 7.995}}, {2, 4}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list, otherwise its conditions would add to those of the
        // case before.
        RemoveAllFilters(state);
        for (const Condition& k : c.conditions) ASSERT_TRUE(AddFilterCondition(state, k.element, k.op, k.value));
        ASSERT_TRUE(ops().Filtri(prompter)) << c.label;
        EXPECT_EQ(Passing(), c.passing) << c.label;
    }
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(SampleFilters, BadConditionChangesNoFlag) {
    ASSERT_TRUE(AddFilterCondition(state, "SiO2", 1, 49));
    ASSERT_TRUE(AddFilterCondition(state, "MgO", 2, 8));
    // Adding refuses an unknown column, so an edit is used to get one into the list.
    ASSERT_TRUE(EditFilterCondition(state, 2, "Zr", 2, 8));  // an edit is not looked up
    // A flag set by hand that a run must not reset. Samples 3, 5 and 6 fail the valid first
    // condition yet keep their flags, so every name is checked before any flag is written.
    state.SampleFilterPass[1] = 0;
    EXPECT_FALSE(ops().Filtri(prompter));
    EXPECT_EQ(Passing(), (std::vector<int>{2, 3, 4, 5, 6})) << "no condition was applied";
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_TRUE(prompter.records[0].text.startsWith("An error occurred"));
    EXPECT_TRUE(prompter.records[0].text.contains("Zr"));
    EXPECT_EQ(prompter.records[0].title, "Kalvora");
}

TEST_F(SampleFilters, OnlyLoadedColumnsAndNineConditions) {
    state.ElementNames[3] = "(SiO2/MgO)";
    state.ElementCount = 3;  // derived after loading
    EXPECT_FALSE(AddFilterCondition(state, "(SiO2/MgO)", 1, 1));
    // Column names are compared with their case.
    EXPECT_FALSE(AddFilterCondition(state, "sio2", 1, 1));
    // The same column may be used in several conditions, so one name is enough to fill the list.
    for (int i = 1; i <= kMaxFilters; ++i) ASSERT_TRUE(AddFilterCondition(state, "SiO2", 1, i));
    EXPECT_FALSE(FilterListHasRoom(state));
    EXPECT_FALSE(AddFilterCondition(state, "SiO2", 1, 10));
    EXPECT_EQ(state.operations.FilterCount, kMaxFilters);
}

TEST_F(SampleFilters, RemoveTheSelectedConditionOnly) {
    for (double v : {1.0, 2.0, 3.0}) ASSERT_TRUE(AddFilterCondition(state, "SiO2", 1, v));
    // Removing the first of three moves the others up, so the values 2 and 3 end in slots 1 and 2.
    state.operations.SelectedFilter = 1;
    ASSERT_TRUE(RemoveSelectedFilter(state));
    EXPECT_EQ(state.operations.FilterCount, 2);
    EXPECT_EQ(state.operations.FilterValue[1], 2);
    EXPECT_EQ(state.operations.FilterValue[2], 3);
    // A selection past the end, or none, removes nothing.
    for (int16_t sel : {int16_t(3), int16_t(0)}) {
        state.operations.SelectedFilter = sel;
        EXPECT_FALSE(RemoveSelectedFilter(state));
        EXPECT_EQ(state.operations.FilterCount, 2);
    }
    RemoveAllFilters(state);
    state.operations.SelectedFilter = 1;
    EXPECT_FALSE(RemoveSelectedFilter(state));
    EXPECT_EQ(state.operations.FilterCount, 0);
}

TEST_F(SampleFilters, RemoveAllLetsEverySamplePass) {
    ASSERT_TRUE(AddFilterCondition(state, "SiO2", 1, 100));
    ASSERT_TRUE(ops().Filtri(prompter));
    EXPECT_TRUE(Passing().empty());
    // Clearing the list also resets the flags, with no further run of Filtri.
    RemoveAllFilters(state);
    EXPECT_EQ(Passing().size(), 6u);
    EXPECT_EQ(state.operations.FilterCount, 0);
    EXPECT_TRUE(state.operations.FilterElement[1].isEmpty());
}

}  // namespace
}  // namespace kalvora::test
