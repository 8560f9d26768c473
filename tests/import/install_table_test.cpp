// The room check of the derived columns an import adds: a table they bring
// to exactly the columns a data set holds gets them; one more is refused and
// nothing is added.

#include "import/import_fixture.h"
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
        const QString notice = AppendDerivedColumns(state, host.prompter, true);
        if (r.added) {
            EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
            ASSERT_EQ(state.ElementCount, r.before + 3);
            EXPECT_EQ(state.ElementNames[r.before + 1], "FeOtot");
            EXPECT_EQ(state.ElementNames[r.before + 3], "Fe");
        } else {
            EXPECT_TRUE(notice.contains("without its derived columns")) << notice.toStdString();
            EXPECT_EQ(state.ElementCount, r.before);
        }
        EXPECT_TRUE(Messages().empty());
    }
}

}  // namespace
}  // namespace kalvora::test
