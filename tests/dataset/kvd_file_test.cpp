/*
 * Tests the reading and writing of the data file with real files in a temporary folder: given
 * bytes go in, the data set and the grid are compared, and saved bytes are compared again. A file
 * is installed in the state only once its counts, titles and samples have been read, so a failed
 * open leaves the loaded data set alone; a legend block that breaks off does not fail the open. A
 * save takes names and values from the data set but the codes from the grid texts, and lists in a
 * notice the names it had to alter. Saved files are often read back into a second state.
 */
#include "dataset/kvd_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "dataset/data_set.h"
#include "state/text_record_file.h"
#include "support/test_env.h"

namespace kalvora {
namespace {

namespace fs = std::filesystem;

// The functions under test take QString paths, while the tests build theirs with std::filesystem;
// the bytes are read as UTF-8.
QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// Two columns, two samples, one legend record, as the program writes it.
const char kSmall[] =
    "2,2,1,\r\n"
    "\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO[2]\",\"MgO\",\r\n"
    "\"BAS1\",3,2,1,49.2,8.1,\r\n"
    "\"AND 2, upper\",5,12,0,-12345.67,3.25,\r\n"
    "\"Basalts\",2,3\r\n";

// The framework builds a new fixture object for each test, so every test starts with its own
// folder and with no data set loaded.
class DataFileTest : public ::testing::Test {
protected:
    // Writes the bytes as given, so a test controls every CR, LF and quote. Loops write to one
    // name again and again and count on the later file replacing the earlier one.
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path p = folder.path() / name;
        test::WriteFileBytes(p, bytes);
        return p;
    }
    // A loaded data set that a failed open must leave alone.
    void LoadSmall() {
        QString error;
        // A failed assertion here ends only this helper; the calling test runs on with the failure
        // recorded. The file small.KVD stays in the folder, and later tests steps open it again by
        // that name.
        ASSERT_TRUE(OpenDataSetFile(app, Q(Write("small.KVD", kSmall)), &error)) << error.toStdString();
    }

    test::TempProgramFolder folder;
    AppState app;
};

TEST_F(DataFileTest, OpenFillsDataSetAndGrid) {
    // Results of an earlier data set, set before the open to show that installing a file clears
    // them.
    app.graphs.GraphModelCount[4] = 3;
    app.CipwDone = kTrue;
    LoadSmall();
    EXPECT_EQ(app.ElementCount, 2);
    EXPECT_EQ(app.SampleCount, 2);
    EXPECT_EQ(app.LegendCount, 1);
    // The file has SiO[2]; the brackets are dropped on loading, for the data set and the grid
    // title alike.
    EXPECT_EQ(app.ElementNames[1], QStringLiteral("SiO2"));
    EXPECT_EQ(app.SampleNames[2], QStringLiteral("AND 2, upper"));
    EXPECT_EQ(app.SampleValues(1, 1), 49.2);
    // The missing marker stays a plain number in the data set and turns into "-" only in the grid
    // text.
    EXPECT_EQ(app.SampleValues(2, 1), kMissingValue);
    EXPECT_EQ(app.SamplePlotFlag[2], 0);
    EXPECT_EQ(app.LegendLabel[1], QStringLiteral("Basalts"));
    // A legend record has the colour before the symbol, the reverse of a sample line:
    // "Basalts",2,3 means colour 2 and symbol 3.
    EXPECT_EQ(app.StoredLegendColour[1], 2);
    EXPECT_EQ(app.StoredLegendSymbol[1], 3);
    EXPECT_EQ(app.LegendDefined, kTrue);
    EXPECT_EQ(app.ElementCountLoaded, 2);
    EXPECT_EQ(app.ElementCountLoaded2, 2);
    EXPECT_EQ(app.DataLoaded, kTrue);
    EXPECT_EQ(app.CipwDone, kFalse);
    EXPECT_EQ(app.graphs.GraphModelCount[4], 0);
    // Both samples pass the filter after an open, although sample 2 has plot flag 0; the two
    // settings are separate.
    EXPECT_EQ(app.SampleFilterPass[1], 1);
    EXPECT_EQ(app.SampleFilterPass[2], 1);
    // The base name keeps the folder and loses only the extension; the name proposed for a save is
    // built on it.
    EXPECT_EQ(app.DataFileBaseName, Q(folder.path() / "small"));

    const FlexGridModel& g = app.DataGrid;
    // One title row and two samples make 3 rows; the name, three code columns and two values make
    // 6 columns.
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 6);
    const char* row0[] = {"", "Symbol", "Color", "Plot (0-1)", "SiO2", "MgO"};
    const char* row2[] = {"AND 2, upper", "5", "12", "0", "-", "3.25"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(g.TextMatrix(0, c), QString::fromLatin1(row0[c])) << c;
        EXPECT_EQ(g.TextMatrix(2, c), QString::fromLatin1(row2[c])) << c;
    }
    EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("49.2"));
    for (int c = 1; c < 6; ++c) EXPECT_EQ(g.ColWidth(c), 1500);
    EXPECT_EQ(GridColumnElementAt(app, 5), 2);
}

