// The project file: what Save writes, what Open restores, and the files it
// refuses without touching the loaded work.

#include "output/project_file.h"

#include "dataset/data_set.h"
#include "dataset/kvd_file.h"
#include "state/app_state.h"
#include "state/text_record_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kalvora {
namespace {

// Splits at CR LF only, so a lone LF stays inside its line. Empty lines between others are kept, a
// tail without a line end becomes the last entry, and a final CR LF adds no empty entry:
// "a\r\n\r\nb\r\n" gives "a", "", "b". The line counts and indices in the tests below rest on
// this.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            out.push_back(bytes.substr(at));
            break;
        }
        out.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// The two files of one mixing model of slot 1 in the model writer's form.
void WriteMixingModelFiles(const AppState& state) {
    // The description is 15 lines: the title, nine "/" lines, the element count 2, the two element
    // names and two closing "/" lines.
    std::string d = "Mixing\r\n";
    for (int i = 0; i < 9; ++i) d += "/\r\n";
    d += " 2 \r\nSiO2\r\nSr\r\n/\r\n/\r\n";
    // The first line of the curve file starts with 2 and 11, which match the two element names and
    // the 11 pairs of values that follow.
    std::string c =
        " 2            11            1             0             1             2             0             1 \r\n";
    c += "SiO2\r\nSr\r\n";
    // Each step adds its SiO2 value and then its Sr value, so the values alternate. The curve runs
    // from (70, 120) at step 0 to (48.5, 350) at step 10, which is sample B1 of Work.
    for (int s = 0; s <= 10; ++s) {
        c += " " + NumberText(70 - 2.15 * s).toStdString() + " \r\n";
        c += " " + NumberText(120 + 23.0 * s).toStdString() + " \r\n";
    }
    test::WriteFileBytes(state.DataFolder() / "1modelExplain1.txt", d);
    test::WriteFileBytes(state.DataFolder() / "1modello1.txt", c);
}

// Each test saves from state and opens into fresh, so a value found in fresh was put there by the
// open or by the test itself, not left over from Work.
class ProjectFile : public ::testing::Test {
protected:
    // Both states get the same program folder, so they also share the model and list files in the
    // data folder. A test that wants to prove that the open wrote such a file must first remove it
    // or give it other contents.
    void SetUp() override {
        state.ProgramFolder = folder.path();
        fresh.ProgramFolder = folder.path();
    }
    // The work: SiO2 and Sr, B1 and B2, one label, one graph with
    // one mixing model.
    void Work(AppState& s) {
        // Names, samples and elements are counted from 1. ElementCount and ElementCountLoaded are
        // set to the same number, and the column numbers of the graph below must stay within it.
        s.ElementCount = 2;
        s.ElementNames[1] = "SiO2";
        s.ElementNames[2] = "Sr";
        s.ElementCountLoaded = 2;
        s.SampleCount = 2;
        s.SampleNames[1] = "B1";
        s.SampleNames[2] = "B2";
        s.SampleValues(1, 1) = 48.5;
        s.SampleValues(1, 2) = 350;
        // B2 has no SiO2 value. The marker goes into the file as the number -12345.67 and shows as
        // "-" in the grid, so this one cell covers the missing value on both paths.
        s.SampleValues(2, 1) = kMissingValue;
        s.SampleValues(2, 2) = 120;
        // The first list holds the symbols and the second the colours, one entry for each sample:
        // B1 gets the pair (3, 2) and B2 the pair (1, 12).
        FillDataGrid(s, {3, 1}, {2, 12});
        s.DataLoaded = kTrue;
        s.DataFileBaseName = QString::fromStdString((folder.path() / "work").string());
        // Only the pair (3, 2) has a stored label. The table uses two pairs, so the saved legend
        // count is 2 although LegendCount is 1, and the second label is written empty.
        s.LegendCount = 1;
        s.LegendLabel[1] = "Basalts";
        s.StoredLegendSymbol[1] = 3;
        s.StoredLegendColour[1] = 2;

        GraphState& gs = s.graphs;
        (void)gs.GraphWindows(1);
        // The graph sits in slot 1, and HighestGraphSlot has to cover it: with 0 there the save
        // writes no graph at all, which several tests use to leave the graph out.
        gs.GraphSlotUsed[1] = 1;
        gs.HighestGraphSlot = 1;
        gs.GraphAxisMode[1] = "normx-normy";
        // Flags are -1 for true and 0 for false.
        gs.GraphIsXY[1] = -1;
        gs.GraphDiagramName[1] = "none";
        gs.GraphPictureWidth[1] = 560;
        gs.GraphPictureHeight[1] = 360;
        gs.GraphPlotWidth[1] = 500;
        gs.GraphPlotHeight[1] = 300;
        gs.GraphSymbolSize[1] = 4;
        gs.GraphSymbolLineWidth[1] = 1;
        gs.GraphLineWidth[1] = 1;
        // Columns of the data set, from 1: SiO2 on x and Sr on y.
        gs.GraphXElement[1] = 1;
        gs.GraphYElement[1] = 2;
        gs.GraphXMin[1] = 40;
        gs.GraphXMax[1] = 80;
        gs.GraphXStep[1] = 10;
        gs.GraphYMin[1] = 0;
        gs.GraphYMax[1] = 400;
        gs.GraphYStep[1] = 100;
        gs.GraphSpiderNormFile[1] = "";
        gs.GraphModelXRow[1] = 1;
        gs.GraphModelYRow[1] = 2;
        // With a model counted here, the save reads the two model files of the slot and fails if
        // the curve file is missing. Tests that set this to 0 take the model out of the save.
        gs.GraphModelCount[1] = 1;
        // 11 model points first (end member 2 towards end member 1), then B1.
        gs.GraphPointCount[1] = 12;
        // Point n stands for curve step n - 1, so point 2 is (67.85, 143). The values are cut to
        // single precision here, as the point store holds them, while the curve file keeps the
        // decimal text.
        for (int n = 1; n <= 11; ++n) {
            s.points.PointSampleName(n, 1) = "MODEL:  1";
            s.points.PointDataX(n, 1) = static_cast<float>(70 - 2.15 * (n - 1));
            s.points.PointDataY(n, 1) = static_cast<float>(120 + 23.0 * (n - 1));
            s.points.PointScreenX(n, 1) = 100 + n;
            s.points.PointScreenY(n, 1) = 200 + n;
        }
        s.points.PointSampleName(12, 1) = "B1";
        s.points.PointDataX(12, 1) = 48.5f;
        s.points.PointDataY(12, 1) = 350.0f;
        // Written last, into the data folder of s, so ProgramFolder must be set before Work is
        // called.
        WriteMixingModelFiles(s);
    }
    QString Path(const char* name) const { return QString::fromStdString((folder.path() / name).string()); }

