// Every operation's result goes through the one append step: a value that
// is not finite gives no column and one message, whatever the operation.

#include "operations/operations_fixture.h"

#include <limits>

namespace kalvora::test {
namespace {

// Each case runs through OperationsFixture, so the operation works on the same state and prompter
// that the checks then read.
class AppendStep : public OperationsFixture {};

TEST_F(AppendStep, AnOverflowingInputGivesNoColumnAndOneMessage) {
    const double inf = std::numeric_limits<double>::infinity();
    // Large but finite: 1e306 * 1e306 would be 1e612, far above the double limit of about 1.8e308,
    // so the overflow arises inside the product. Likewise big * 100 is 1e308, still finite on
    // input, and only the conversion pushes it over.
    const double big = 1e306;
    const struct {
        const char* label;
        std::vector<const char*> names;
        std::vector<double> row;
        std::function<void(ElabDati&, Prompter&)> run;
    } kCases[] = {
        {"ASI",
         {"Al2O3", "K2O", "Na2O", "CaO"},
         {inf, 1e-300, 1e-300, 1e-300},
         [](ElabDati& o, Prompter& p) { o.ASI(p); }},
        {"MgNumber1", {"FeO", "Fe2O3", "MgO"}, {1, 1, inf}, [](ElabDati& o, Prompter& p) { o.MgNumber1(p); }},
        {"molar", {"SiO2", "MgO"}, {inf, 1}, [](ElabDati& o, Prompter& p) { o.molar(p); }},
        {"ConvertiPPM",
         {"TiO2"},
         {big * 100},
         [](ElabDati& o, Prompter& p) {
             QString a, c = QStringLiteral("1");
             o.ConvertiPPM(p, a, c);
         }},
        {"ConvertiPerWt", {"Ti"}, {inf}, [](ElabDati& o, Prompter& p) { o.ConvertiPerWt(p, QStringLiteral("Ti")); }},
        {"FeOtot", {"FeO"}, {inf}, [](ElabDati& o, Prompter& p) { o.Feototale(p); }},
        {"A*B", {"SiO2", "MgO"}, {big, big}, [](ElabDati& o, Prompter& p) { o.prodotto(p, "SiO2", "MgO"); }},
    };
    // Load comes first because it sets the columns that the count in before refers to. Clearing
    // the records after it leaves only messages from the operation itself.
    for (const auto& c : kCases) {
        Load(c.names, {c.row});
        prompter.ClearRecords();
        const int16_t before = state.ElementCount;
        c.run(ops(), prompter);
        EXPECT_EQ(state.ElementCount, before) << c.label;
        EXPECT_EQ(state.operations.OperationFailed, -1) << c.label;
        // Must be an ASSERT, since records[0] is read next; a failure here also ends the remaining
        // cases.
        ASSERT_EQ(prompter.records.size(), 1u) << c.label;
        EXPECT_TRUE(prompter.records[0].text.startsWith("An Error Occurred During Data Elaboration"))
            << c.label << ": " << prompter.records[0].text.toStdString();
    }
}

}  // namespace
}  // namespace kalvora::test