TEST_F(DataFileTest, FailedOpenLeavesTheLoadedDataSetAlone) {
    LoadSmall();
    // An open that succeeds would set this count to 0, so finding 4 afterwards proves that nothing
    // was installed.
    app.graphs.GraphModelCount[2] = 4;
    const QString base = app.DataFileBaseName;
    struct Case {
        const char* what;
        std::string bytes;
        QString message;
    } cases[] = {
        // What was wrong, and on which line, after "An Error Occurred".
        {"truncated sample", "2,2,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"A\",\"B\",\r\n\"S1\",1,1,1,5,",
         QStringLiteral("An Error Occurred: the data file cannot be read (line 3: read past the end of the file).")},
        {"text where a number belongs", "1,1,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"A\",\r\n\"S1\",1,1,1,abc,\r\n",
         QStringLiteral("An Error Occurred: the data file cannot be read (line 3: a field is not a number).")},
        {"empty file", "",
         QStringLiteral("An Error Occurred: the data file cannot be read (line 1: read past the end of the file).")},
        {"random bytes", std::string("\x89PNG\r\n\x1a\n\x00\x01\xff", 11),
         QStringLiteral("An Error Occurred: the data file cannot be read (line 1: a field is not a number).")},
        {"cut in the titles", "3,1,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"A\",",
         QStringLiteral("An Error Occurred: the data file cannot be read (line 2: read past the end of the file).")},
        {"number too large for a double", "1,1,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"A\",\r\n\"S1\",1,1,1,1e400,\r\n",
         QStringLiteral("An Error Occurred: the data file cannot be read (line 3: a number is too large).")},
        {"too many columns", "101,1,0,\r\n",
         QStringLiteral("An Error Occurred: the file has 101 columns; at most 100 columns can be loaded.")},
        {"too many samples", "1,5001,0,\r\n",
         QStringLiteral("An Error Occurred: the file has 5001 samples; at most 5000 samples can be loaded.")},
        {"too many legend records", "1,1,41,\r\n",
         QStringLiteral("An Error Occurred: the file has 41 legend records; at most 40 legend records can be loaded.")},
        {"negative count", "-1,1,0,\r\n",
         QStringLiteral("An Error Occurred: the file's first line gives a negative count.")},
    };
    for (const auto& c : cases) {
        QString error;
        // All cases run against the same loaded data set, so damage done by one would also show in
        // those after it.
        EXPECT_FALSE(OpenDataSetFile(app, Q(Write("bad.KVD", c.bytes)), &error)) << c.what;
        EXPECT_EQ(error.toStdString(), c.message.toStdString()) << c.what;
        EXPECT_EQ(app.SampleCount, 2) << c.what;
        EXPECT_EQ(app.ElementCount, 2) << c.what;
        EXPECT_EQ(app.SampleNames[1], QStringLiteral("BAS1")) << c.what;
        EXPECT_EQ(app.SampleValues(1, 1), 49.2) << c.what;
        EXPECT_EQ(app.DataGrid.TextMatrix(1, 0), QStringLiteral("BAS1")) << c.what;
        EXPECT_EQ(app.DataLoaded, kTrue) << c.what;
        EXPECT_EQ(app.DataFileBaseName, base) << c.what;
        EXPECT_EQ(app.graphs.GraphModelCount[2], 4) << c.what;  // only an installed file resets model counts
    }
    QString error;
    // A file that cannot be opened gets a message with its path and no line number, since no line
    // was read.
    EXPECT_FALSE(OpenDataSetFile(app, Q(folder.path() / "missing.KVD"), &error));
    EXPECT_EQ(error,
              QStringLiteral("An Error Occurred: cannot open %1: no such file.").arg(Q(folder.path() / "missing.KVD")));
    EXPECT_EQ(app.SampleCount, 2);
}