    test::TempProgramFolder folder;
    AppState state;
    AppState fresh;
};

TEST_F(ProjectFile, SaveWritesTheDataTheLabelsAndTheGraphWithItsModel) {
    QString error;
    Work(state);
    ASSERT_TRUE(WriteProjectFile(state, Path("w.PRJ"), &error)) << error.toStdString();
    const std::vector<std::string> l = Lines(test::ReadFileBytes(folder.path() / "w.PRJ"));
    // The exact count catches a line added or lost anywhere in the file, also in the parts that
    // are not compared one by one below.
    ASSERT_EQ(l.size(), 183u);
    // The first line holds the columns, the samples and the legend entries, in that order. Entry 4
    // starts the labels, entry 7 is the highest graph slot, and the graph's own lines begin after
    // it.
    const std::vector<std::string> head = {"2,2,2,",
                                           "\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\"Sr\",",
                                           "\"B1\",3,2,48.5,350,",
                                           "\"B2\",1,12,-12345.67,120,",
                                           "\"Basalts\"",
                                           "\"\"",  // the entry (1, 12) has no label
                                           "2",
                                           "1",
                                           "1",
                                           "normx-normy",
                                           "1",
                                           "1",
                                           "0",
                                           "0",
                                           "0",
                                           "\"none\""};
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 16), head);
    // The point block: 12 points of 5 lines after the point count.
    const size_t points = 16 + 2 + 8 + 3 + 6;
    EXPECT_EQ(l[points], "12");
    EXPECT_EQ(l[points + 3], "70");
    EXPECT_EQ(l[points + 4], "120");
    EXPECT_EQ(l[points + 5], "\"MODEL:  1\"");
    // Point 2, x: 5 + 3 = 8 lines after the count. Widened to double before it was written, the
    // value would come out as 67.8499984741211 or the like instead of 67.85.
    EXPECT_EQ(l[points + 8], "67.85");  // single precision in its own shortest form
    EXPECT_EQ(l[points + 9], "143");
    // The name of the last point: 11 * 5 + 5 = 60.
    EXPECT_EQ(l[points + 60], "\"B1\"");
}

