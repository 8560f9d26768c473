/*
 * Runs ImportXls on fixture workbooks and checks what it leaves in the application state, the data
 * grid, the data folder and the recorded messages. DataLoaded chooses the path: while it is false
 * an import builds a new data set, and once it is true the same call appends samples to the loaded
 * one. AppendTest therefore imports a workbook in SetUp and clears the records, so that its tests
 * see the append alone. Several tests plant values beforehand to show whether an import touched
 * them. Sample and element indices start at 1; grid row 0 and columns 0 to 3 hold titles and
 * sample keys.
 */
#include "dataset/data_set.h"
#include "import/backup_file.h"
#include "import/import_fixture.h"
#include "import/install_table.h"

#include <cmath>

namespace kalvora::test {
namespace {

class SpreadsheetImportTest : public ImportTest {};

TEST_F(SpreadsheetImportTest, NewDataSetHasTheWorkbooksShape) {
    // The count starts at 2 so that the check for 0 below proves a reset; a count that was 0 from
    // the start would pass without one.
    state.graphs.GraphModelCount[3] = 2;
    const QString path = Fixture("import_new.xls");
    ImportXls(path);
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    EXPECT_EQ(state.DataLoaded, kTrue);
    EXPECT_EQ(state.ElementCountLoaded, 3);
    EXPECT_EQ(state.ElementCountLoaded2, 3);
    EXPECT_EQ(Names(), "SiO2,TiO2,MgO,Ti");  // TiO2 gives its ppm column
    EXPECT_EQ(state.SampleCount, 5);
    EXPECT_EQ(state.DataGrid.Rows(), 6);
    // Four key columns (name, symbol, colour, plot flag) and three element columns make 7, so
    // element e stands in grid column e + 3. Ti, element 4, is left out although SampleValues
    // holds it.
    EXPECT_EQ(state.DataGrid.Cols(), 7) << "the derived columns get no grid column";
    EXPECT_EQ(progressLabel, "Importing file .XLS");
    EXPECT_EQ(progressMaximum, 7);
    EXPECT_EQ(progressSteps, (std::vector<int>{5, 6, 7}));
    EXPECT_FALSE(progressShown);
    EXPECT_EQ(state.DataFileBaseName, path.left(path.size() - 4));
    EXPECT_EQ(state.graphs.GraphModelCount[3], 0);
    EXPECT_EQ(state.CipwDone, kFalse);
    EXPECT_EQ(state.ReeTableReady, kFalse);
    EXPECT_EQ(state.LegendDefined, kFalse);
    EXPECT_EQ(host.hookRuns, 1);
    EXPECT_EQ(host.actionsRun, (std::vector<QString>{"opzTable"})) << "the data window is shown";
    // The seven column lists get the titles as read, without derived columns.
    for (const char* f : {"Form2", "Form3", "Form6"})
        EXPECT_EQ(columnLists[QString::fromLatin1(f)], (QStringList{"SiO[2]", "TiO2", "MgO"})) << f;

    // Header and key columns.
    const QStringList header = {"", "Symbol", "Color", "Plot (0-1)", "SiO2", "TiO2", "MgO"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(Cell(0, c), header[c]);
    const char* names[] = {"S1", "S2", "S3", "S4", "S5"};
    // The cells of S3, S4 and S5 read -3, 2.5 and " 7", as the check of Key.txt in the next test
    // shows; the import turns them into 3, 2 and 7 for the grid and ImportSymbols.
    const char* symbols[] = {"1", "2", "3", "2", "7"};
    const char* colours[] = {"1", "2", "3", "4", "12"};
    const char* flags[] = {"1", "1", "0", "1", "1"};
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(Cell(s, 0), names[s - 1]);
        EXPECT_EQ(Cell(s, 1), symbols[s - 1]) << s;
        EXPECT_EQ(Cell(s, 2), colours[s - 1]) << s;
        EXPECT_EQ(Cell(s, 3), flags[s - 1]) << s;
        EXPECT_EQ(state.SampleFilterPass[s], 1);
        EXPECT_EQ(state.imports.ImportSymbols[s], QString(symbols[s - 1]).toShort());
    }
    // The value-cell rule, cell by cell.
    const double M = kMissingValue;
    // M stands for a missing value. The TiO2 of S4 is a true 0 and must stay apart from it: it is
    // stored as 0 and shown as "0", where a missing value is shown as "-".
    const double values[5][3] = {
        {49.5, 1.25, 7}, {M, M, 12.5}, {M, M, -0.5}, {M, 0, M}, {51.25, 2, 1e-5},
    };
    const char* texts[5][3] = {
        {"49.5", "1.25", "7"}, {"-", "-", "12.5"}, {"-", "-", "-0.5"}, {"-", "0", "-"}, {"51.25", "2", "1e-05"},
    };
    for (int s = 1; s <= 5; ++s)
        for (int e = 1; e <= 3; ++e) {
            EXPECT_EQ(state.SampleValues(s, e), values[s - 1][e - 1]) << s << "," << e;
            EXPECT_EQ(Cell(s, e + 3), texts[s - 1][e - 1]) << s << "," << e;
        }
    // Element 4 is the derived Ti, the first after the three columns read. S1 has 1.25 TiO2, so
    // 10000 * 0.5995 * 1.25 gives 7493.75. The tolerance allows for rounding in the product,
    // whereas the values read above must match exactly.
    EXPECT_NEAR(state.SampleValues(1, 4), 10000 * 0.5995 * 1.25, 1e-9);
    EXPECT_EQ(state.SampleValues(2, 4), M) << "no TiO2, no Ti";
}

TEST_F(SpreadsheetImportTest, ScratchFilesHoldTheClipboardTexts) {
    ImportXls(Fixture("import_new.xls"));
    std::string titles = "\r\n";  // slot 3, column D, not read
    for (const char* t : {"SiO[2]", "TiO2", "MgO"}) titles += std::string(t) + "\r\n\r\n";
    // Together with the three titles these make 100 slots. An empty slot still writes its two line
    // ends, so a reader that stopped at the last title would fail here.
    for (int i = 0; i < 97; ++i) titles += "\r\n\r\n";
    EXPECT_EQ(Scratch("Elementi.txt"), titles);
    std::string names;
    for (const char* n : {"S1", "S2", "S3", "S4", "S5"}) names += std::string(n) + "\r\n";
    for (int i = 0; i < 4995; ++i) names += "\r\n";  // rows 2 to 5001
    names += "\r\n";                                 // the print statement's own line end
    EXPECT_EQ(Scratch("Campioni.txt"), names);
    EXPECT_EQ(Scratch("Key.txt").substr(0, 17), "1\r\n2\r\n-3\r\n2.5\r\n 7");
    EXPECT_EQ(Scratch("Color.txt").substr(0, 6), "1\r\n2\r\n");
    EXPECT_EQ(Scratch("PotYN.txt").substr(0, 9), "1\r\n1\r\n0\r\n");
}

TEST_F(SpreadsheetImportTest, DerivedColumnsFeOtotAndPpm) {
    ImportXls(Fixture("import_derived.xls"));
    ASSERT_TRUE(Messages().empty());
    // TiO2 and K2O in their order, then FeOtot's own ppm column last.
    EXPECT_EQ(Names(), "FeO,Fe2O3,TiO2,K2O,SiO2,FeOtot,Ti,K,Fe");
    EXPECT_EQ(state.ElementCountLoaded, 5);
    EXPECT_EQ(state.DataGrid.Cols(), 9);
    // FeOtot is FeO + 0.9 * Fe2O3, here 8 + 1.8 = 9.8. The Fe column is computed from this 9.8
    // further down, so FeOtot has to be derived before Fe.
    EXPECT_DOUBLE_EQ(state.SampleValues(1, 6), 8.0 + 0.9 * 2.0);
    EXPECT_DOUBLE_EQ(state.SampleValues(2, 6), 0.9 * 3.0) << "a missing FeO counts as 0";
    EXPECT_NEAR(state.SampleValues(1, 7), 10000 * 0.5995 * 1.5, 1e-7);
    EXPECT_NEAR(state.SampleValues(1, 8), 10000 * 0.8302 * 0.5, 1e-7);
    EXPECT_NEAR(state.SampleValues(1, 9), 10000 * 0.77731 * 9.8, 1e-7);
}

TEST_F(SpreadsheetImportTest, BracketNamesAndTheGapsOfTheKeyColumns) {
    ImportXls(Fixture("import_brackets.xls"));
    // A title with a blank at its end matches no bracket name.
    EXPECT_EQ(Names(), "SiO2,H2O-,Cr2O3,Al[2]O[3] ,P2O5,P");
    EXPECT_EQ(columnLists["Form6"], (QStringList{"SiO[2]", "H2[O]-", "Cr[2]O[3]", "Al[2]O[3] ", "P[2]O[5]"}));

    state.DataLoaded = kFalse;  // as after the data window was closed: a new data set again
    ImportXls(Fixture("import_gaps.xls"));
    // The k-th filled symbol cell belongs to sample k, whose values come
    // from row k + 1.
    EXPECT_EQ(state.SampleCount, 2);
    EXPECT_EQ(Cell(1, 0), "G1");
    EXPECT_EQ(Cell(2, 0), "G2");
    EXPECT_EQ(Cell(2, 1), "3");
    EXPECT_EQ(state.SampleValues(2, 1), 41);
}

TEST_F(SpreadsheetImportTest, NoSymbolsNoSamples) {
    ImportXls(Fixture("import_no_samples.xls"));
    EXPECT_EQ(state.DataLoaded, kTrue);
    EXPECT_EQ(state.SampleCount, 0);
    EXPECT_EQ(state.ElementCount, 2);
    EXPECT_EQ(state.DataGrid.Rows(), 1);
}

// Counts the entries of /proc/self/fd, a Linux path. The directory iterator's own descriptor is
// counted too, but equally in each call, so two counts taken around some work differ just by what
// the work left open.
int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// Bad workbooks: a message naming what is wrong, and nothing changes; the
// workbook is closed on every path.
TEST_F(SpreadsheetImportTest, RefusedWorkbooksChangeNothing) {
    const int descriptors = OpenDescriptors();
    // The two size cases lie one step past the limits. Element titles start in column E, so 100 of
    // them end in CZ and DA1 would be number 101; samples fill rows 2 to 5001, so row 5002 would
    // be sample 5001.
    const struct {
        const char* file;
        const char* says;
    } kCases[] = {
        {"import_bad_key.xls", "symbol 2 (\"red\") is not a code"},
        {"import_too_wide.xls", "title in DA1"},
        {"import_too_deep.xls", "sample in row 5002"},
        {"small.KVD", "is not a BIFF5 or BIFF8 workbook"},
        {"missing.xls", "no such file"},
    };
    for (const auto& c : kCases) {
        host.prompter.ClearRecords();
        state.graphs.GraphModelCount[1] = 4;
        // missing.xls has no fixture behind it, so its bare name goes to the import, which must
        // report the failed open itself.
        const QString path =
            std::filesystem::exists(FixturePath(c.file)) ? Fixture(c.file) : QString::fromLatin1(c.file);
        ImportXls(path);
        ASSERT_EQ(Messages().size(), 1u) << c.file;
        EXPECT_TRUE(Messages()[0].startsWith(kXlsOpenFailed)) << c.file;
        EXPECT_TRUE(Messages()[0].contains(QString::fromLatin1(c.says))) << Messages()[0].toStdString();
        EXPECT_EQ(host.prompter.records.back().title, "Error");
        EXPECT_EQ(state.DataLoaded, kFalse);
        EXPECT_EQ(state.ElementCount, 0);
        EXPECT_EQ(state.graphs.GraphModelCount[1], 4) << "model counts stay when nothing is installed";
        EXPECT_FALSE(progressShown);
    }
    EXPECT_EQ(OpenDescriptors(), descriptors) << "a workbook was left open";
}

TEST_F(SpreadsheetImportTest, CancelOrAMissingDataFolderChangesNothing) {
    state.graphs.GraphModelCount[2] = 1;
    ImportXls(std::nullopt);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(state.graphs.GraphModelCount[2], 1);
    EXPECT_EQ(host.hookRuns, 0);

    const QString path = Fixture("import_new.xls");
    std::filesystem::remove_all(folder.data());
    ImportXls(path);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].contains("Elementi.txt")) << Messages()[0].toStdString();
    EXPECT_EQ(state.DataLoaded, kFalse);
}