TEST_F(DataFileTest, ShortLegendBlockKeepsFormerLabelsAndLoadsEverySample) {
    QString error;
    // Labels from before the open, placed at the numbers of the two promised records, to show
    // which of them a short block replaces.
    app.LegendLabel[1] = QStringLiteral("old one");
    app.LegendLabel[2] = QStringLiteral("old two");
    const std::string bytes =
        "1,2,2,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n"
        "\"S1\",1,1,1,50,\r\n\"S2\",2,2,1,60,\r\n"
        "\"new one\",4,5\r\n";
    // The first line promises two legend records and the file has one. The open still succeeds,
    // because the samples were complete before the legend block began.
    ASSERT_TRUE(OpenDataSetFile(app, Q(Write("short.KVD", bytes)), &error)) << error.toStdString();
    EXPECT_EQ(app.SampleCount, 2);
    EXPECT_EQ(app.SampleValues(2, 1), 60);
    // The count comes from the first line, not from the records found, so it is 2 although only
    // one label was read.
    EXPECT_EQ(app.LegendCount, 2);
    EXPECT_EQ(app.LegendLabel[1], QStringLiteral("new one"));
    EXPECT_EQ(app.LegendLabel[2], QStringLiteral("old two"));
    EXPECT_EQ(app.LegendDefined, kFalse);
    EXPECT_EQ(app.DataLoaded, kTrue);

    // A record that breaks off after its label keeps the label and the
    // former colour and symbol.
    app.StoredLegendColour[2] = 7;
    app.StoredLegendSymbol[2] = 8;
    const std::string broken =
        "1,1,2,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n\"S1\",1,1,1,50,\r\n"
        "\"first\",4,5\r\n\"second\",x,2\r\n";
    // The x where a colour belongs stops the second record. Its label has been taken by then,
    // while colour 7 and symbol 8 stay as they were.
    ASSERT_TRUE(OpenDataSetFile(app, Q(Write("broken.KVD", broken)), &error)) << error.toStdString();
    EXPECT_EQ(app.LegendLabel[1], QStringLiteral("first"));
    EXPECT_EQ(app.LegendLabel[2], QStringLiteral("second"));
    EXPECT_EQ(app.StoredLegendColour[2], 7);
    EXPECT_EQ(app.StoredLegendSymbol[2], 8);
    EXPECT_EQ(app.LegendDefined, kFalse);
    // Set by hand so that the check after the next open can be met only by a label which that open
    // left alone.
    app.LegendLabel[1] = QStringLiteral("new one");

    // No legend line at all although the first line promises one.
    const std::string none = "1,1,1,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n\"S1\",1,1,1,50,\r\n";
    ASSERT_TRUE(OpenDataSetFile(app, Q(Write("none.KVD", none)), &error)) << error.toStdString();
    EXPECT_EQ(app.LegendLabel[1], QStringLiteral("new one"));
}

TEST_F(DataFileTest, BracketNamesEveryColumnConverted) {
    QString error;
    const std::string bytes =
        "6,1,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO[2]\",\"K[2]O\",\"Rb\",\"H[2]O+\",\"H2[O]-\",\"Cr[2]O[3]\",\r\n"
        "\"S1\",1,1,1,1,2,3,4,5,6,\r\n";
    ASSERT_TRUE(OpenDataSetFile(app, Q(Write("b.KVD", bytes)), &error)) << error.toStdString();
    // The empty entry at 0 makes the index equal to the column number.
    const char* expected[] = {"", "SiO2", "K2O", "Rb", "H2O+", "H2O-", "Cr2O3"};
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(app.ElementNames[e], QString::fromLatin1(expected[e])) << e;
    // Case matters: SiO[2] loses its brackets and sio[2] keeps them, so the conversion is more
    // than a removal of brackets.
    EXPECT_EQ(PlainColumnName(QStringLiteral("sio[2]")), QStringLiteral("sio[2]"));
    EXPECT_EQ(PlainColumnName(QStringLiteral("Fe[2]O[3]")), QStringLiteral("Fe2O3"));
}

TEST_F(DataFileTest, EmptyValueFieldReadsZeroNotMissing) {
    QString error;
    const std::string bytes = "3,1,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"A\",\"B\",\"C\",\r\n\"S1\",1,1,1,5,,7,\r\n";
    // The field of B is empty between its two commas. It still counts as a field, so 7 stays in
    // column C and does not move up.
    ASSERT_TRUE(OpenDataSetFile(app, Q(Write("e.KVD", bytes)), &error)) << error.toStdString();
    EXPECT_EQ(app.SampleValues(1, 2), 0.0);
    // The grid shows 0 and not "-", because an empty field is a value of zero and not the missing
    // marker.
    EXPECT_EQ(app.DataGrid.TextMatrix(1, 5), QStringLiteral("0"));
    EXPECT_EQ(app.SampleValues(1, 3), 7.0);
}