TEST_F(ProjectFile, OpenRestoresTheWorkIntoAClearedState) {
    QString error;
    Work(state);
    ASSERT_TRUE(WriteProjectFile(state, Path("w.PRJ"), &error)) << error.toStdString();
    // The two states share the data folder, so without these removals the model checks below would
    // pass on the files that Work wrote.
    std::filesystem::remove(state.DataFolder() / "1modelExplain1.txt");
    std::filesystem::remove(state.DataFolder() / "1modello1.txt");

    // Opening takes two steps. ReadProjectFile checks the file and returns its contents as an
    // image, and InstallProject then puts that image into the state.
    const auto image = ReadProjectFile(fresh, Path("w.PRJ"), &error);
    ASSERT_TRUE(image) << error.toStdString();
    int hooks = 0;
    ASSERT_TRUE(InstallProject(
        fresh, *image, Path("w.PRJ"), [&hooks] { ++hooks; }, &error))
        << error.toStdString();
    // The callback handed to InstallProject runs exactly once in an open that succeeds.
    EXPECT_EQ(hooks, 1);

    EXPECT_EQ(fresh.DataLoaded, kTrue);
    EXPECT_EQ(fresh.SampleCount, 2);
    EXPECT_EQ(fresh.ElementNames[2], "Sr");
    EXPECT_EQ(fresh.SampleValues(1, 1), 48.5);
    EXPECT_EQ(fresh.SampleValues(2, 1), kMissingValue);  // exactly
    // Grid column 4 is the first data column, after symbol, colour and plot flag in columns 1 to
    // 3.
    EXPECT_EQ(fresh.DataGrid.TextMatrix(2, 4), "-");
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(fresh.DataGrid.TextMatrix(s, 1), state.DataGrid.TextMatrix(s, 1));
        EXPECT_EQ(fresh.DataGrid.TextMatrix(s, 2), state.DataGrid.TextMatrix(s, 2));
        EXPECT_EQ(fresh.DataGrid.TextMatrix(s, 3), "1");
    }
    EXPECT_EQ(LegendLabelOfPair(fresh, {3, 2}), "Basalts");
    EXPECT_EQ(LegendLabelOfPair(fresh, {1, 12}), "");
    // The base name follows the project that was opened, without its ".PRJ", and not the name
    // "work" that the saved state carried.
    EXPECT_EQ(fresh.DataFileBaseName, QString::fromStdString((folder.path() / "w").string()));

    EXPECT_TRUE(ReadModelDescription(fresh.DataFolder() / "1modelExplain1.txt"));
    const auto curve = ReadModelCurve(fresh.DataFolder() / "1modello1.txt");
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->steps, 11);
    // Values lie in the order of the file, from index 0: 70, 120, then 67.85 for the second step.
    // They are doubles read from text, so the comparison is exact.
    EXPECT_EQ(curve->values[2], 67.85);

    const GraphState& a = state.graphs;
    const GraphState& b = fresh.graphs;
    EXPECT_EQ(b.HighestGraphSlot, 1);
    EXPECT_EQ(b.GraphSlotUsed[1], 1);
    EXPECT_EQ(b.GraphAxisMode[1], a.GraphAxisMode[1]);
    EXPECT_EQ(b.GraphIsXY[1], -1);
    EXPECT_EQ(b.GraphIsTriangular[1], 0);
    EXPECT_EQ(b.GraphDiagramName[1], "none");
    EXPECT_EQ(b.GraphPlotWidth[1], 500);
    EXPECT_EQ(b.GraphPlotHeight[1], 300);
    EXPECT_EQ(b.GraphSymbolSize[1], 4);
    EXPECT_EQ(b.GraphXElement[1], 1);
    EXPECT_EQ(b.GraphYElement[1], 2);
    EXPECT_EQ(b.GraphXMax[1], 80);
    EXPECT_EQ(b.GraphYStep[1], 100);
    EXPECT_EQ(b.GraphModelCount[1], 1);
    EXPECT_EQ(b.GraphModelYRow[1], 2);
    EXPECT_EQ(b.GraphPointCount[1], 12);
    // Work never sets a diagram size, so this 2 comes from the open and not from the saved graph.
    EXPECT_EQ(b.GraphDiagramSize[1], 2);
    EXPECT_EQ(fresh.points.PointSampleName(12, 1), "B1");
    // The shortest single-precision text must read back to the same float, so this compares for
    // equality and allows no tolerance.
    EXPECT_EQ(fresh.points.PointDataX(2, 1), state.points.PointDataX(2, 1));
}

