// The .xlsx reader on its own: the cells it hands to a sink, from packages
// written by two spreadsheet writers and by hand, and the packages it
// refuses with a reason.

#include "platform/sheet_cells.h"
#include "platform/xlsx_styles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/test_env.h"

namespace kalvora::sheet {
namespace {

using test::FixturePath;

// Every call the reader makes, as text: "N 7 000" (a number and its format
// code), "T text", "E 7" (an error code).
class RecordingSink : public CellSink {
public:
    // The limits are stored before the answer is given, so Put can still check cells that come
    // after a refusal. A refusal puts its reason in why, and the tests expect the reader to pass
    // those words on.
    bool Extent(std::uint32_t r, std::uint32_t c, std::string* why) override {
        ++extents;
        rows = r;
        cols = c;
        if (refuse) {
            *why = "too many cells";
            return false;
        }
        return true;
    }
    // Fifteen significant digits keep binary rounding noise out of the text, so 0.001 is recorded
    // as "N 0.001". The format code follows only when there is one: 49.5 with "0.00" becomes "N
    // 49.5 0.00", while 1 without a code stays "N 1".
    void Number(std::uint32_t r, std::uint32_t c, double v, std::string_view code) override {
        char buf[64];
        std::snprintf(buf, sizeof buf, "N %.15g", v);
        Put(r, c, std::string(buf) + (code.empty() ? "" : " " + std::string(code)));
    }
    void Text(std::uint32_t r, std::uint32_t c, std::string_view t) override { Put(r, c, "T " + std::string(t)); }
    // to_string takes the byte as an int, so code 42 is written "E 42" and not as the character
    // with that value.
    void Error(std::uint32_t r, std::uint32_t c, std::uint8_t code) override { Put(r, c, "E " + std::to_string(code)); }
    // Number, Text and Error all end here. A breach of the contract is added to order instead of
    // failing at once, so one run shows every breach and the tests need only compare order with
    // "".
    void Put(std::uint32_t r, std::uint32_t c, std::string s) {
        // The count must be exactly 1: 0 means a cell came first, and 2 means the extent was
        // announced again, which is noted under the same words.
        if (extents != 1) order += "cell before the extent; ";
        // rows and cols are counts while r and c start at 0, so in a sheet of 2 rows the index 2
        // is already outside.
        if (r >= rows || c >= cols) order += "cell outside the extent; ";
        // emplace keeps the first text when the position is taken, so a repeated cell shows up in
        // order and does not overwrite what At returns.
        if (!cells.emplace(std::make_pair(r, c), std::move(s)).second) order += "a cell twice; ";
    }
    // An empty result can only mean that no cell was recorded, because each recorded text begins
    // with its kind letter and a space.
    std::string At(std::uint32_t r, std::uint32_t c) const {
        const auto it = cells.find({r, c});
        return it == cells.end() ? std::string() : it->second;
    }