TEST_F(DataFileTest, SaveWritesTheExactLayout) {
    QString error;
    LoadSmall();
    const fs::path out = folder.path() / "out.KVD";
    // The result differs from the file that was opened only in SiO2, as the dropped brackets are
    // not put back. The count, title and sample lines end with a comma before the line end; a
    // legend record does not.
    ASSERT_TRUE(WriteDataSetFile(app, Q(out), &error)) << error.toStdString();
    EXPECT_EQ(test::ReadFileBytes(out),
              "2,2,1,\r\n"
              "\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\"MgO\",\r\n"
              "\"BAS1\",3,2,1,49.2,8.1,\r\n"
              "\"AND 2, upper\",5,12,0,-12345.67,3.25,\r\n"
              "\"Basalts\",2,3\r\n");
}

// The code fields are read from the grid as text and made whole numbers. Halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4. Text without a leading number, such as abc or
// nothing, gives 0, while 1x gives 1 and a leading blank is passed over.
TEST_F(DataFileTest, SaveTakesCodesFromGridText) {
    QString error;
    LoadSmall();
    struct Case {
        const char* symbol;
        const char* plot;
        const char* line;
    } cases[] = {
        {"2.5", "1", "\"BAS1\",2,2,1,"},
        {"3.5", "0", "\"BAS1\",4,2,0,"},
        {"abc", "1x", "\"BAS1\",0,2,1,"},
        {"", " 7", "\"BAS1\",0,2,7,"},
    };
    for (const auto& c : cases) {
        app.DataGrid.SetTextMatrix(1, 1, QString::fromLatin1(c.symbol));
        app.DataGrid.SetTextMatrix(1, 3, QString::fromLatin1(c.plot));
        const fs::path out = folder.path() / "codes.KVD";
        ASSERT_TRUE(WriteDataSetFile(app, Q(out), &error)) << error.toStdString();
        const std::string bytes = test::ReadFileBytes(out);
        // The line end in front ties the match to the start of a line, so the same text further
        // along a line would not count.
        EXPECT_NE(bytes.find(std::string("\r\n") + c.line), std::string::npos) << c.symbol << "\n" << bytes;
    }
    // The save also stores the plot flag it read from the grid: the last case left 7 there, and no
    // other call here could have set it.
    EXPECT_EQ(app.SamplePlotFlag[1], 7);
}

TEST_F(DataFileTest, SaveNameAndProposal) {
    LoadSmall();
    // The proposal is the base name, folder included, with the extension put back.
    EXPECT_EQ(ProposedDataFileName(app), Q(folder.path() / "small.KVD"));
    EXPECT_EQ(DataFileSaveName(QStringLiteral("C:\\d\\rocks.KVD")), QStringLiteral("C:\\d\\rocks.KVD"));
    // Only the upper-case ending counts as the extension, so a name in lower case gets a second
    // one.
    EXPECT_EQ(DataFileSaveName(QStringLiteral("rocks.kvd")), QStringLiteral("rocks.kvd.KVD"));
    EXPECT_EQ(DataFileSaveName(QStringLiteral("rocks")), QStringLiteral("rocks.KVD"));
}

TEST_F(DataFileTest, RoundTripKeepsEveryValueExactly) {
    QString error;
    LoadSmall();
    // One third has no finite decimal form, so the digits in the file must be enough to give back
    // the very same double; the check below allows no tolerance.
    app.SampleValues(1, 2) = 1.0 / 3.0;
    app.SampleValues(2, 2) = 1e-7;
    // The leading blanks and the comma survive because names are written in quotes, and the
    // accented letter because Latin-1 has it.
    app.SampleNames[1] = QStringLiteral("  lead, comma and \u00E9");
    // An empty label still makes a complete record, so the legend has to count as defined after
    // reading back.
    app.LegendLabel[1] = QString();
    const fs::path out = folder.path() / "round.KVD";
    ASSERT_TRUE(WriteDataSetFile(app, Q(out), &error)) << error.toStdString();
    // A fresh state, so that nothing found in it can be left over from the one that was saved.
    AppState back;
    ASSERT_TRUE(OpenDataSetFile(back, Q(out), &error)) << error.toStdString();
    EXPECT_EQ(back.SampleNames[1], app.SampleNames[1]);
    EXPECT_EQ(back.SampleNames[2], app.SampleNames[2]);
    EXPECT_EQ(back.SampleValues(1, 2), 1.0 / 3.0);
    EXPECT_EQ(back.SampleValues(2, 2), 1e-7);
    EXPECT_EQ(back.SampleValues(2, 1), kMissingValue);
    EXPECT_EQ(back.LegendLabel[1], QString());
    EXPECT_EQ(back.LegendDefined, kTrue);
    EXPECT_EQ(back.DataGrid.TextMatrix(1, 5), NumberText(1.0 / 3.0));
}