TEST_F(SpreadsheetImportTest, DerivedColumnsThatWouldNotFitAreLeftOut) {
    ImportXls(Fixture("import_full_width.xls"));
    EXPECT_EQ(state.DataLoaded, kTrue);
    // All 100 element places are taken by columns read, so nothing is left for a derived one. The
    // import still succeeds, hence the title "Attention!" in place of the "Error" of a refusal.
    EXPECT_EQ(state.ElementCount, 100);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].contains("without its derived columns")) << Messages()[0].toStdString();
    EXPECT_EQ(host.prompter.records.back().title, "Attention!");
}

// ------------------------------------------------------------ append --

class AppendTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        ImportXls(Fixture("import_new.xls"));
        ASSERT_EQ(state.DataLoaded, kTrue);
        // What the first import recorded is wiped: the tests count the messages and hook runs of
        // the append alone, and an empty columnLists afterwards proves that the append sent no
        // lists.
        host.prompter.ClearRecords();
        host.hookRuns = 0;
        host.actionsRun.clear();
        columnLists.clear();
    }
};

// A workbook whose titles stand in the order of the loaded columns and one
// whose titles stand in another order give the same data set.
class AppendOrderTest : public AppendTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AppendOrderTest, EachValueLandsUnderItsOwnColumn) {
    // The earlier samples' codes as the user changed them in the grid.
    state.DataGrid.SetTextMatrix(1, 1, QStringLiteral("9"));
    state.DataGrid.SetTextMatrix(2, 3, QStringLiteral("0"));
    state.CipwDone = kTrue;
    const QString path = Fixture(GetParam());
    ImportXls(path);
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    EXPECT_EQ(state.SampleCount, 8);
    EXPECT_EQ(state.DataGrid.Rows(), 9);
    // The append sizes the grid with ElementCount 4, the derived Ti included, hence 4 + 4 = 8,
    // while the new import gave 7.
    EXPECT_EQ(state.DataGrid.Cols(), 8) << "ElementCount + 4 before the derived columns";
    EXPECT_EQ(Names(), "SiO2,TiO2,MgO,Ti") << "the derived Ti column is reused";
    EXPECT_EQ(state.ElementCountLoaded2, 3);
    EXPECT_EQ(state.CipwDone, kFalse);
    EXPECT_EQ(state.DataFileBaseName, path.left(path.size() - 4));
    EXPECT_TRUE(columnLists.empty()) << "the append leaves the column lists";
    EXPECT_EQ(host.hookRuns, 1);
    const double M = kMissingValue;
    // SiO2, TiO2, MgO and Ti (missing: no TiO2).
    const double added[3][4] = {{60.5, M, 3.5, M}, {M, M, M, M}, {55, M, M, M}};
    // The three added samples follow the five loaded ones as 6 to 8. A2 has no values at all and
    // still becomes a sample; its symbol 5 and colour 6 are read like those of the others.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(state.SampleNames[6 + k], QString("A%1").arg(k + 1));
        for (int e = 1; e <= 4; ++e) EXPECT_EQ(state.SampleValues(6 + k, e), added[k][e - 1]) << k << "," << e;
        EXPECT_EQ(Cell(6 + k, 1), QString::number(4 + k));
        EXPECT_EQ(Cell(6 + k, 2), QString::number(5 + k));
        EXPECT_EQ(Cell(6 + k, 3), "1");
    }
    EXPECT_NEAR(state.SampleValues(1, 4), 10000 * 0.5995 * 1.25, 1e-9) << "Ti again for the earlier samples";
    EXPECT_EQ(Cell(1, 1), "9") << "earlier samples keep their codes";
    EXPECT_EQ(Cell(2, 3), "0");
    EXPECT_EQ(state.SampleValues(3, 2), M) << "a 0 of an earlier sample becomes missing";
}

