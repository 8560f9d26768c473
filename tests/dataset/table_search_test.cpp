/*
 * Checks the text search over the sample names on a three-row table: the row returned, the row
 * remembered in the state and the messages given. SetUp builds the table anew for each test.
 * Search starts at row 1 and Next starts one row past the remembered hit, so the result of a Next
 * depends on the calls before it.
 */
#include "dataset/table_search.h"

#include <gtest/gtest.h>

#include "platform/scripted_prompter.h"
#include "dataset/kvd_file.h"

namespace kalvora {
namespace {

class TableSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* names[] = {"BAS1", "AND2", "BAS3"};
        app.ElementCount = 2;
        app.ElementNames[1] = QStringLiteral("SiO2");
        app.ElementNames[2] = QStringLiteral("MgO");
        for (int s = 1; s <= 3; ++s) app.SampleNames[s] = QString::fromLatin1(names[s - 1]);
        app.SampleCount = 3;
        app.ElementCountLoaded = 2;
        FillDataGrid(app, {1, 1, 1}, {1, 1, 1});
    }
    int Search(const char* text) { return SearchTable(app, prompter, QString::fromLatin1(text), 1); }
    int Next(const char* text) { return SearchTable(app, prompter, QString::fromLatin1(text), app.TableSearchRow + 1); }

    AppState app;
    ScriptedPrompter prompter;
};

TEST_F(TableSearchTest, SearchAndNextWalkThroughMatches) {
    EXPECT_EQ(Next("BAS"), 1);  // "next" before any search starts at sample 1
    EXPECT_EQ(Search("BAS"), 1);
    EXPECT_EQ(Next("BAS"), 3);
    EXPECT_TRUE(prompter.MessageTexts().empty());
    // Starts at row 4, past the last sample: the result is 0 with the end message, and the
    // remembered row stays 3, so the repeat fails the same way.
    EXPECT_EQ(Next("BAS"), 0);
    EXPECT_EQ(Next("BAS"), 0);
    EXPECT_EQ(prompter.MessageTexts(), (std::vector<QString>{kEndOfSearchText, kEndOfSearchText}));
    EXPECT_EQ(app.TableSearchRow, 3);
    EXPECT_EQ(Search("BAS"), 1);
}

TEST_F(TableSearchTest, CaseSensitiveAndEmptyText) {
    EXPECT_EQ(Search("bas"), 0);
    EXPECT_EQ(Search("BAS10"), 0);  // longer than every name
    // The empty text matches whatever name the search starts on, hence rows 1, 2, 3.
    EXPECT_EQ(Search(""), 1);
    EXPECT_EQ(Next(""), 2);
    EXPECT_EQ(Next(""), 3);
}

TEST_F(TableSearchTest, FoundRowIsSelectedToTheLoadedColumnsAndScrolled) {
    EXPECT_EQ(Search("BAS3"), 3);
    const FlexGridModel& g = app.DataGrid;
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.RowSel(), 3);
    EXPECT_EQ(g.ColSel(), 2);
    EXPECT_EQ(g.TopRow(), 3);
    EXPECT_EQ(TableSearchNames(app), (QStringList{"BAS1", "AND2", "BAS3"}));
}

}  // namespace
}  // namespace kalvora