TEST_F(DataFileTest, NamesAreWrittenInAFormTheFileHoldsAndTheChangesAreListed) {
    QString error;
    LoadSmall();
    struct Case {
        const char* what;
        std::function<void(AppState&)> spoil;
        // Given in the bytes of the file, which is Latin-1: the accented letter is the single byte
        // E9 here, while the listed text is UTF-8.
        std::string line;    // the line of the saved file that shows the name as written
        const char* listed;  // how the notice lists it
    } cases[] = {
        {"quote in sample", [](AppState& a) { a.SampleNames[2] = QStringLiteral("AND\"2"); }, "\r\n\"AND'2\",5,12,0,",
         "sample 2 written as \"AND'2\""},
        {"CR LF in sample", [](AppState& a) { a.SampleNames[1] = QStringLiteral("BA\r\nS1"); }, "\r\n\"BA S1\",3,2,1,",
         "sample 1 written as \"BA S1\""},
        {"lone LF and CR in sample", [](AppState& a) { a.SampleNames[1] = QStringLiteral("B\nA\rS"); },
         "\r\n\"B A S\",3,2,1,", "sample 1 written as \"B A S\""},
        {"quote in column", [](AppState& a) { a.ElementNames[2] = QStringLiteral("M\"gO"); }, "\"SiO2\",\"M'gO\",\r\n",
         "column 2 written as \"M'gO\""},
        {"line break in label", [](AppState& a) { a.LegendLabel[1] = QStringLiteral("Bas\nalts"); },
         "\r\n\"Bas alts\",2,3\r\n", "legend label 1 written as \"Bas alts\""},
        {"outside Latin-1", [](AppState& a) { a.SampleNames[1] = QStringLiteral("\u03B1-1 \u00E9"); },
         "\r\n\"?-1 \xE9\",3,2,1,", "sample 1 written as \"?-1 \u00E9\""},
    };
    const fs::path out = folder.path() / "renamed.KVD";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppState a;
        // Loaded anew for each case, so the notice has just one altered name to report.
        ASSERT_TRUE(OpenDataSetFile(a, Q(folder.path() / "small.KVD"), &error)) << error.toStdString();
        c.spoil(a);
        // The four names that the cases alter, joined into one string, so a single comparison can
        // tell whether the save touched them.
        const QString before = a.SampleNames[1] + a.SampleNames[2] + a.ElementNames[2] + a.LegendLabel[1];
        QString notice;
        // An altered name does not fail the save: the call returns true and the notice tells what
        // the file now holds.
        ASSERT_TRUE(WriteDataSetFile(a, Q(out), &error, &notice)) << error.toStdString();
        const std::string bytes = test::ReadFileBytes(out);
        EXPECT_NE(bytes.find(c.line), std::string::npos) << bytes;
        EXPECT_TRUE(notice.startsWith(QLatin1String("The data file was saved."))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QString::fromUtf8(c.listed))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QLatin1String("one name was"))) << notice.toStdString();
        // The data set keeps its names; the file reads back whole, with the
        // names as written.
        EXPECT_EQ(a.SampleNames[1] + a.SampleNames[2] + a.ElementNames[2] + a.LegendLabel[1], before);
        AppState back;
        ASSERT_TRUE(OpenDataSetFile(back, Q(out), &error)) << error.toStdString();
        EXPECT_EQ(back.SampleCount, 2);
        EXPECT_EQ(back.SampleValues(2, 2), 3.25);
        // StorableName gives the form the save writes, so the name read back equals its result and
        // not always the name in memory.
        EXPECT_EQ(back.SampleNames[1], StorableName(a.SampleNames[1]));
        EXPECT_EQ(back.SampleNames[2], StorableName(a.SampleNames[2]));
        EXPECT_EQ(back.ElementNames[2], StorableName(a.ElementNames[2]));
        EXPECT_EQ(back.LegendLabel[1], StorableName(a.LegendLabel[1]));
        EXPECT_EQ(back.LegendDefined, kTrue);
    }

    // A clean save has nothing to tell.
    QString notice = QStringLiteral("stale");
    ASSERT_TRUE(WriteDataSetFile(app, Q(out), &error, &notice)) << error.toStdString();
    // The old text is cleared, so a caller can take a notice that is not empty as one from this
    // save.
    EXPECT_EQ(notice, QString());
}