INSTANTIATE_TEST_SUITE_P(Orders, AppendOrderTest, ::testing::Values("append_other_order.xls", "append_same_order.xls"));

TEST_F(AppendTest, ImportNamesAndProgress) {
    ImportXls(Fixture("append_other_order.xls"));
    EXPECT_EQ(progressMaximum, 4 + 3);
    EXPECT_EQ(progressSteps, (std::vector<int>{4, 5, 6, 7}));
    // ImportNames lists the workbook's columns in their own order, so SiO2, element 1 of the data
    // set, stands third here. The "Unknown" column before it leads to no new element, as the order
    // test shows with the same workbook.
    EXPECT_EQ(state.imports.ImportNames[2], "Unknown");
    EXPECT_EQ(state.imports.ImportNames[3], "SiO2");
    EXPECT_EQ(state.imports.ImportSymbols[3], 6);
}

TEST_F(AppendTest, BackupHoldsTheDataSetBeforeTheAppend) {
    state.DataGrid.SetTextMatrix(2, 2, QStringLiteral("x"));  // no number: 0
    state.LegendCount = 1;
    state.LegendLabel[1] = QStringLiteral("basalts, fresh");
    ImportXls(std::nullopt);  // a cancel still leaves the backup written
    const std::string b = ReadFileBytes(folder.data() / "backup.kvd");
    EXPECT_EQ(b.substr(0, b.find("\r\n") + 2), "4,5,1,\r\n");
    EXPECT_NE(b.find("\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\"TiO2\",\"MgO\",\"Ti\",\r\n"), std::string::npos);
    EXPECT_NE(b.find("\"S1\",1,1,49.5,1.25,7,7493.75,\r\n"), std::string::npos);
    // The colour text "x" is written as 0, and a missing value as the number -12345.67 instead of
    // the grid's "-". The plot flag has no field in the line.
    EXPECT_NE(b.find("\"S2\",2,0,-12345.67,-12345.67,12.5,-12345.67,\r\n"), std::string::npos);
    // The last 18 characters are the quoted label, 16 long, and its line end. The quotes keep the
    // comma inside the label from splitting it into two fields.
    EXPECT_EQ(b.substr(b.size() - 18), "\"basalts, fresh\"\r\n");
    EXPECT_EQ(state.SampleCount, 5) << "a cancel changes nothing";
}

