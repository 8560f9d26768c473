// Every data operation reports to the prompter of the call that ran it: two
// calls with two prompters each get their own messages, an operation made
// of others (an index that derives FeOtot first) gives every message of its
// parts to its own caller, and the fixture's prompter hears nothing.

#include "operations/elab_dati.h"

#include "operations/sample_filters.h"
#include "operations_fixture.h"

#include <functional>

namespace kalvora::test {
namespace {

const QString kSpeciesMissing = QStringLiteral("An Error Occurred: I'm not able to identify the necessary species");

class CallerPrompter : public OperationsFixture {};

TEST_F(CallerPrompter, EachCallReportsToItsOwnPrompter) {
    Load({"SiO2", "K2O", "MgO", "CaO"}, {{50, 2, 8, 10}});
    ASSERT_TRUE(AddFilterCondition(state, "SiO2", 1, 45));
    ASSERT_TRUE(EditFilterCondition(state, 1, "Zr", 1, 45));  // no loaded column of that name
    struct Case {
        const char* label;
        std::function<bool(ElabDati&, Prompter&)> run;  // false: the call failed
        std::vector<QString> texts;                     // every message the call shows
    };
    const Case cases[] = {
        {"a column of a missing species",
         [](ElabDati& o, Prompter& p) {
             o.Addizione(p, "SiO2", "Na2O");
             return false;
         },
         {kSpeciesMissing}},
        {"an index whose FeOtot cannot be made",
         [](ElabDati& o, Prompter& p) {
             o.LarsenIndex(p);
             return false;
         },
         {kSpeciesMissing, kSpeciesMissing}},
        {"a statistic of a file that is not there",
         [this](ElabDati& o, Prompter& p) { return o.Max(p, folder.data() / "none.txt"); },
         {}},
        {"a replay of a column the model has no row for",
         [](ElabDati& o, Prompter& p) { return o.ModOperazione(p, 1, 0, "AXA"); },
         {"An Error Occurred During Data Elaboration: the model has no row for \"SiO2\""}},
        {"a filter on a column not loaded",
         [](ElabDati& o, Prompter& p) { return o.Filtri(p); },
         {"An error occurred: the filter column \"Zr\" is not one of the loaded columns"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedPrompter first, second;
        const int16_t columns = state.ElementCount;
        EXPECT_FALSE(c.run(ops(), first));
        EXPECT_FALSE(c.run(ops(), second));
        EXPECT_EQ(state.ElementCount, columns);
        ASSERT_FALSE(first.MessageTexts().empty());
        if (!c.texts.empty()) {
            EXPECT_EQ(first.MessageTexts(), c.texts);
        }
        EXPECT_EQ(second.MessageTexts(), first.MessageTexts()) << "the second call's messages, none of the first's";
        EXPECT_TRUE(prompter.records.empty());
    }
}

}  // namespace
}  // namespace kalvora::test