TEST_F(DataFileTest, ASampleNameWithAQuoteInAnUnquotedFieldLoadsAndSaves) {
    QString error;
    // The reader takes an unquoted name up to the comma, quote and all.
    const std::string bytes = "1,1,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\nAB\"C,1,2,1,50,\r\n";
    ASSERT_TRUE(OpenDataSetFile(app, Q(Write("unquoted.KVD", bytes)), &error)) << error.toStdString();
    EXPECT_EQ(app.SampleNames[1], QStringLiteral("AB\"C"));
    const fs::path out = folder.path() / "saved.KVD";
    QString notice;
    // The writer puts names in quotes, where a double quote would end the field early; it is
    // therefore written as an apostrophe.
    ASSERT_TRUE(WriteDataSetFile(app, Q(out), &error, &notice)) << error.toStdString();
    EXPECT_EQ(test::ReadFileBytes(out),
              "1,1,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n\"AB'C\",1,2,1,50,\r\n");
    EXPECT_TRUE(notice.contains(QLatin1String("sample 1 written as \"AB'C\""))) << notice.toStdString();
}

TEST_F(DataFileTest, TheNoticeListsTwentyNamesAndCountsTheRest) {
    QString error;
    LoadSmall();
    std::string bytes = "1,25,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n";
    // Each name begins without a quote and ends with one, as in S1", so it is read with the quote
    // in it and all 25 need altering on the save.
    for (int s = 1; s <= 25; ++s) bytes += "S" + std::to_string(s) + "\",1,1,1,50,\r\n";
    ASSERT_TRUE(OpenDataSetFile(app, Q(Write("many.KVD", bytes)), &error)) << error.toStdString();
    QString notice;
    ASSERT_TRUE(WriteDataSetFile(app, Q(folder.path() / "many-out.KVD"), &error, &notice)) << error.toStdString();
    EXPECT_TRUE(notice.contains(QLatin1String("25 names were"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QLatin1String("sample 20 written as \"S20'\""))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QLatin1String("sample 21 "))) << notice.toStdString();
    // The list stops after 20 entries, and 25 - 20 leaves 5 to be counted only.
    EXPECT_TRUE(notice.endsWith(QLatin1String("\nand 5 more."))) << notice.toStdString();
}

TEST(StorableName, QuotesLineBreaksAndWideCharacters) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("plain, with comma \u00E9"), QStringLiteral("plain, with comma \u00E9")},
        {QStringLiteral("a\"b\""), QStringLiteral("a'b'")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\r\n\r\nb"), QStringLiteral("a  b")},
        {QStringLiteral("a\n\rb"), QStringLiteral("a  b")},
        {QStringLiteral("\r"), QStringLiteral(" ")},
        {QStringLiteral("\u03B1\u00FF"), QStringLiteral("?\u00FF")},
        {QString(), QString()},
    };
    // CR LF is one line break and gives one blank; LF CR is two breaks and gives two. U+00FF is
    // the last character of Latin-1 and stays, while one beyond it becomes a question mark.
    for (const auto& [from, to] : cases) EXPECT_EQ(StorableName(from), to) << from.toStdString();
}

TEST_F(DataFileTest, ValuesThatCannotBeWrittenAreRefused) {
    QString error;
    LoadSmall();
    const fs::path out = folder.path() / "refused.KVD";
    // Contents from before, to show that a refused save does not touch the file already there.
    test::WriteFileBytes(out, "previous");
    struct Case {
        const char* what;
        std::function<void(AppState&)> spoil;
        const char* mentions;
    } cases[] = {
        {"infinite value", [](AppState& a) { a.SampleValues(2, 2) = HUGE_VAL; }, "sample 'AND 2, upper'"},
        {"undefined value", [](AppState& a) { a.SampleValues(1, 1) = std::nan(""); }, "column 'SiO2'"},
    };
    for (const auto& c : cases) {
        AppState a;
        ASSERT_TRUE(OpenDataSetFile(a, Q(folder.path() / "small.KVD"), &error)) << error.toStdString();
        c.spoil(a);
        QString notice;
        QString msg;
        // A name can be altered to fit, but a value that is infinite or not a number is not
        // replaced: the save fails, and the message points to the sample or column.
        EXPECT_FALSE(WriteDataSetFile(a, Q(out), &msg, &notice)) << c.what;
        EXPECT_TRUE(msg.contains(QLatin1String(c.mentions))) << c.what << ": " << msg.toStdString();
        EXPECT_EQ(notice, QString()) << c.what;
        EXPECT_EQ(test::ReadFileBytes(out), "previous") << c.what;
    }
}