TEST_F(AppendTest, AFailedAppendLeavesTheDataSetAsItWas) {
    state.DataGrid.SetTextMatrix(1, 3, QStringLiteral("0"));  // a plot flag 0 before
    state.graphs.GraphModelCount[5] = 3;
    const QString before = state.DataFileBaseName;
    state.CipwDone = kTrue;
    ImportXls(Fixture("append_bad_key.xls"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith(kXlsOpenFailed));
    EXPECT_TRUE(Messages()[0].contains("symbol 2 (\"blue\")")) << Messages()[0].toStdString();
    EXPECT_TRUE(Messages()[0].contains("the data set is as it was")) << Messages()[0].toStdString();
    EXPECT_EQ(state.DataLoaded, kTrue);
    EXPECT_EQ(state.SampleCount, 5);
    EXPECT_EQ(Names(), "SiO2,TiO2,MgO,Ti");
    EXPECT_EQ(state.ElementCountLoaded2, 3) << "the derived column stays derived";
    EXPECT_EQ(state.DataFileBaseName, before);
    EXPECT_EQ(state.CipwDone, kTrue);
    EXPECT_EQ(state.graphs.GraphModelCount[5], 3);
    EXPECT_EQ(Cell(1, 3), "0") << "the plot flags stay as they were";
    EXPECT_EQ(Cell(2, 4), "-");
    EXPECT_EQ(host.hookRuns, 0) << "nothing was installed";
    EXPECT_FALSE(progressShown);
}

TEST_F(AppendTest, AValueBeyondADoubleIsRefusedAndTheDataSetStays) {
    ImportXls(Fixture("append_bad_value.xls"));
    ASSERT_EQ(Messages().size(), 1u);
    // 1e999 exceeds the largest double, about 1.8e308. The message must name the cell and quote
    // its text, so that the value can be found in the workbook.
    EXPECT_TRUE(Messages()[0].contains("D2 (\"1e999\")")) << Messages()[0].toStdString();
    EXPECT_EQ(state.DataLoaded, kTrue);
    EXPECT_EQ(state.SampleCount, 5);
}

TEST_F(AppendTest, TooManySamplesIsRefusedBeforeAnythingChanges) {
    // Raising the counter alone is enough: 4998 samples and the workbook's 3 make 5001, one above
    // the limit.
    state.SampleCount = 4998;
    ImportXls(Fixture("append_other_order.xls"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].contains("pass the 5000 samples")) << Messages()[0].toStdString();
    EXPECT_EQ(state.SampleCount, 4998);
}

TEST_F(AppendTest, ABackupThatCannotBeWrittenStopsTheAppend) {
    // The backup comes before the file dialog. With no data folder to write to, the append must
    // end at that step, so the one record is the message and no dialog was asked for.
    std::filesystem::remove_all(folder.data());
    ImportXls(Fixture("append_other_order.xls"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].contains("backup data file")) << Messages()[0].toStdString();
    EXPECT_EQ(state.DataLoaded, kTrue) << "the data set is intact and stays loaded";
    EXPECT_EQ(state.SampleCount, 5);
    EXPECT_EQ(host.prompter.records.size(), 1u) << "no file dialog after a failed backup";
}

// A name the backup cannot hold as it is gets the data file's substitution
// (" as ', a line break as a blank, a character outside Latin-1 as ?), and
// the append goes on; the data set keeps the names as they were.
TEST_F(AppendTest, NamesTheBackupCannotHoldAreWrittenAsTheDataFileWritesThem) {
    state.SampleNames[1] = QStringLiteral("say \"x\"");
    state.SampleNames[2] = QStringLiteral("two\r\nlines");
    state.ElementNames[4] = QString::fromUtf8("Ti\u03a9");
    state.LegendCount = 1;
    state.LegendLabel[1] = QString::fromUtf8("lava\nflow \u2013 1");
    ImportXls(std::nullopt);
    EXPECT_TRUE(Messages().empty()) << Messages().front().toStdString();
    const std::string b = ReadFileBytes(folder.data() / "backup.kvd");
    EXPECT_NE(b.find("\"MgO\",\"Ti?\",\r\n"), std::string::npos) << b;
    EXPECT_NE(b.find("\"say 'x'\",1,1,"), std::string::npos) << b;
    EXPECT_NE(b.find("\"two lines\",2,"), std::string::npos) << b;
    EXPECT_EQ(b.substr(b.size() - 17), "\"lava flow ? 1\"\r\n") << b;

    // The element gets its own name back before the real append, so that the derived column is
    // again found as Ti.
    state.ElementNames[4] = QStringLiteral("Ti");
    ImportXls(Fixture("append_same_order.xls"));
    EXPECT_TRUE(Messages().empty()) << Messages().front().toStdString();
    EXPECT_EQ(state.SampleCount, 8) << "the append went on";
    EXPECT_EQ(state.SampleNames[1], "say \"x\"") << "the data set keeps its names";
    EXPECT_EQ(state.SampleNames[2], "two\r\nlines");
}

}  // namespace
}  // namespace kalvora::test