    int extents = 0;
    bool refuse = false;
    std::uint32_t rows = 0, cols = 0;
    // The key is row, then column, both from 0.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> cells;
    std::string order;  // what the reader did out of its contract
};

// One cell as the sheet shows it, with the text that RecordingSink is to hold for it.
struct Expected {
    const char* ref;  // "B2"
    const char* cell;
};

// Turns a reference into the sink's key, row first and both counted from 0. Column letters count
// from A = 1, so "AA" is 1 * 26 + 1 = 27 and gives column 26; "B2" gives {1, 1}. The reference
// needs capital letters and a row of at least 1, as 0 would wrap round when 1 is taken off.
std::pair<std::uint32_t, std::uint32_t> Ref(const char* a) {
    std::uint32_t c = 0, r = 0;
    for (; *a >= 'A' && *a <= 'Z'; ++a) c = c * 26 + static_cast<std::uint32_t>(*a - 'A' + 1);
    for (; *a; ++a) r = r * 10 + static_cast<std::uint32_t>(*a - '0');
    return {r - 1, c - 1};
}

// rows and cols are the extent the reader must announce, which may be larger than the filled cells
// need: xlsx_active_third.xlsx has 2 by 2 for the single cell B2.
struct ReadCase {
    const char* file;
    std::uint32_t rows, cols;
    std::vector<Expected> cells;  // every cell of the sheet
};

class XlsxReadTest : public ::testing::TestWithParam<ReadCase> {};

// A failed read ends the test at once with the reader's reason, since the comparisons after it
// would only repeat that failure.
TEST_P(XlsxReadTest, GivesEveryCellOfTheActiveSheet) {
    const ReadCase& c = GetParam();
    RecordingSink sink;
    std::string why;
    ASSERT_TRUE(ReadXlsxSheet(FixturePath(c.file).string(), sink, &why)) << why;
    EXPECT_EQ(sink.order, "");
    EXPECT_EQ(sink.extents, 1);
    EXPECT_EQ(sink.rows, c.rows);
    EXPECT_EQ(sink.cols, c.cols);
    for (const Expected& e : c.cells) {
        const auto [r, col] = Ref(e.ref);
        EXPECT_EQ(sink.At(r, col), e.cell) << c.file << " " << e.ref;
    }
    // The loop proves that each listed cell is there; the equal count then proves that nothing
    // else came, because the map holds a position once and the lists name none twice.
    EXPECT_EQ(sink.cells.size(), c.cells.size()) << c.file << ": no other cell";
}

// The import-cells sheet as both writers give it: the titles (shared
// strings from LibreOffice, inline strings from openpyxl), numbers, texts,
// an empty cell, the error cell and the boolean.
const std::vector<Expected> kCellsNew = {
    {"A1", "T Sample"}, {"B1", "T Symbol"}, {"C1", "T Color"}, {"D1", "T Plot (0-1)"}, {"E1", "T Rb"},
    {"F1", "T Sr"},     {"G1", "T Ba"},     {"H1", "T Zr"},    {"I1", "T Nb"},         {"J1", "T Y"},
    {"K1", "T Th"},     {"A2", "T C1"},     {"B2", "N 1"},     {"C2", "N 1"},          {"D2", "N 1"},
    {"E2", "T n.d."},   {"G2", "T -"},      {"H2", "T <0.01"}, {"I2", "E 7"},          {"J2", "N 1"},
    {"K2", "N 12.5"},
};

const std::vector<Expected> kActiveSecond = {
    {"A1", "T Sample"}, {"B1", "T Symbol"}, {"C1", "T Color"}, {"D1", "T Plot (0-1)"}, {"E1", "T SiO2"},
    {"A2", "T Second"}, {"B2", "N 1"},      {"C2", "N 1"},     {"D2", "N 1"},          {"E2", "N 2"},
};

// A cell left out of a list, such as E1 or D4 of xlsx_features.xlsx, must not reach the sink at
// all, not even as an empty text. The empty sheet still needs its one call of Extent, with 0 by 0.
// Dates are expected as finished text, whereas numbers keep their format code beside them.
INSTANTIATE_TEST_SUITE_P(
    Packages, XlsxReadTest,
    ::testing::Values(ReadCase{"cells_new.xlsx", 2, 11, kCellsNew},
                      ReadCase{"cells_new_openpyxl.xlsx", 2, 11, kCellsNew},
                      ReadCase{"active_second.xlsx", 2, 5, kActiveSecond},
                      ReadCase{"active_second_openpyxl.xlsx", 2, 5, kActiveSecond},
                      ReadCase{"xlsx_features.xlsx",
                               6,
                               6,
                               {
                                   {"A1", "T Sample"},
                                   {"B1", "T SiO2"},  // rich runs joined, the phonetic run left out
                                   {"C1", "T line\rtwo"},
                                   {"D1", "T FeO"},  // an inline rich string
                                   {"F1", "T  padded "},
                                   {"A2", "N 7 000"},
                                   {"B2", "N 49.5 0.00"},
                                   {"C2", "N 0.001"},
                                   {"D2", "N 1"},
                                   {"E2", "N 0"},
                                   {"F2", "N 2.5 0.0\" d\""},  // a quoted d is no date
                                   {"A3", "E 7"},
                                   {"B3", "E 42"},
                                   {"C3", "E 15"},
                                   {"D3", "E 23"},
                                   {"E3", "E 29"},
                                   {"F3", "E 36"},
                                   {"A4", "E 0"},
                                   {"B4", "N 2"},  // a formula's cached number
                                   {"C4", "T ab"},
                                   {"E4", "E 42"},  // an error BIFF has no code for
                                   {"A5", "T 2024-03-01"},
                                   {"B5", "T 2024-03-01 13:45:00"},
                                   {"C5", "T 18:00:00"},
                                   {"D5", "T 1900-02-29"},
                                   {"E5", "T 1900-02-28"},
                                   {"F5", "T 36:00:00"},
                                   {"A6", "T 1900-03-01"},
                                   {"B6", "N 3"},  // a style beyond the list: general
                                   {"C6", "T 2024-03-01"},
                               }},
                      ReadCase{"xlsx_date1904.xlsx", 1, 2, {{"A1", "T 1904-01-01"}, {"B1", "T 1905-01-01"}}},
                      ReadCase{
                          "xlsx_no_dimension.xlsx", 4, 4, {{"A1", "N 1"}, {"B1", "N 2"}, {"C4", "N 3"}, {"D4", "N 4"}}},
                      ReadCase{"xlsx_active_third.xlsx", 2, 2, {{"B2", "N 3"}}},
                      ReadCase{"xlsx_utf16.xlsx", 2, 3, {{"B2", "T S\xC3\xA9rie"}, {"C2", "N 2.5"}}},
                      ReadCase{"xlsx_empty.xlsx", 0, 0, {}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name, and the
        // names must differ within the suite. "cells_new.xlsx" becomes "cells_new_xlsx", so two
        // files that differ only in punctuation would collide.
        std::string n = info.param.file;
        // isalnum is undefined for a negative char, hence the cast.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

struct RefusedCase {
    const char* file;
    const char* why;  // a part of the reason
};

// A fixture of its own, because a parameterized fixture has one parameter type and this one takes
// RefusedCase.
class XlsxRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// A fault may lie behind cells that were already handed over, so the number of cells is not
// checked. A caller cannot take a filled sink as a sign of success; only the return value tells.
TEST_P(XlsxRefusedTest, IsRefusedWithItsReason) {
    const RefusedCase& c = GetParam();
    RecordingSink sink;
    std::string why;
    EXPECT_FALSE(ReadXlsxSheet(FixturePath(c.file).string(), sink, &why)) << c.file;
    // The listed text may stand anywhere in the reason, so wording around it can change without
    // touching the table.
    EXPECT_NE(why.find(c.why), std::string::npos) << c.file << ": " << why;
    // The contract holds for a failing read too. In bad_outside_dimension.xlsx the reader has to
    // refuse C3 itself; had it passed the cell on, the sink would have noted it here.
    EXPECT_EQ(sink.order, "") << c.file;
}

// Several rows sit one step past a limit. XFD is column 24 * 676 + 6 * 26 + 4 = 16384, so XFE is
// the first column beyond it, as row 1048577 is the first row beyond. Shared strings count from 0,
// so index 2 is already too high for a workbook that holds 2. Parts that each pass the limit for
// one part can still break the limit for all together.
INSTANTIATE_TEST_SUITE_P(
    Packages, XlsxRefusedTest,
    ::testing::Values(
        RefusedCase{"bad_part_too_large.xlsx", "xl/worksheets/sheet1.xml expands to more than 256 MiB"},
        RefusedCase{"bad_parts_too_large.xlsx", "its parts expand to more than 1024 MiB together"},
        RefusedCase{"bad_part_longer.xlsx", "xl/worksheets/sheet1.xml is not well-formed XML"},
        // What the deflated data lack comes out as bytes that are no XML.
        RefusedCase{"bad_part_shorter.xlsx", "xl/worksheets/sheet1.xml is not well-formed XML"},
        RefusedCase{"bad_not_well_formed.xlsx", "its part xl/worksheets/sheet1.xml is not well-formed XML (line 1"},
        RefusedCase{"bad_strings_not_well_formed.xlsx", "its part xl/sharedStrings.xml is not well-formed XML"},
        RefusedCase{"bad_doctype.xlsx", "holds a document type declaration"},
        RefusedCase{"bad_missing_sheet_part.xlsx",
                    "the part worksheets/sheet1.xml named by relationship rId1 of "
                    "xl/workbook.xml is missing"},
        RefusedCase{"bad_missing_relationship.xlsx", "its part xl/workbook.xml has no relationship rId7"},
        RefusedCase{"bad_no_workbook.xlsx",
                    "it is a ZIP file, not an .xlsx workbook; the workbooks read are .xls "
                    "(BIFF5, BIFF8) and .xlsx"},
        RefusedCase{"bad_ods.ods", "it is an OpenDocument file (.ods or another), not an .xlsx workbook"},
        RefusedCase{"bad_string_index.xlsx", "cell A1 names shared string 2, but the workbook holds 2"},
        RefusedCase{"bad_string_without_part.xlsx", "cell A1 names shared string 0, but the workbook holds 0"},
        RefusedCase{"bad_column_beyond.xlsx", "cell reference XFE1 lies beyond XFD1048576"},
        RefusedCase{"bad_row_beyond.xlsx", "row 1048577 lies beyond row 1048576"},
        RefusedCase{"bad_cell_row_beyond.xlsx", "cell reference A1048577 lies beyond XFD1048576"},
        RefusedCase{"bad_outside_dimension.xlsx", "cell C3 lies outside the sheet's extent A1:B2"},
        RefusedCase{"bad_number.xlsx", "cell A1 holds no number (\"12,5\")"},
        RefusedCase{"bad_chartsheet.xlsx", "its active sheet is not a worksheet"},
        RefusedCase{"import_new.xls", "its ZIP container is damaged"}),
    [](const auto& info) {
        std::string n = info.param.file;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The same package is read in full by XlsxReadTest, so the refusal can only come from the sink.
// Its reason must come back word for word, with nothing put before it.
TEST(XlsxSheet, ASinkThatRefusesTheExtentStopsTheReadingBeforeAnyCell) {
    RecordingSink sink;
    sink.refuse = true;
    std::string why;
    EXPECT_FALSE(ReadXlsxSheet(FixturePath("cells_new.xlsx").string(), sink, &why));
    EXPECT_EQ(why, "too many cells");
    EXPECT_TRUE(sink.cells.empty());
}

TEST(XlsxSheet, DateFormatsAreToldFromNumberFormats) {
    // Letters in quotes, after a backslash or in a bracket such as [Red] or [$-409] do not make a
    // date, but [h] does count and means elapsed time. An m depends on its neighbours: "mmm" alone
    // is a month, while in "mm:ss" it stands for minutes.
    const struct {
        const char* code;
        DateKind kind;
    } kCases[] = {
        {"", DateKind::None},
        {"General", DateKind::None},
        {"000", DateKind::None},
        {"0.00E+00", DateKind::None},
        {"#,##0.00;[Red]-#,##0.00", DateKind::None},
        {"0.0\"m\"", DateKind::None},
        {"0\\d", DateKind::None},
        {"[$-409]0.00", DateKind::None},
        {"yyyy-mm-dd", DateKind::Date},
        {"mmm", DateKind::Date},
        {"[$-409]d/m/yyyy", DateKind::Date},
        {"h:mm", DateKind::Time},
        {"mm:ss", DateKind::Time},
        {"h:mm AM/PM", DateKind::Time},
        {"dd/mm/yyyy hh:mm", DateKind::DateTime},
        {"[h]:mm:ss", DateKind::Elapsed},
        {"0;yyyy", DateKind::None},  // the first section decides
    };
    for (const auto& c : kCases) EXPECT_EQ(FormatDateKind(c.code), c.kind) << c.code;
    // These ids are not all of one kind, as 22 shows a time beside its date, so the test asks only
    // that each is some kind of date.
    for (int id : {14, 15, 16, 17, 22}) EXPECT_NE(BuiltinDateKind(id), DateKind::None) << id;
    for (int id : {18, 19, 20, 21, 45, 47}) EXPECT_EQ(BuiltinDateKind(id), DateKind::Time) << id;
    for (int id : {0, 1, 2, 9, 11, 49}) EXPECT_EQ(BuiltinDateKind(id), DateKind::None) << id;
    EXPECT_EQ(BuiltinFormatCode(1), "0");
    EXPECT_EQ(BuiltinFormatCode(10), "0.00%");
    // General has an empty code, which FormatDateKind takes as no date, as the first row above
    // shows.
    EXPECT_EQ(BuiltinFormatCode(0), "");
}

TEST(XlsxSheet, SerialDates) {
    // The 1900 count includes a 29 February that the calendar never had, so 60 is that day and 61
    // is 1 March. The 1904 count starts at 0 and runs 1462 days behind: 36526 and 35064 are both
    // 2000-01-01. A time is rounded to whole seconds, and 0.99999999 of a day reaches 86400, shown
    // as 00:00:00. Elapsed time does not wrap at a day: 2.25 * 24 = 54 hours.
    const struct {
        double serial;
        DateKind kind;
        bool date1904;
        const char* text;  // nullptr: not a date
    } kCases[] = {
        {1, DateKind::Date, false, "1900-01-01"},
        {59, DateKind::Date, false, "1900-02-28"},
        {60, DateKind::Date, false, "1900-02-29"},
        {61, DateKind::Date, false, "1900-03-01"},
        {36526, DateKind::Date, false, "2000-01-01"},
        {2958465, DateKind::Date, false, "9999-12-31"},
        {2958466, DateKind::Date, false, nullptr},
        {-1, DateKind::Date, false, nullptr},
        {0, DateKind::Date, true, "1904-01-01"},
        {35064, DateKind::Date, true, "2000-01-01"},
        {0.99999999, DateKind::Time, false, "00:00:00"},  // rounds to the next day's midnight
        {36526.5, DateKind::DateTime, false, "2000-01-01 12:00:00"},
        {2.25, DateKind::Elapsed, false, "54:00:00"},
    };
    for (const auto& c : kCases) {
        // An absent text means the serial is no date. value_or lets a missing text fail the
        // comparison readably, where reading an empty optional would be undefined.
        const auto t = SerialDateText(c.serial, c.kind, c.date1904);
        if (!c.text) EXPECT_FALSE(t) << c.serial;
        else EXPECT_EQ(t.value_or("(none)"), c.text) << c.serial;
    }
}

}  // namespace
}  // namespace kalvora::sheet