TEST_F(DataFileTest, AQuotedNameRunsOverLineEndsAndTheCountsDecide) {
    QString error;
    // A name that holds a line break is one field; the rest of the file
    // stays in step.
    const std::string two =
        "1,2,1,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n"
        "\"upper\r\nflow\",1,2,1,50,\r\n\"S2\",3,4,0,60,\r\n\"Basalts\",2,3\r\n";
    // The counts on the first line say how many records follow, so the extra line end inside the
    // first name does not make a third sample.
    ASSERT_TRUE(OpenDataSetFile(app, Q(Write("break.KVD", two)), &error)) << error.toStdString();
    EXPECT_EQ(app.SampleCount, 2);
    EXPECT_EQ(app.SampleNames[1], QStringLiteral("upper\r\nflow"));
    EXPECT_EQ(app.SampleNames[2], QStringLiteral("S2"));
    EXPECT_EQ(app.SampleValues(2, 1), 60);
    EXPECT_EQ(app.LegendLabel[1], QStringLiteral("Basalts"));
    EXPECT_EQ(app.LegendDefined, kTrue);
    // Saved with a blank in place of the line break, and read back.
    const fs::path out = folder.path() / "break-out.KVD";
    ASSERT_TRUE(WriteDataSetFile(app, Q(out), &error)) << error.toStdString();
    AppState back;
    ASSERT_TRUE(OpenDataSetFile(back, Q(out), &error)) << error.toStdString();
    EXPECT_EQ(back.SampleNames[1], QStringLiteral("upper flow"));
    EXPECT_EQ(back.SampleValues(2, 1), 60);

    // A quote that never closes in the samples is a read error: the loaded
    // data set stays.
    const std::string open =
        "1,2,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n\"S1,1,2,1,50,\r\nS2,3,4,0,60,\r\n";
    EXPECT_FALSE(OpenDataSetFile(app, Q(Write("open.KVD", open)), &error));
    EXPECT_EQ(error,
              QStringLiteral("An Error Occurred: the data file cannot be read (line 3: a quoted field has no closing "
                             "quote)."));
    QString detail;
    // Reading on its own, with no state to install into, reports the same cause through its detail
    // text.
    EXPECT_FALSE(ReadDataSetFile(folder.path() / "open.KVD", nullptr, &detail));
    EXPECT_TRUE(detail.contains(QLatin1String("no closing quote"))) << detail.toStdString();
    EXPECT_EQ(app.SampleNames[1], QStringLiteral("upper\r\nflow"));
    EXPECT_EQ(app.SampleCount, 2);

    // A quote that swallows the next sample line leaves too few fields: a
    // read error too, not a shorter data set.
    const std::string shifted =
        "1,2,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n\"S1,1,2,1,50,\r\n\"S2\",3,4,0,60,\r\n";
    EXPECT_FALSE(ReadDataSetFile(Write("shifted.KVD", shifted), nullptr));

    // In the legend block a label that never closes ends the block short:
    // the samples load and the record keeps its former label.
    app.LegendLabel[1] = QStringLiteral("kept");
    const std::string legend =
        "1,1,1,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",\"SiO2\",\r\n\"S1\",1,1,1,50,\r\n\"Basalts,2,3\r\n";
    // LegendDefined comes into this open as true, set by the first file of this test with its
    // complete legend; the failed opens in between did not change it.
    ASSERT_TRUE(OpenDataSetFile(app, Q(Write("legend.KVD", legend)), &error)) << error.toStdString();
    EXPECT_EQ(app.SampleCount, 1);
    EXPECT_EQ(app.LegendLabel[1], QStringLiteral("kept"));
    EXPECT_EQ(app.LegendDefined, kTrue);  // as it was: a short block leaves it alone
}

TEST_F(DataFileTest, AFolderAFifoOrADeviceIsRefusedBeforeReading) {
    LoadSmall();
    const fs::path dir = folder.path() / "rocks.KVD";
    fs::create_directory(dir);
    const fs::path fifo = folder.path() / "pipe.KVD";
    // Nobody writes to this pipe, so an ordinary open for reading would wait without end, and
    // /dev/zero would deliver bytes without end. The kind of file therefore has to be found out
    // before it is read.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* says;
    } cases[] = {
        {dir, "is a folder"}, {fifo, "is a named pipe"}, {"/dev/null", "is a device"}, {"/dev/zero", "is a device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        QString msg;
        EXPECT_FALSE(OpenDataSetFile(app, Q(c.path), &msg));
        // The path and the reason follow the same first words that other data file errors have.
        EXPECT_TRUE(msg.startsWith(kDataFileErrorText + QStringLiteral(": "))) << msg.toStdString();
        EXPECT_TRUE(msg.contains(QLatin1String(c.says))) << msg.toStdString();
        EXPECT_TRUE(msg.contains(Q(c.path))) << msg.toStdString();
        EXPECT_EQ(app.SampleCount, 2);
        EXPECT_EQ(app.SampleNames[1], QStringLiteral("BAS1"));
    }
}