TEST_F(ProjectFile, NamesAndAGraphSectionWithoutSlots) {
    QString error;
    // The ending is compared with its case: "a.prj" does not count as ending in ".PRJ" and gets
    // the ending added.
    EXPECT_EQ(ProjectSaveName("a.prj"), "a.prj.PRJ");
    EXPECT_EQ(ProjectSaveName("a.PRJ"), "a.PRJ");
    // Checked before Work is called, because Work sets a base name of its own.
    state.DataFileBaseName = "rocks";
    EXPECT_EQ(ProposedProjectFileName(state), "rocks.PRJ");
    Work(state);
    state.graphs.HighestGraphSlot = 0;
    ASSERT_TRUE(WriteProjectFile(state, Path("n.PRJ"), &error)) << error.toStdString();
    const std::vector<std::string> l = Lines(test::ReadFileBytes(folder.path() / "n.PRJ"));
    // Eight lines remain: the counts, the column heads, two samples, two labels, one more number
    // and the highest slot 0.
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[6], "2");
    EXPECT_EQ(l[7], "0");
}

TEST_F(ProjectFile, LabelsFollowTheirPairsThroughSaveAndOpen) {
    QString error;
    Work(state);
    state.graphs.HighestGraphSlot = 0;
    // Stored (3,5) Basalt first and (1,2) Andesite second; the table gives
    // (1,2) first.
    FillDataGrid(state, {1, 3}, {2, 5});
    state.LegendCount = 2;
    state.LegendLabel[1] = "Basalt";
    state.StoredLegendSymbol[1] = 3;
    state.StoredLegendColour[1] = 5;
    state.LegendLabel[2] = "Andesite";
    state.StoredLegendSymbol[2] = 1;
    state.StoredLegendColour[2] = 2;
    ASSERT_TRUE(WriteProjectFile(state, Path("l.PRJ"), &error)) << error.toStdString();
    const std::vector<std::string> l = Lines(test::ReadFileBytes(folder.path() / "l.PRJ"));
    // The file holds labels without their pairs. A reader can match them only by position, so
    // their order must follow the pairs of the table.
    EXPECT_EQ(l[4], "\"Andesite\"");
    EXPECT_EQ(l[5], "\"Basalt\"");
    // An entry beyond the two that the file brings. It must not survive the open, or a later
    // lookup of (9, 9) would find a label of the former data.
    fresh.LegendLabel[3] = "from before";
    fresh.StoredLegendSymbol[3] = 9;
    fresh.StoredLegendColour[3] = 9;
    const auto image = ReadProjectFile(fresh, Path("l.PRJ"), nullptr);
    ASSERT_TRUE(image);
    // Both the callback and the error pointer may be null: here no callback is given, and the read
    // above passes no error string.
    ASSERT_TRUE(InstallProject(fresh, *image, Path("l.PRJ"), nullptr, &error)) << error.toStdString();
    EXPECT_EQ(fresh.LegendCount, 2);
    EXPECT_EQ(LegendLabelOfPair(fresh, {1, 2}), "Andesite");
    EXPECT_EQ(LegendLabelOfPair(fresh, {3, 5}), "Basalt");
    EXPECT_EQ(LegendLabelOfPair(fresh, {9, 9}), "");  // the earlier data set's pairs are gone
}

TEST_F(ProjectFile, NamesWithQuotesAndLineBreaksReadBackWhole) {
    QString error;
    Work(state);
    // A quote or a line break inside a name would end its field or its line early. The save writes
    // the quote as an apostrophe and the CR LF as one space, so the name stays one field.
    state.SampleNames[1] = "B\"1\r\nx";
    state.points.PointSampleName(12, 1) = "B\"1\r\nx";
    QString notice;
    ASSERT_TRUE(WriteProjectFile(state, Path("q.PRJ"), &error, &notice)) << error.toStdString();
    // The save still succeeds, and the changed name is reported through the notice and not through
    // the error.
    EXPECT_TRUE(notice.contains("sample 1")) << notice.toStdString();
    const auto image = ReadProjectFile(fresh, Path("q.PRJ"), nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->data.samples[0].name, "B'1 x");
    // The image counts from 0, so this is B2 and Sr, which Work stores as SampleValues(2, 2).
    EXPECT_EQ(image->data.Value(1, 1), 120);  // later fields keep their places
    EXPECT_EQ(image->slotBlocks[0].points[11].name, "B'1 x");
}

