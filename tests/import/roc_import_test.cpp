#include "import/import_fixture.h"
#include "import/table_readers.h"

namespace kalvora::test {
namespace {

class RocImportTest : public ImportTest {};

TEST_F(RocImportTest, TextReadingWithADummyKey) {
    state.graphs.GraphModelCount[1] = 2;
    state.CipwDone = kTrue;
    ImportRoc(Fixture("dummy_keys.ROC"));
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    EXPECT_EQ(progressLabel, QString()) << "the text reading shows no progress window";
    EXPECT_EQ(state.DataLoaded, kTrue);
    EXPECT_EQ(state.SampleCount, 3) << "the trailing empty line ends the file";
    EXPECT_EQ(Names(), "SiO2,TiO2,FeO,FeOtot,Ti,Fe");
    EXPECT_EQ(state.ElementCountLoaded, 3);
    EXPECT_EQ(state.DataGrid.Cols(), 7);
    EXPECT_EQ(state.CipwDone, kFalse);
    EXPECT_EQ(state.graphs.GraphModelCount[1], 0);
    EXPECT_EQ(Cell(1, 0), "BAS-1");
    EXPECT_EQ(Cell(3, 0), "AND, 3");
    // K 12: symbol 3, colour 2; K 3.5 rounds to 4; K 73 leaves both empty.
    EXPECT_EQ(Cell(1, 1), "3");
    EXPECT_EQ(Cell(1, 2), "2");
    EXPECT_EQ(Cell(2, 1), "4");
    EXPECT_EQ(Cell(2, 2), "1");
    EXPECT_EQ(Cell(3, 1), "");
    EXPECT_EQ(Cell(3, 2), "");
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(Cell(s, 3), "1");
    EXPECT_EQ(state.imports.ImportSymbols[1], 12);
    EXPECT_EQ(state.imports.ImportSymbols[3], 73);
    // A value that was not determined is missing, not 0: n.d. and an empty
    // field.
    EXPECT_EQ(state.SampleValues(2, 2), kMissingValue);
    EXPECT_EQ(Cell(2, 5), "-");
    EXPECT_EQ(state.SampleValues(3, 3), kMissingValue);
    EXPECT_EQ(state.SampleValues(1, 1), 49.5);
    EXPECT_DOUBLE_EQ(state.SampleValues(1, 4), 8.0);
    // The column lists are filled, as after every other load.
    EXPECT_EQ(columnLists["Form6"], (QStringList{"SiO2", "TiO2", "FeO"}));
    EXPECT_EQ(host.hookRuns, 1);
}

TEST_F(RocImportTest, TextReadingWithoutADummyAndRecordsOverLines) {
    ImportRoc(Fixture("plain.ROC"));
    // No FeO or Fe2O3: FeOtot says so, and the import goes on.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "An Error Occurred: I'm not able to identify the necessary species");
    EXPECT_EQ(state.SampleCount, 2);
    EXPECT_EQ(Names(), "SiO2,MgO");
    EXPECT_EQ(Cell(1, 0), "P-1");
    EXPECT_EQ(state.SampleValues(1, 1), 50.5);
    EXPECT_EQ(state.SampleValues(1, 2), 8);
    EXPECT_EQ(Cell(1, 1), "7");
    EXPECT_EQ(Cell(2, 1), "") << "K -1 is outside the table";
    EXPECT_EQ(Cell(2, 4), "-") << "a file's own missing value";
}

TEST_F(RocImportTest, SpreadsheetReadingWhenTheTextReadingFails) {
    ImportRoc(Fixture("sheet_only.ROC"));
    ASSERT_EQ(Messages().size(), 1u) << "only FeOtot's message";
    EXPECT_EQ(progressLabel, "Importing file IGPET file .ROC");
    EXPECT_EQ(progressMaximum, 3 + 4);
    EXPECT_EQ(progressSteps, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(Names(), "SiO2,MgO,Rb");
    EXPECT_EQ(columnLists["Form2"], (QStringList{"SiO[2]", "MgO", "Rb"})) << "the lists get the names as read";
    EXPECT_EQ(state.SampleCount, 3);
    const double M = kMissingValue;
    const double values[3][3] = {{49.5, 7.25, 10}, {M, M, 12}, {51, 6, M}};
    for (int s = 1; s <= 3; ++s)
        for (int e = 1; e <= 3; ++e) EXPECT_EQ(state.SampleValues(s, e), values[s - 1][e - 1]) << s << "," << e;
    // The codes come from column C at last: 49.5 -> 50, 0, 51.
    EXPECT_EQ(state.imports.ImportSymbols[1], 50);
    EXPECT_EQ(Cell(1, 1), "5");
    EXPECT_EQ(Cell(1, 2), "6");
    EXPECT_EQ(Cell(2, 1), "0");
    EXPECT_EQ(Cell(2, 2), "1");
    EXPECT_EQ(Scratch("Key.txt").substr(0, 13), "49.5\r\n0\r\n51\r\n");
    EXPECT_FALSE(progressShown);
    // The 100 entries of the name list, from C1 to CW1 and one left empty:
    // each cell's text with its line end, then the print statement's.
    std::string titles;
    for (const char* t : {"SiO[2]", "MgO", "Rb"}) titles += std::string(t) + "\r\n\r\n";
    for (int i = 0; i < 96; ++i) titles += "\r\n\r\n";
    titles += "\r\n";
    EXPECT_EQ(Scratch("Elementi.txt"), titles);
}

TEST_F(RocImportTest, BothReadingsFailWithTheMessageAndNothingChanges) {
    ImportXls(Fixture("import_new.xls"));  // a loaded data set
    host.prompter.ClearRecords();
    ImportRoc(Fixture("unreadable.ROC"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith(kRocOpenFailed)) << Messages()[0].toStdString();
    EXPECT_TRUE(Messages()[0].contains("code 1 (\"n.d.\")")) << Messages()[0].toStdString();
    EXPECT_EQ(host.prompter.records.back().title, "Attenzione!");
    EXPECT_EQ(state.DataLoaded, kTrue) << "the loaded data set is intact";
    EXPECT_EQ(state.SampleCount, 5);
}

TEST_F(RocImportTest, CancelKeepsTheLoadedDataSet) {
    ImportXls(Fixture("import_new.xls"));
    const int hooks = host.hookRuns;
    ImportRoc(std::nullopt);
    EXPECT_EQ(state.DataLoaded, kTrue);
    EXPECT_EQ(state.SampleCount, 5);
    EXPECT_EQ(state.DataGrid.Rows(), 6);
    EXPECT_EQ(host.hookRuns, hooks);
}

// The end marker and the markers of the header, in their exact spellings.
TEST_F(RocImportTest, HeaderMarkers) {
    const struct {
        std::string file;
        bool asText;
        const char* names;
    } kCases[] = {
        {"Dum,K,end\r\n0,1,\"a\"\r\n", true, ""},
        {"DUm,K,end\r\n\"a\",1\r\n", true, ""},  // not a dummy: the first field is dropped
        {"x,k,A,End\r\n\"a\",2,3\r\n", true, "A"},
        {"x,K,A,ENd\r\n\"a\",2,3\r\n", false, ""},  // ENd is a column: no end marker
        {"x,j,K,l,s,A,B,end\r\n\"a\",1,2,3,4,5\r\n", true, "A,B"},
    };
    for (const auto& c : kCases) {
        const QString p = WriteFile("t.ROC", c.file);
        const auto r = ReadRocText(p.toStdString(), nullptr);
        EXPECT_EQ(r.has_value(), c.asText) << c.file;
        if (r) {
            EXPECT_EQ(QStringList(r->columnNames.begin(), r->columnNames.end()).join(u','),
                      QString::fromLatin1(c.names))
                << c.file;
        }
    }
    // The end marker as the 99th field after the first is read as text, as
    // the 100th is not.
    std::string h98 = "x", h99 = "x";
    for (int i = 1; i <= 98; ++i) h98 += ",c" + std::to_string(i);
    for (int i = 1; i <= 99; ++i) h99 += ",c" + std::to_string(i);
    std::string record = "\"s\"";
    for (int i = 1; i <= 98; ++i) record += ",1";
    EXPECT_TRUE(ReadRocText(WriteFile("a.ROC", h98 + ",end\r\n" + record + "\r\n").toStdString(), nullptr));
    // The 100th, with a record that fits its 99 columns: still refused.
    std::string record99 = "\"s\"";
    for (int i = 1; i <= 99; ++i) record99 += ",1";
    EXPECT_FALSE(ReadRocText(WriteFile("b.ROC", h99 + ",end\r\n" + record99 + "\r\n").toStdString(), nullptr));
    // A record cut short and a K field beyond 16 bits fail the text reading.
    EXPECT_FALSE(ReadRocText(WriteFile("c.ROC", "x,K,A,end\r\n\"a\",1\r\n").toStdString(), nullptr));
    EXPECT_FALSE(ReadRocText(WriteFile("d.ROC", "x,K,A,end\r\n\"a\",40000,1\r\n").toStdString(), nullptr));
    // 2.5 and 7.4 round to 2 and 7.
    const auto r = ReadRocText(WriteFile("e.ROC", "x,K,end\r\n\"a\",2.5,\"b\",7.4\r\n").toStdString(), nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->symbols, (std::vector<int16_t>{2, 7}));
}

// An end marker as the 100th header field: the file is read as a sheet (its
// titles from C1, its codes from B), not as text with the header's columns.
TEST_F(RocImportTest, AnEndMarkerAsTheHundredthFieldGivesTheSheetReading) {
    std::string file = "x";
    for (int i = 1; i <= 99; ++i) file += ",c" + std::to_string(i);
    file += ",end\r\n\"s\"";
    for (int i = 1; i <= 99; ++i) file += ",1";
    ImportRoc(WriteFile("h100.ROC", file + "\r\n"));
    ASSERT_EQ(state.DataLoaded, kTrue) << (Messages().empty() ? "" : Messages().front().toStdString());
    EXPECT_EQ(progressLabel, "Importing file IGPET file .ROC") << "the sheet reading";
    EXPECT_EQ(state.SampleCount, 1);
    EXPECT_EQ(state.ElementNames[1], "c2") << "the names from C1";
    EXPECT_EQ(state.ElementNames[99], "end");
}

TEST_F(RocImportTest, MoreThan5000RecordsAreRefused) {
    std::string f = "x,K,A,end\r\n";
    for (int i = 0; i <= 5000; ++i) f += "\"s\",1,2\r\n";
    ImportRoc(WriteFile("big.ROC", f));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].contains("more than 5000 samples")) << Messages()[0].toStdString();
    EXPECT_EQ(state.DataLoaded, kFalse);
    EXPECT_EQ(progressLabel, QString()) << "no reading as a sheet either";
}

// ------------------------------------------------- analysis workbook --

TEST_F(RocImportTest, AnalysisWorkbook) {
    ImportAnalysis(Fixture("analysis.xls"));
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    EXPECT_EQ(progressLabel, "Importing file .XLS");
    EXPECT_EQ(progressMaximum, 4);
    EXPECT_EQ(progressSteps, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Names(), "SiO2,FeO,Rb,FeOtot,Fe");
    EXPECT_EQ(columnLists["Form3"], (QStringList{"SiO[2]", "FeO", "Rb"}));
    EXPECT_EQ(state.SampleCount, 3);
    EXPECT_EQ(Cell(3, 0), "R3") << "the empty name cell moves R3 up";
    const double M = kMissingValue;
    const double values[3][3] = {{50.5, 8.25, M}, {M, 7.5, 12}, {M, M, M}};
    for (int s = 1; s <= 3; ++s) {
        for (int e = 1; e <= 3; ++e) EXPECT_EQ(state.SampleValues(s, e), values[s - 1][e - 1]) << s << "," << e;
        EXPECT_EQ(Cell(s, 1), "3");
        EXPECT_EQ(Cell(s, 2), "1");
        EXPECT_EQ(Cell(s, 3), "1");
    }
    EXPECT_EQ(state.ReeTableReady, kFalse);
    // The 100 entries of the name list, B1 to CW1.
    std::string titles;
    for (const char* t : {"SiO[2]", "FeO", "Rb"}) titles += std::string(t) + "\r\n\r\n";
    for (int i = 0; i < 97; ++i) titles += "\r\n\r\n";
    EXPECT_EQ(Scratch("Elementi.txt"), titles);
    ImportAnalysis(std::nullopt);
    EXPECT_EQ(state.SampleCount, 3);
}

}  // namespace
}  // namespace kalvora::test
