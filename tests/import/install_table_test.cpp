// The room check of the derived columns an import adds: a table they bring
// to exactly the columns a data set holds gets them; one more is refused and
// nothing is added.

#include "import/import_fixture.h"
#include "dataset/kvd_file.h"
#include "import/install_table.h"
#include "support/small_table.h"

#include <string>

namespace kalvora::test {
namespace {

class InstallTableTest : public ImportTest {};

TEST_F(InstallTableTest, DerivedColumnsFitUpToTheLastColumn) {
    // FeO, Fe2O3 and TiO2 bring three columns: FeOtot, Ti and Fe.
    struct Row {
        int before;  // columns of the table
        bool added;
    };
    const Row rows[] = {{96, true}, {97, true}, {98, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.before);
        std::vector<std::string> fillers;
        for (int i = 4; i <= r.before; ++i) fillers.push_back("C" + std::to_string(i));
        std::vector<const char*> names = {"FeO", "Fe2O3", "TiO2"};
        for (const std::string& f : fillers) names.push_back(f.c_str());
        std::vector<double> values(names.size(), 1.0);
        LoadSmallTable(state, names, {values});
        ASSERT_EQ(state.ElementCount, r.before);
        host.prompter.ClearRecords();
        QString notice;
        const bool added = AppendDerivedColumns(state, host.prompter, true, &notice);
        if (r.added) {
            EXPECT_TRUE(added) << notice.toStdString();
            EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
            ASSERT_EQ(state.ElementCount, r.before + 3);
            EXPECT_EQ(state.ElementNames[r.before + 1], "FeOtot");
            EXPECT_EQ(state.ElementNames[r.before + 3], "Fe");
        } else {
            EXPECT_FALSE(added);
            EXPECT_TRUE(notice.contains("without its derived columns")) << notice.toStdString();
            EXPECT_EQ(state.ElementCount, r.before);
        }
        EXPECT_TRUE(Messages().empty());
    }
}

// An iron oxide near the largest double gives an FeOtot that rounds to an
// infinity: it is refused with the derived columns' message, and the data
// set stays one that can be saved.
TEST_F(InstallTableTest, AnFeOtotThatIsNotFiniteIsNotInstalled) {
    const struct {
        const char* what;
        std::vector<double> row;  // FeO, Fe2O3
    } rows[] = {
        {"FeO at the largest double", {1.7976931348623157e308, 1}},
        {"FeO + 0.9 Fe2O3 past it", {1e308, 1e308}},
    };
    for (const auto& r : rows) {
        LoadSmallTable(state, {"FeO", "Fe2O3"}, {r.row, {2, 1}});
        host.prompter.ClearRecords();
        QString notice;
        EXPECT_TRUE(AppendDerivedColumns(state, host.prompter, true, &notice)) << r.what;
        EXPECT_EQ(state.ElementCount, 2) << r.what << ": no FeOtot, no Fe";
        ASSERT_EQ(Messages().size(), 1u) << r.what;
        EXPECT_EQ(Messages()[0].toStdString(),
                  "An Error Occurred During Data Elaboration: a value of FeOtot is not a finite number")
            << r.what;
        QString why;
        EXPECT_TRUE(CheckDataSetWritable(state, &why)) << r.what << ": " << why.toStdString();
    }
}

}  // namespace
}  // namespace kalvora::test