TEST_F(ProjectFile, SaveThatFailsLeavesTheOldFile) {
    Work(state);
    test::WriteFileBytes(folder.path() / "w.PRJ", "the good project");
    // The graph still counts one model, so the save needs this curve file and cannot complete.
    std::filesystem::remove(state.DataFolder() / "1modello1.txt");
    QString message;
    EXPECT_FALSE(WriteProjectFile(state, Path("w.PRJ"), &message));
    EXPECT_TRUE(message.startsWith("An error occurred: ")) << message.toStdString();
    EXPECT_TRUE(message.contains("1modello1.txt")) << message.toStdString();
    // The old contents must be intact byte for byte, so a save may not empty or overwrite the
    // target before it has all it needs.
    EXPECT_EQ(test::ReadFileBytes(folder.path() / "w.PRJ"), "the good project");
}

// Files that Open refuses, each with the limit or fault it names; the
// loaded work and the model files stay as they were.
TEST_F(ProjectFile, OpenRefusesABadFileAndChangesNothing) {
    QString error;
    Work(state);
    // Saved before the curve file is replaced further down. The data folder is shared, and the
    // save takes its model from that file.
    ASSERT_TRUE(WriteProjectFile(state, Path("w.PRJ"), &error)) << error.toStdString();
    const std::string good = test::ReadFileBytes(folder.path() / "w.PRJ");
    auto replaceLine = [&good](size_t index, const std::string& text) {
        std::vector<std::string> l = Lines(good);
        l[index] = text;
        std::string out;
        for (const std::string& s : l) out += s + "\r\n";
        return out;
    };
    // The index of the point count, 35. The two axis columns are at 24 and 25, and an apex column
    // is at 26. After the 60 point lines, the model row used below is at 35 + 60 + 30 + 6 + 1 =
    // 132 and the model count at 134.
    const size_t points = 16 + 2 + 8 + 3 + 6;
    struct Case {
        const char* what;
        std::string bytes;
        const char* named;
    };
    // Each case breaks one thing, so the text in named shows which check refused the file. The
    // file that ends early is cut at the name line of the last point: the sample row of B1 has a
    // comma after the name and does not match the search.
    const Case cases[] = {
        {"too many samples", replaceLine(0, "2,5001,2,"), "sample count"},
        {"too many columns", replaceLine(0, "101,2,2,"), "column count"},
        {"too many labels", replaceLine(0, "2,2,41,"), "legend count"},
        {"a negative count", replaceLine(0, "2,-1,2,"), "sample count"},
        {"too many slotBlocks", replaceLine(7, "16"), "highest graph slot"},
        {"an axis column outside the data", replaceLine(16 + 2 + 7, "3"), "axis column"},
        {"too many points", replaceLine(points, "5001"), "point count"},
        {"too many models", replaceLine(points + 60 + 30 + 6 + 3, "26"), "model count"},
        {"a model row outside 0..20", replaceLine(points + 60 + 30 + 6 + 1, "21"), "model row"},
        {"a file that ends early", good.substr(0, good.find("\"B1\"\r\n")), "line"},
        {"a number where a name is", replaceLine(2, "\"B1\",x,2,48.5,350,"), "line 3"},
        // Counts and columns beyond any integer: refused by their range, never
        // converted first.
        {"a 7-byte file with a huge count", "1e300\r\n", "the column count is 1e+300"},
        {"a huge negative count", "-1e300\r\n", "the column count is -1e+300"},
        {"a huge sample count", "2,1e300,0,\r\n", "the sample count is 1e+300"},
        {"a huge axis column", replaceLine(24, "1e300"), "an axis column is 1e+300"},
        {"a huge apex column", replaceLine(26, "-1e300"), "an apex column is -1e+300"},
        {"a huge point count", replaceLine(points, "1e300"), "a graph's point count is 1e+300"},
        {"a point beyond single precision", replaceLine(points + 3, "1e300"), "beyond the single-precision range"},
        {"a huge model count", replaceLine(points + 60 + 30 + 6 + 3, "1e300"), "model count is 1e+300"},
    };
    // The session's own model file, which a refused file must not replace.
    test::WriteFileBytes(fresh.DataFolder() / "1modello1.txt", "session's own");
    // Values that none of the files would bring, so a read that wrote into the state would show in
    // the checks after the loop.
    fresh.SampleCount = 1;
    fresh.DataLoaded = kTrue;
    fresh.DataFileBaseName = "kept";
    // All cases run against the same fresh state, so the checks after the loop cover the whole
    // series.
    for (const Case& c : cases) {
        test::WriteFileBytes(folder.path() / "bad.PRJ", c.bytes);
        QString error;
        EXPECT_FALSE(ReadProjectFile(fresh, Path("bad.PRJ"), &error)) << c.what;
        EXPECT_TRUE(error.startsWith("An Error Occurred: ")) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.named)) << c.what << ": " << error.toStdString();
    }
    EXPECT_EQ(fresh.SampleCount, 1);
    EXPECT_EQ(fresh.DataFileBaseName, "kept");
    EXPECT_EQ(test::ReadFileBytes(fresh.DataFolder() / "1modello1.txt"), "session's own");
}

