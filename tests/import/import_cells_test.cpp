// The import cells every road reads alike, the sheet that was active, the
// titles, the limits and the files that are not workbooks.

#include "dataset/data_set.h"
#include "import/cell_rules.h"
#include "import/import_fixture.h"
#include "import/install_table.h"
#include "import/table_readers.h"
#include "platform/spreadsheet.h"

#include <cmath>
#include <cstring>
#include <random>

namespace kalvora::test {
namespace {

const double M = kMissingValue;

// n.d., empty, -, <0.01, an error cell, a boolean TRUE and 12.5, in the
// columns Rb, Sr, Ba, Zr, Nb, Y, Th.
const double kCellValues[] = {M, M, M, M, M, 1, 12.5};
// Runs parallel to kCellValues; ExpectCells uses one index for both, so an entry added to one list
// needs its partner in the other.
const char* const kCellTitles[] = {"Rb", "Sr", "Ba", "Zr", "Nb", "Y", "Th"};

class ImportCellsTest : public ImportTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The parameter is the ending that tells the writers' files apart: road "new" with "_gnumeric"
    // gives cells_new_gnumeric.xls.
    std::string Named(const char* road) { return std::string("cells_") + road + GetParam() + ".xls"; }
    // The values of sample s under the seven titles.
    void ExpectCells(int s, const char* road) {
        // Columns are looked up by title, so the check does not depend on where an import puts
        // them. A failed ASSERT leaves only this helper; the calling test goes on.
        for (size_t i = 0; i < std::size(kCellTitles); ++i) {
            const int16_t e = FindColumn(state, QString::fromLatin1(kCellTitles[i]));
            ASSERT_NE(e, kColumnNotFound) << kCellTitles[i];
            EXPECT_EQ(state.SampleValues(s, e), kCellValues[i]) << road << " " << kCellTitles[i];
        }
    }
};

TEST_P(ImportCellsTest, EveryWorkbookRoadGivesTheMissingValueForWhatWasNotDetermined) {
    ImportXls(Fixture(Named("new")));
    // The text after << is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    ExpectCells(1, "new");
    // Relies on the data set just loaded: with one present, ImportXls appends. The first sample is
    // checked again afterwards, because an append must leave the loaded values alone.
    ImportXls(Fixture(Named("append")));
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    ASSERT_EQ(state.SampleCount, 2);
    ExpectCells(2, "append");
    ExpectCells(1, "append, the loaded sample");

    // The flag is cleared so that finding it set after the next import proves that this import
    // loaded something. The old messages are cleared for the same reason.
    state.DataLoaded = kFalse;
    host.prompter.ClearRecords();
    ImportAnalysis(Fixture(Named("analysis")));
    // A failed load may leave no message, so the list is tested before front() is used.
    ASSERT_EQ(state.DataLoaded, kTrue) << (Messages().empty() ? "" : Messages().front().toStdString());
    ExpectCells(1, "analysis");
}

INSTANTIATE_TEST_SUITE_P(Writers, ImportCellsTest, ::testing::Values("", "_gnumeric"),
                         [](const auto& info) { return std::string(*info.param ? "gnumeric" : "xlwt"); });

class RocCellsTest : public ImportTest {};

TEST_F(RocCellsTest, TheRocReadingsGiveTheMissingValueToo) {
    // As text: n.d., an empty field, -, <0.01, then a number.
    ImportRoc(WriteFile("cells.ROC", "S,K,FeO,Rb,Sr,Ba,Zr,Th,end\r\n\"C1\",1,8,n.d.,,-,<0.01,12.5\r\n"));
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    // The S and K fields take no value column, so column 1 is FeO and column 6 is Th. The same six
    // values are expected from both readings below.
    const double text[] = {8, M, M, M, M, 12.5};
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(state.SampleValues(1, e), text[e - 1]) << "text, column " << e;
    // As a sheet (no end marker): the same cells.
    ImportRoc(WriteFile("sheet.ROC", "Sample,K,FeO,Rb,Sr,Ba,Zr,Th\r\nC1,1,8,n.d.,,-,<0.01,12.5\r\n"));
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(state.SampleValues(1, e), text[e - 1]) << "sheet, column " << e;
}

TEST_F(RocCellsTest, FeOtotIsMissingOnlyWithoutEitherOxide) {
    ImportRoc(WriteFile("iron.ROC", "S,K,FeO,Fe2O3,end\r\n\"A\",1,8,2\r\n\"B\",1,n.d.,2\r\n\"C\",1,,\r\n"));
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    const int16_t t = FindColumn(state, QStringLiteral("FeOtot"));
    ASSERT_NE(t, kColumnNotFound);
    // FeOtot is FeO + 0.9 x Fe2O3: 8 + 0.9 x 2 = 9.8 for the first sample, and 0 + 1.8 for the
    // second, which has no FeO.
    EXPECT_NEAR(state.SampleValues(1, t), 9.8, 1e-9);
    EXPECT_NEAR(state.SampleValues(2, t), 1.8, 1e-9) << "one of the two missing counts as 0";
    EXPECT_EQ(state.SampleValues(3, t), M) << "neither: the iron is not known";
}

TEST_F(ImportTest, TheActiveSheetIsTheOneRead) {
    // Saved with the second of three sheets active: as .xls with the tab
    // bar starting at the active sheet and (WINDOW1's first shown tab 0
    // beside its active tab 1) at the first, and as .xlsx from two writers.
    for (const char* file : {"active_second.xls", "active_second_tab_bar_first.xls", "active_second.xlsx",
                             "active_second_openpyxl.xlsx"}) {
        host.prompter.ClearRecords();
        // With a data set loaded, ImportXls would append. Clearing the flag makes each file a new
        // import, so its sample is number 1.
        state.DataLoaded = kFalse;
        ImportXls(Fixture(file));
        ASSERT_TRUE(Messages().empty()) << file << ": " << Messages().front().toStdString();
        EXPECT_EQ(state.SampleNames[1], "Second") << file;
        EXPECT_EQ(state.SampleValues(1, 1), 2.0) << file;
    }
}

TEST_F(ImportTest, ErrorCellsAreToldFromBooleans) {
    for (const char* file : {"cells_new.xls", "cells_new_gnumeric.xls", "cells_new.xlsx", "cells_new_openpyxl.xlsx"}) {
        QString why;
        const auto wb = Workbook::OpenXls(FixturePath(file), &why);
        ASSERT_TRUE(wb) << why.toStdString();
        // Rows and columns count from 1 and the value titles begin in column 5, so columns 9 and
        // 10 are Nb and Y. The boolean comes back as the number 1, which is why ExpectCells wants
        // 1 under Y.
        const auto error = wb->Cell(2, 9);
        const auto boolean = wb->Cell(2, 10);
        EXPECT_EQ(error->kind, SheetCell::Kind::Error) << file;
        EXPECT_EQ(error->text, "#DIV/0!") << file;
        EXPECT_EQ(boolean->kind, SheetCell::Kind::Number) << file;
        EXPECT_EQ(boolean->number, 1) << file;
    }
}

TEST_F(ImportTest, AnEmptyTitleBetweenTitlesIsRefusedNamingTheCell) {
    ImportXls(Fixture("import_title_gap.xls"));
    ASSERT_EQ(Messages().size(), 1u);
    // F1 is the sixth column of the title row, the cell left empty. One such gap refuses the whole
    // file, and nothing is loaded.
    EXPECT_TRUE(Messages()[0].contains("F1")) << Messages()[0].toStdString();
    EXPECT_EQ(state.DataLoaded, kFalse);
}

TEST_F(ImportTest, AnalysisTitlesAreTakenWholeFromTheirCells) {
    ImportAnalysis(Fixture("analysis_names.xls"));
    ASSERT_EQ(state.DataLoaded, kTrue) << (Messages().empty() ? std::string() : Messages().front().toStdString());
    // Names joins the titles with commas, so this string alone cannot tell a comma inside a title
    // from a separator. The values in columns 2 and 3 settle where the titles really stand.
    EXPECT_EQ(Names(), "Rb, ppm,\"009,Sr");
    EXPECT_EQ(state.SampleValues(1, 2), 20);
    EXPECT_EQ(state.SampleValues(1, 3), 30);
}

TEST_F(ImportTest, ATitleCellStartingWithAQuoteInARocSheetIsReadAsItsText) {
    // Seven bytes: no end marker, so the sheet reading follows.
    ImportRoc(WriteFile("quote.ROC", ",,\"\"\"\r\n"));
    ASSERT_EQ(Messages().size(), 1u) << "refused (no sample), not a crash";
    EXPECT_EQ(state.DataLoaded, kFalse);
}

// A cell of the given kind.
SheetCell cell(SheetCell::Kind k, double v, const QString& t = {}) {
    SheetCell c;
    c.kind = k;
    c.number = v;
    c.text = t;
    return c;
}

// A workbook of `samples` rows below its titles.
std::unique_ptr<Workbook> Samples(int samples, int titleColumn = 5) {
    // One row more than the samples, for the titles, and five columns wide, so titleColumn,
    // counted from 1, may not exceed 5.
    std::vector<std::vector<SheetCell>> rows(static_cast<size_t>(samples) + 1, std::vector<SheetCell>(5));
    rows[0][static_cast<size_t>(titleColumn - 1)] = cell(SheetCell::Kind::Text, 0, QStringLiteral("SiO2"));
    for (int s = 1; s <= samples; ++s) {
        auto& r = rows[static_cast<size_t>(s)];
        r[0] = cell(SheetCell::Kind::Text, 0, QStringLiteral("S%1").arg(s));
        r[1] = r[2] = r[3] = cell(SheetCell::Kind::Number, 1);
        // Comes after the three 1s on purpose: with titleColumn 4, the layout used for the append,
        // it replaces the last of them. Sample s gets 40 + s, so each row can be recognised by its
        // value.
        r[static_cast<size_t>(titleColumn - 1)] = cell(SheetCell::Kind::Number, 40 + s);
    }
    return Workbook::FromCells(std::move(rows));
}

TEST_F(ImportTest, FiveThousandSamplesImportAndOneMoreIsRefused) {
    QString error;
    const auto r = ReadNewWorkbook(*Samples(5000), folder.data(), {}, &error);
    ASSERT_TRUE(r) << error.toStdString();
    EXPECT_EQ(r->samples, 5000);
    // Indexes count from 0 here: row 4999 is sample 5000, whose value is 40 + 5000.
    EXPECT_EQ(r->values[4999][0], 5040);
    const auto a = ReadAppendWorkbook(*Samples(5000, 4), folder.data(), {QStringLiteral("SiO2")}, 0, {}, &error);
    ASSERT_TRUE(a) << error.toStdString();
    EXPECT_EQ(a->samples, 5000);
    bool tooLarge = false;
    const auto over = ReadNewWorkbook(*Samples(5001), folder.data(), {}, &error, &tooLarge);
    EXPECT_FALSE(over);
    EXPECT_TRUE(tooLarge);
    // The message counts sheet rows, not samples: 5001 samples and the title row make 5002.
    EXPECT_TRUE(error.contains("5002")) << error.toStdString();
}

// Value cells out of range: the refusal names the first of them column by
// column (E3 before F2), with the progress steps of the columns before it.
TEST_F(ImportTest, TheFirstBadValueCellColumnByColumnIsNamed) {
    // A number too large for a double. Unreadable text would not do, since that becomes the
    // missing value instead of an error.
    const SheetCell bad = cell(SheetCell::Kind::Text, 0, QStringLiteral("1e999"));
    // Rows and columns are sheet positions counted from 1. In the first case F2 and E3 are bad,
    // and E3 is named because column E is read first, before any step. In the second both lie in
    // column G, so the upper one is named, after steps 5 and 6. In the third F4 comes before G2,
    // after step 5.
    const struct {
        int badRow1, badCol1, badRow2, badCol2;
        const char* names;
        std::vector<int> steps;
    } kCases[] = {
        {2, 6, 3, 5, "E3", {}},
        {3, 7, 2, 7, "G2", {5, 6}},
        {4, 6, 2, 7, "F4", {5}},
    };
    for (const auto& k : kCases) {
        std::vector<std::vector<SheetCell>> rows(4, std::vector<SheetCell>(7));
        for (int c = 5; c <= 7; ++c)
            rows[0][static_cast<size_t>(c - 1)] = cell(SheetCell::Kind::Text, 0, "T" + QString::number(c));
        for (int r = 2; r <= 4; ++r) {
            auto& row = rows[static_cast<size_t>(r - 1)];
            row[0] = cell(SheetCell::Kind::Text, 0, QStringLiteral("S%1").arg(r));
            row[1] = row[2] = row[3] = cell(SheetCell::Kind::Number, 1);
            for (int c = 5; c <= 7; ++c) row[static_cast<size_t>(c - 1)] = cell(SheetCell::Kind::Number, r + c);
        }
        // Done after the rows are filled, or the good values would overwrite the bad cells.
        rows[static_cast<size_t>(k.badRow1 - 1)][static_cast<size_t>(k.badCol1 - 1)] = bad;
        rows[static_cast<size_t>(k.badRow2 - 1)][static_cast<size_t>(k.badCol2 - 1)] = bad;
        std::vector<int> steps;
        ImportProgress progress;
        progress.step = [&](int v) { steps.push_back(v); };
        QString error;
        EXPECT_FALSE(ReadNewWorkbook(*Workbook::FromCells(rows), folder.data(), progress, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("the value in %1 (\"1e999\")").arg(QLatin1String(k.names))))
            << error.toStdString();
        // A step is reported for a column only once the whole column has been read, so the column
        // with the bad cell must not appear.
        EXPECT_EQ(steps, k.steps) << k.names;
    }
}

TEST_F(ImportTest, RocFilesWithoutARecordAreRefusedAndTheDataSetStays) {
    ImportRoc(WriteFile("good.ROC", "S,K,FeO,end\r\n\"P-1\",1,8\r\n"));
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    const int before = state.SampleCount;
    // Three ways to have no record: no bytes, a header with nothing below it, and 1,048,576
    // commas, which are a great many fields but no sample.
    const struct {
        const char* name;
        std::string bytes;
    } kCases[] = {
        {"empty", ""},
        {"header only", "S,K,SiO2,end\r\n"},
        {"empty fields", std::string(1 << 20, ',')},
    };
    for (const auto& c : kCases) {
        // Needed so that the one message counted below belongs to this file and not to the case
        // before.
        host.prompter.ClearRecords();
        ImportRoc(WriteFile("none.ROC", c.bytes));
        ASSERT_EQ(Messages().size(), 1u) << c.name;
        EXPECT_TRUE(Messages()[0].startsWith(kRocOpenFailed)) << c.name;
        EXPECT_EQ(state.SampleCount, before) << c.name;
        EXPECT_EQ(state.SampleNames[1], "P-1") << c.name;
    }
}

TEST_F(ImportTest, AnImportClearsTheLegendOfTheDataSetBefore) {
    state.LegendCount = 2;
    state.LegendLabel[1] = QStringLiteral("basalts");
    ImportRoc(Fixture("plain.ROC"));
    ASSERT_EQ(state.DataLoaded, kTrue);
    EXPECT_EQ(state.LegendCount, 0);
    // The label itself has to be emptied too. Resetting the count alone would leave the old text
    // to show up once a legend is filled again.
    EXPECT_TRUE(state.LegendLabel[1].isEmpty());
}

TEST_F(ImportTest, AnImportOverALoadedDataSetAsksFirst) {
    ImportRoc(Fixture("plain.ROC"));
    ASSERT_EQ(host.discardQuestions, 0) << "nothing loaded: no question";
    ImportRoc(Fixture("plain.ROC"));
    ASSERT_EQ(host.discardQuestions, 0) << "nothing edited: no question";
    // The question depends on unsaved edits: the second import above replaced a loaded data set
    // without asking.
    state.DataEdited = true;
    host.discardAnswer = false;  // Cancel
    ImportRoc(Fixture("sheet_only.ROC"));
    ImportAnalysis(Fixture("analysis.xls"));
    EXPECT_EQ(host.discardQuestions, 2);
    EXPECT_EQ(state.SampleNames[1], "P-1") << "Cancel keeps everything";
    // Each Fixture call leaves an answer for the file dialog. Both are still waiting, which shows
    // that the question comes before the dialog.
    EXPECT_EQ(host.prompter.openAnswers.size(), 2u) << "no file dialog after Cancel";
    // The two unused answers must go, or the next import could be given one of them in place of
    // its own file.
    host.prompter.openAnswers.clear();
    host.discardAnswer = true;
    ImportRoc(Fixture("sheet_only.ROC"));
    EXPECT_EQ(state.SampleNames[1], "F1");
}

// ---- the append's derived columns ----

TEST_F(ImportTest, AnAppendComputesTheDerivedColumnsOfTheNewSamplesInPlace) {
    ImportXls(Fixture("import_derived.xls"));
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    const QString before = Names();
    // A column the user derived: the new samples do not have it.
    ASSERT_TRUE(ElabDatiObj(state).Addizione(host.prompter, QStringLiteral("SiO2"), QStringLiteral("K2O")));
    // Names puts commas between the titles, so the columns before were the commas plus 1, and the
    // new sum adds 1 more. The sum is therefore the last column, and its number is kept for the
    // checks below.
    ASSERT_EQ(state.ElementCount, static_cast<int16_t>(before.count(u',') + 2));
    const int16_t sum = state.ElementCount;
    const QString withSum = Names();
    ImportXls(Fixture("append_derived.xls"));
    ASSERT_TRUE(Messages().empty()) << Messages().front().toStdString();
    // Taken after the sum was added, withSum must match in order as well: the append may neither
    // add nor move a column.
    EXPECT_EQ(Names(), withSum) << "FeOtot and the ppm columns are reused, not added again";
    // Samples 1 and 2 were loaded first; 3 and 4 come from the append.
    ASSERT_EQ(state.SampleCount, 4);
    const int16_t feoTot = FindColumn(state, QStringLiteral("FeOtot"));
    const int16_t fe = FindColumn(state, QStringLiteral("Fe"));
    const int16_t ti = FindColumn(state, QStringLiteral("Ti"));
    EXPECT_NEAR(state.SampleValues(1, feoTot), 9.8, 1e-9) << "the loaded samples keep theirs";
    EXPECT_NEAR(state.SampleValues(3, feoTot), 9.0, 1e-9) << "FeO 9, no Fe2O3";
    EXPECT_EQ(state.SampleValues(4, feoTot), M) << "neither oxide";
    EXPECT_GT(state.SampleValues(3, fe), 0);
    // Missing iron carries on from FeOtot to the Fe column instead of turning into 0 ppm.
    EXPECT_EQ(state.SampleValues(4, fe), M);
    // 1.2 percent TiO2 is 12000 ppm, of which the share 0.5995 is Ti, about 7194. The margin of 5
    // leaves room for a slightly different factor.
    EXPECT_NEAR(state.SampleValues(3, ti), 10000 * 1.2 * 0.5995, 5);
    EXPECT_EQ(state.SampleValues(3, sum), M) << "a derived column the sheet does not give is missing, not 0";
    EXPECT_EQ(state.SampleValues(4, sum), M);
    const int16_t k2o = FindColumn(state, QStringLiteral("K2O"));
    EXPECT_EQ(state.SampleValues(3, k2o), M) << "a loaded column the sheet does not give";
}

}  // namespace
}  // namespace kalvora::test