TEST_F(DataFileTest, FailedSaveKeepsTheOldFile) {
    LoadSmall();
    // A folder takes the place of the file to be written; the second case names a folder that does
    // not exist.
    const fs::path dir = folder.path() / "taken.KVD";
    fs::create_directory(dir);
    // The message keeps its first words and says why, naming the file.
    struct Case {
        fs::path path;
        const char* why;
    } cases[] = {{dir, "Is a directory"}, {folder.path() / "nofolder" / "x.KVD", "No such file or directory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        QString error;
        EXPECT_FALSE(WriteDataSetFile(app, Q(c.path), &error));
        EXPECT_TRUE(error.startsWith(kDataFileErrorText + QStringLiteral(": "))) << error.toStdString();
        EXPECT_TRUE(error.contains(Q(c.path))) << error.toStdString();
        // The reason is the system's own error text, so the expected words are those of the C
        // library in English.
        EXPECT_TRUE(error.contains(QLatin1String(c.why))) << error.toStdString();
    }
    // The folder is still there, so the save did not clear it away to make room for its file.
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(DataFileTest, ShippedExampleLoads) {
    QString error;
    // Taken from the source tree, so the test runs against the very file that is shipped.
    const fs::path example = test::SourceDir() / "examples" / "basalt-to-rhyolite.KVD";
    ASSERT_TRUE(OpenDataSetFile(app, Q(example), &error)) << error.toStdString();
    EXPECT_GE(app.SampleCount, 18);
    EXPECT_EQ(FindColumn(app, QStringLiteral("SiO2")), 1);
    EXPECT_NE(FindColumn(app, QStringLiteral("Zr")), kColumnNotFound);
    EXPECT_EQ(app.LegendDefined, kTrue);
    // IsMissing adds 0 or 1 for each cell; the example has exactly one missing value.
    int missing = 0;
    for (int s = 1; s <= app.SampleCount; ++s)
        for (int e = 1; e <= app.ElementCount; ++e) missing += IsMissing(app.SampleValues(s, e));
    EXPECT_EQ(missing, 1);
    // Written exactly as the program writes it: saving it again gives the same bytes.
    const fs::path again = folder.path() / "again.KVD";
    ASSERT_TRUE(WriteDataSetFile(app, Q(again), &error)) << error.toStdString();
    // Equal bytes require that loading alters nothing: a bracketed title or a name holding a quote
    // would come back in another form.
    EXPECT_EQ(test::ReadFileBytes(again), test::ReadFileBytes(example));
}

TEST_F(DataFileTest, LargeTableAtTheLimitsLoads) {
    QString error;
    // The highest counts that are accepted: 101 columns, 5001 samples or 41 legend records are
    // refused in the test of failed opens.
    std::string bytes = "100,5000,40,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",";
    for (int e = 1; e <= 100; ++e) bytes += "\"C" + std::to_string(e) + "\",";
    bytes += "\r\n";
    for (int s = 1; s <= 5000; ++s) {
        bytes += "\"S" + std::to_string(s) + "\",1,1,1,";
        // Each value is the sample number plus the column number, so the last cell holds 5000 +
        // 100 = 5100 and a shift by one column would show.
        for (int e = 1; e <= 100; ++e) bytes += std::to_string(s + e) + ",";
        bytes += "\r\n";
    }
    for (int k = 1; k <= 40; ++k) bytes += "\"L" + std::to_string(k) + "\",1,2\r\n";
    ASSERT_TRUE(OpenDataSetFile(app, Q(Write("big.KVD", bytes)), &error)) << error.toStdString();
    EXPECT_EQ(app.SampleValues(5000, 100), 5100);
    // Grid column 103 is data column 100 behind the name and three code columns; the row equals
    // the sample number because row 0 holds the titles.
    EXPECT_EQ(app.DataGrid.TextMatrix(5000, 103), QStringLiteral("5100"));
    EXPECT_EQ(app.LegendLabel[40], QStringLiteral("L40"));
}

}  // namespace
}  // namespace kalvora