TEST_F(ProjectFile, AnReeReferenceMustBeAShippedTable) {
    QString error;
    Work(state);
    GraphState& gs = state.graphs;
    // The graph becomes an REE graph without models, which leaves its reference table as the only
    // thing for the open to refuse.
    gs.GraphIsXY[1] = 0;
    gs.GraphIsREE[1] = -1;
    gs.GraphModelCount[1] = 0;
    gs.GraphSpiderNormFile[1] = "\\..\\..\\etc\\passwd";
    // The save writes the reference name as it stands. The check against the program's tables is
    // made when the file is read, before anything is installed.
    ASSERT_TRUE(WriteProjectFile(state, Path("r.PRJ"), &error)) << error.toStdString();
    EXPECT_FALSE(ReadProjectFile(fresh, Path("r.PRJ"), &error));
    EXPECT_TRUE(error.contains("not one of the program's tables")) << error.toStdString();
}

TEST_F(ProjectFile, OpenIntoASessionWithMoreGraphsKeepsThem) {
    QString error;
    Work(state);
    ASSERT_TRUE(WriteProjectFile(state, Path("w.PRJ"), &error)) << error.toStdString();
    (void)fresh.graphs.GraphWindows(4);
    fresh.graphs.GraphSlotUsed[4] = 1;
    fresh.graphs.HighestGraphSlot = 4;
    const auto image = ReadProjectFile(fresh, Path("w.PRJ"), nullptr);
    ASSERT_TRUE(image);
    ASSERT_TRUE(InstallProject(fresh, *image, Path("w.PRJ"), nullptr, &error)) << error.toStdString();
    // The project brings only slot 1, yet the highest slot stays 4. Lowered to 1, it would leave
    // the open graph in slot 4 outside the range that a save goes through.
    EXPECT_EQ(fresh.graphs.HighestGraphSlot, 4);
    EXPECT_EQ(fresh.graphs.GraphSlotUsed[4], 1);
    EXPECT_EQ(fresh.graphs.GraphWindowLoaded[4], -1);
    EXPECT_EQ(fresh.graphs.GraphModelCount[4], 0);  // as every load
}

TEST_F(ProjectFile, PatternsAboveFiftyAreWrittenAsZeroAndDropped) {
    QString error;
    Work(state);
    state.graphs.GraphModelCount[1] = 0;
    // Two samples more than the 50 that the pattern block has room for. The grid must be filled
    // again to match, since symbols and colours are read from it.
    state.SampleCount = 52;
    std::vector<int16_t> codes(52, 1);
    FillDataGrid(state, codes, codes);
    // Set for sample 50, the last one that is kept, so a block cut one sample short would lose it.
    state.graphs.PatternLog[1][3][50] = 1.5f;
    ASSERT_TRUE(WriteProjectFile(state, Path("p.PRJ"), &error)) << error.toStdString();
    const std::vector<std::string> l = Lines(test::ReadFileBytes(folder.path() / "p.PRJ"));
    const auto image = ReadProjectFile(fresh, Path("p.PRJ"), nullptr);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->slotBlocks.size(), 1u);
    EXPECT_EQ(image->slotBlocks[0].patterns.size(), 50u * 15u);
    // The image holds 15 values for each sample, counted from 0: sample 50, value 3 is at (50 - 1)
    // * 15 + (3 - 1) = 737.
    EXPECT_EQ(image->slotBlocks[0].patterns[49 * 15 + 2], 1.5f);
}

}  // namespace
}  // namespace kalvora

namespace kalvora {
namespace {

// What the file does not carry is made from what it does: the sample list
// files from the stored lists, no spider models, a ternary size the drawing
// accepts.
TEST_F(ProjectFile, OpenWritesTheListFilesFromTheStoredLists) {
    QString error;
    Work(state);
    GraphState& gs = state.graphs;
    gs.GraphIsXY[1] = 0;
    gs.GraphIsSpider[1] = -1;
    gs.GraphModelCount[1] = 0;
    // Unlike the reference of an REE graph, a name that is not one of the program's tables is
    // accepted for a spider graph.
    gs.GraphSpiderNormFile[1] = "mine.txt";
    // Each name has a "|" before it, the first one too. The order differs from that of the data on
    // purpose, so a list rebuilt from the sample table would be noticed.
    gs.GraphSpiderSampleList[1] = "|B2|B1";
    gs.GraphSpiderSampleCount[1] = 2;
    ASSERT_TRUE(WriteProjectFile(state, Path("s.PRJ"), &error)) << error.toStdString();
    test::WriteFileBytes(fresh.DataFolder() / "spiderCamp1.txt", "\"a list of the session\"\r\n");
    // Values left in the session that the file does not carry. The open must reset both, or the
    // new graph would take over three models and a size from the graph before it.
    fresh.graphs.GraphSpiderModelCount[1] = 3;
    fresh.graphs.GraphDiagramSize[1] = 7;
    const auto image = ReadProjectFile(fresh, Path("s.PRJ"), nullptr);
    ASSERT_TRUE(image);
    ASSERT_TRUE(InstallProject(fresh, *image, Path("s.PRJ"), nullptr, &error)) << error.toStdString();
    EXPECT_EQ(test::ReadFileBytes(fresh.DataFolder() / "spiderCamp1.txt"), "\"B2\"\r\n\"B1\"\r\n");
    EXPECT_EQ(fresh.graphs.GraphSpiderModelCount[1], 0);
    EXPECT_EQ(fresh.graphs.GraphDiagramSize[1], 2);
    // The names are turned into sample numbers in list order: B2 is sample 2 and comes first, B1
    // is sample 1 and comes second.
    EXPECT_EQ(fresh.graphs.GraphSpiderSample[1][1], 2);
    EXPECT_EQ(fresh.graphs.GraphSpiderSample[1][2], 1);
}

}  // namespace
}  // namespace kalvora

namespace kalvora {
namespace {

// A graph still open from a data set of more columns shows a column the
// loaded set does not have: Save refuses it, naming the graph, rather than
// write a file that Open refuses.  Once it is closed the save opens again.
TEST_F(ProjectFile, AGraphShowingAColumnTheDataLacksIsRefusedAtSave) {
    struct Case {
        const char* what;
        std::function<void(GraphState&)> show;
        const char* named;  // empty: the save goes through
    };
    // The loaded set has two columns, so 3, 5 and 7 lie outside it and 2 is the last one allowed.
    const std::vector<Case> cases = {
        {"x column", [](GraphState& gs) { gs.GraphXElement[4] = 7; }, "column 7"},
        {"y column", [](GraphState& gs) { gs.GraphYElement[4] = 3; }, "column 3"},
        {"apex column",
         [](GraphState& gs) {
             gs.GraphIsTriangular[4] = -1;
             // An apex holds either a column number or a text. The integer type makes this a
             // column, while the "FeO*" of the last case is a label and is not checked against the
             // columns.
             gs.GraphApexLeft[4] = QVariant(int16_t{5});
         },
         "column 5"},
        {"columns of the set", [](GraphState& gs) { gs.GraphXElement[4] = 2; }, ""},
        {"an apex label", [](GraphState& gs) { gs.GraphApexTop[4] = QStringLiteral("FeO*"); }, ""},
    };
    QString error;
    Work(state);
    ASSERT_TRUE(WriteProjectFile(state, Path("w.PRJ"), &error)) << error.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session for each case, so that a column set by one case cannot cause the refusal
        // in the next.
        AppState session;
        session.ProgramFolder = folder.path();
        GraphState& gs = session.graphs;
        (void)gs.GraphWindows(4);
        gs.GraphSlotUsed[4] = 1;
        gs.HighestGraphSlot = 4;
        gs.GraphAxisMode[4] = "normx-normy";
        gs.GraphXElement[4] = 1;
        gs.GraphYElement[4] = 2;
        // Applied before the open: the install leaves slot 4 as it was, and so the graph ends up
        // beside a data set that it was not made from.
        c.show(gs);
        const auto image = ReadProjectFile(session, Path("w.PRJ"), nullptr);
        ASSERT_TRUE(image);
        ASSERT_TRUE(InstallProject(session, *image, Path("w.PRJ"), nullptr, &error)) << error.toStdString();
        test::WriteFileBytes(folder.path() / "again.PRJ", "the good project");
        const bool saved = WriteProjectFile(session, Path("again.PRJ"), &error);
        if (*c.named) {
            ASSERT_FALSE(saved);
            EXPECT_TRUE(error.startsWith("An error occurred: the graph Fig.4 shows ")) << error.toStdString();
            EXPECT_TRUE(error.contains(c.named)) << error.toStdString();
            EXPECT_EQ(test::ReadFileBytes(folder.path() / "again.PRJ"), "the good project");
            // Only the loaded flag changes. The slot is still marked used and still names the
            // missing column, so the save must go by this flag when it decides which graphs to
            // check and write.
            gs.GraphWindowLoaded[4] = 0;  // closed
            ASSERT_TRUE(WriteProjectFile(session, Path("again.PRJ"), &error)) << error.toStdString();
        } else {
            ASSERT_TRUE(saved) << error.toStdString();
        }
        // What it wrote, it opens.
        EXPECT_TRUE(ReadProjectFile(fresh, Path("again.PRJ"), &error)) << error.toStdString();
    }
}

// The file keeps each sample's symbol but no plot flag and no filter: after
// a save that holds samples not plotted now, the notice says they will be
// plotted when the project is opened.
TEST_F(ProjectFile, TheNoticeSaysWhenSamplesNotPlottedWillBePlotted) {
    const QString says = "samples not plotted will be plotted when the project is opened";
    struct Case {
        const char* what;
        std::function<void(AppState&)> set;
        const char* notice;  // what the notice holds; empty: no notice
    };
    // A sample counts as not plotted if its flag is 0 or the filter drops it. In "both" the filter
    // drops sample 1 and the flag drops sample 2, which gives 2 of 2.
    const std::vector<Case> cases = {
        {"every sample plotted", [](AppState&) {}, ""},
        {"a plot flag 0", [](AppState& s) { s.DataGrid.SetTextMatrix(2, kGridPlotFlagCol, "0"); },
         "(not plotted now: 1 of 2)"},
        {"a sample filtered out", [](AppState& s) { s.SampleFilterPass[1] = 0; }, "(not plotted now: 1 of 2)"},
        {"both",
         [](AppState& s) {
             s.SampleFilterPass[1] = 0;
             s.DataGrid.SetTextMatrix(2, kGridPlotFlagCol, "0");
         },
         "(not plotted now: 2 of 2)"},
        // Symbol 0 is kept by the file: that sample stays unplotted.
        {"symbol 0 and plot flag 0",
         [](AppState& s) {
             s.DataGrid.SetTextMatrix(2, kGridSymbolCol, "0");
             s.DataGrid.SetTextMatrix(2, kGridPlotFlagCol, "0");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppState s;
        s.ProgramFolder = folder.path();
        Work(s);
        // Starts each case with both samples plotted, so that only the change made by the case can
        // bring up the notice.
        for (int k = 1; k <= 2; ++k) {
            s.SampleFilterPass[static_cast<size_t>(k)] = 1;
            s.DataGrid.SetTextMatrix(k, kGridPlotFlagCol, "1");
        }
        c.set(s);
        // The old text shows that a save with nothing to report empties the notice and does not
        // just leave it alone.
        QString error, notice = "stale";
        ASSERT_TRUE(WriteProjectFile(s, Path("n.PRJ"), &error, &notice)) << error.toStdString();
        if (*c.notice) {
            EXPECT_TRUE(notice.startsWith("The project was saved. ")) << notice.toStdString();
            EXPECT_TRUE(notice.contains(says)) << notice.toStdString();
            EXPECT_TRUE(notice.contains(c.notice)) << notice.toStdString();
        } else {
            EXPECT_EQ(notice.toStdString(), "");
        }
    }
    // Beside the names written changed, in one notice.
    AppState s;
    s.ProgramFolder = folder.path();
    Work(s);
    s.SampleFilterPass[1] = s.SampleFilterPass[2] = 1;
    // One sample brings up both reasons: its name holds a quote and its plot flag is 0. Neither
    // text may replace the other.
    s.SampleNames[1] = "B\"1";
    s.DataGrid.SetTextMatrix(1, kGridPlotFlagCol, "0");
    QString error, notice;
    ASSERT_TRUE(WriteProjectFile(s, Path("n.PRJ"), &error, &notice)) << error.toStdString();
    EXPECT_TRUE(notice.contains("sample 1 written as")) << notice.toStdString();
    EXPECT_TRUE(notice.contains(says)) << notice.toStdString();
}

}  // namespace
}  // namespace kalvora
