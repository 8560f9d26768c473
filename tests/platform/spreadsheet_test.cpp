/*
 * Checks the way from a workbook on disk to the texts and numbers an import takes from it. The
 * .xls and comma-separated openers both give a Workbook, or nothing on failure; its cells are then
 * read by row and column counted from 1, as display text or as a range of text. The helpers for
 * number texts, ranges and column letters are also tested alone, and the longest test relies on
 * the number text as its reference. That test holds two routes together, a number taken straight
 * from its cell and the same number read back from its text, and wants identical bits. Random
 * input comes from fixed seeds, so a failure can be repeated.
 */
#include "platform/spreadsheet.h"

#include "import/cell_rules.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>

#include "support/test_env.h"

namespace kalvora {
namespace {

using test::FixturePath;

// The text keeps 15 significant digits: 0.1 + 0.2, stored as 0.30000000000000004, shows as 0.3.
// The pairs around 1E-05 and 0.0001, and around 1E+15 and 123456789012345, pin where the exponent
// form takes over. Negative zero loses its sign.
TEST(Spreadsheet, GeneralTextOfNumbers) {
    const struct {
        double v;
        const char* text;
    } kCases[] = {
        {7, "7"},           {-3, "-3"},
        {2.5, "2.5"},       {49.5, "49.5"},
        {0, "0"},           {-0.0, "0"},
        {1e-5, "1E-05"},    {0.0001, "0.0001"},
        {1e15, "1E+15"},    {123456789012345.0, "123456789012345"},
        {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
    };
    for (const auto& c : kCases) EXPECT_EQ(GeneralCellText(c.v), QString::fromLatin1(c.text)) << c.v;
}

TEST(Spreadsheet, CellRanges) {
    auto r = ParseCellRange(QStringLiteral("a1:CZ501"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->firstRow, 1);
    EXPECT_EQ(r->firstCol, 1);
    EXPECT_EQ(r->lastRow, 501);
    // CZ is 3 * 26 + 26 = 104. The lower-case "a1" before it shows that case does not matter.
    EXPECT_EQ(r->lastCol, 104);
    r = ParseCellRange(QStringLiteral("E1"));
    ASSERT_TRUE(r);
    // A single cell is a range whose first and last corners coincide.
    EXPECT_EQ(r->firstCol, 5);
    EXPECT_EQ(r->lastCol, 5);
    // In turn: nothing, digits before letters, no row, a row below 1, a third corner, and a letter
    // outside A to Z.
    for (const char* bad : {"", "1A", "A", "A0", "A1:B2:C3", "Ä1"})
        EXPECT_FALSE(ParseCellRange(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(ColumnLetters(1), QStringLiteral("A"));
    // Column letters have no zero digit, so Z is 26 and the next column is AA, not a carry to
    // "A0".
    EXPECT_EQ(ColumnLetters(26), QStringLiteral("Z"));
    EXPECT_EQ(ColumnLetters(27), QStringLiteral("AA"));
    EXPECT_EQ(ColumnLetters(104), QStringLiteral("CZ"));
}

TEST(Spreadsheet, XlsCellsAndTheirTexts) {
    QString why;
    auto wb = Workbook::OpenXls(FixturePath("import_new.xls"), &why);
    ASSERT_TRUE(wb) << why.toStdString();
    EXPECT_EQ(wb->LastRow(), 6);
    EXPECT_EQ(wb->LastColumn(), 7);
    auto c = wb->Cell(2, 5);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, SheetCell::Kind::Number);
    EXPECT_EQ(c->number, 49.5);
    EXPECT_EQ(*wb->DisplayText(1, 5), QStringLiteral("SiO[2]"));
    EXPECT_EQ(*wb->DisplayText(6, 7), QStringLiteral("1E-05"));
    EXPECT_EQ(*wb->DisplayText(5, 7), QString());    // empty cell
    EXPECT_EQ(*wb->DisplayText(99, 99), QString());  // outside the sheet
    // The clipboard's shape: TAB between cells, CR LF after every row.
    EXPECT_EQ(*wb->RangeText(QStringLiteral("E1")), QStringLiteral("SiO[2]\r\n"));
    // Row 7 lies one past the last row and still yields its line, empty but with CR LF. The text "
    // 7 " keeps its spaces.
    EXPECT_EQ(*wb->RangeText(QStringLiteral("B2:B7")), QStringLiteral("1\r\n2\r\n-3\r\n2.5\r\n 7 \r\n\r\n"));
    EXPECT_EQ(*wb->RangeText(QStringLiteral("E1:F2")), QStringLiteral("SiO[2]\tTiO2\r\n49.5\t1.25\r\n"));
    // Column B ends at row 6, where " 7 " stands.
    EXPECT_EQ(wb->LastFilledRow(2, 2, 2), 6);
    EXPECT_EQ(wb->LastFilledColumn(1, 1), 7);
}

TEST(Spreadsheet, UnreadableWorkbooksAreRefused) {
    QString why;
    EXPECT_FALSE(Workbook::OpenXls(FixturePath("does-not-exist.xls"), &why));
    EXPECT_FALSE(why.isEmpty());
    // A text file is no workbook.
    EXPECT_FALSE(Workbook::OpenXls(FixturePath("small.KVD"), &why));
}

TEST(Spreadsheet, MalformedWorkbooksAreRefusedWithoutHarm) {
    // Cut short, bytes changed, random bytes: read in a child, so whatever
    // the library does with them, the answer is a refusal or a sheet.
    test::TempProgramFolder tmp;
    const std::string good = test::ReadFileBytes(FixturePath("cells_new.xls"));
    std::mt19937 random(19);
    // Half the file, its first 600 bytes, and 11000 bytes of 0xFF that contain nothing of a
    // workbook.
    std::vector<std::string> files = {good.substr(0, good.size() / 2), good.substr(0, 600), std::string(11000, '\xff')};
    for (int k = 0; k < 8; ++k) {
        std::string bad = good;
        // Up to 40 bytes change per copy, since a position may be drawn twice or receive the value
        // it already had.
        for (int i = 0; i < 40; ++i) bad[random() % bad.size()] = static_cast<char>(random());
        files.push_back(bad);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const auto p = tmp.path() / ("bad" + std::to_string(i) + ".xls");
        test::WriteFileBytes(p, files[i]);
        QString why;
        auto wb = Workbook::OpenXls(p, &why);
        // Either outcome passes, as some changed bytes may not matter. A refusal must give its
        // reason, and a sheet must stay within the 65536 rows of the .xls format whatever the
        // damaged bytes claim.
        if (!wb) EXPECT_TRUE(why.contains("cannot be read")) << i << ": " << why.toStdString();
        else EXPECT_LE(wb->LastRow(), 65536) << i;
    }
}

TEST(Spreadsheet, ANumberCellsValueNeedsNoText) {
    // The value of a number cell taken straight is the value its displayed
    // text gives, bit for bit: the numbers of the workbooks of both writers
    // and numbers of every size, with 15 digits and more.
    std::vector<double> numbers;
    for (const char* f : {"import_new.xls", "import_derived.xls", "analysis.xls", "cells_new.xls",
                          "cells_new_gnumeric.xls", "append_other_order.xls", "import_full_width.xls"}) {
        QString why;
        auto wb = Workbook::OpenXls(FixturePath(f), &why);
        ASSERT_TRUE(wb) << f << why.toStdString();
        for (int r = 1; r <= wb->LastRow(); ++r)
            for (int c = 1; c <= wb->LastColumn(); ++c)
                if (const auto cell = wb->Cell(r, c); cell->kind == SheetCell::Kind::Number)
                    numbers.push_back(cell->number);
    }
    // Counted before the generated numbers are added, so it proves that the fixtures themselves
    // contributed.
    ASSERT_GT(numbers.size(), 50u);
    std::mt19937_64 random(20);
    for (int k = 0; k < 20000; ++k) {
        // Random bit patterns reach all magnitudes and both signs, unlike random decimals; the
        // patterns that are infinities or NaNs are dropped.
        uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) numbers.push_back(v);
        // Gives numbers with at most two decimals: 12345 with k = 3 is 12345 / 8 = 1543.125,
        // rounded to 1543, then 15.43.
        numbers.push_back(std::round(std::ldexp(static_cast<double>(random() % 100000), -(k % 20))) / 100);
        numbers.push_back(1.0 / (k + 3));
        numbers.push_back(-(k * 0.01 + 49.5));
    }
    // Edges of the text form and of rounding. 2.4999999999999996, for one, shows as 2.5 at 15
    // digits, so its direct value must be the one that 2.5 gives.
    for (double v : {0.0,
                     -0.0,
                     5e-324,
                     1e-5,
                     1e15,
                     123456789012345.0,
                     1234567890123456.0,
                     0.1 + 0.2,
                     1.7e308,
                     2.5,
                     3.5,
                     -2.5,
                     32767.0,
                     32767.5,
                     32768.0,
                     -32768.5,
                     2.4999999999999996,
                     3.4999999999999996,
                     0.5,
                     1.0 / 1024,
                     4503599627370496.0})
        numbers.push_back(v);
    // Codes and values near the halves and the powers of two.
    for (int k = -40; k <= 40; ++k) {
        // The nearest doubles on either side of each half: k = 2 gives 2.5000000000000004 and
        // 2.4999999999999996. The second argument of nextafter only sets the direction.
        numbers.push_back(std::nextafter(k + 0.5, 1e9));
        numbers.push_back(std::nextafter(k + 0.5, -1e9));
        numbers.push_back(std::ldexp(1.0, k));
        numbers.push_back(std::nextafter(std::ldexp(1.0, k), 0.0));
    }
    for (double v : numbers) {
        // Only kind and number are set; the format keeps its default, matching the general text
        // used for comparison.
        SheetCell cell;
        cell.kind = SheetCell::Kind::Number;
        cell.number = v;
        const auto direct = ImportValueCell(cell);
        const auto viaText = ImportValueText(GeneralCellText(v));
        // Both routes must first agree on whether there is a value at all; this also makes it
        // valid to dereference viaText below.
        ASSERT_EQ(direct.has_value(), viaText.has_value()) << v;
        if (direct) {
            // Bits are compared because == takes 0.0 and -0.0 as equal. The text of -0.0 is "0",
            // so the direct route has to drop the sign as well.
            EXPECT_EQ(std::bit_cast<uint64_t>(*direct), std::bit_cast<uint64_t>(*viaText)) << v;
        }
        // The key columns' codes from the number match those of its text.
        const QString shown = GeneralCellText(v);
        EXPECT_EQ(CellKeyCode(cell, shown), KeyCellCode(shown)) << v;
        EXPECT_EQ(CellLineCode(cell, shown), KeyLineCode(shown)) << v;
        const auto newDirect = NewImportCellValue(cell);
        const auto newText = NewImportCellValue(GeneralCellText(v));
        // Here the values are compared only where both forms give one.
        if (newDirect && newText) {
            EXPECT_EQ(std::bit_cast<uint64_t>(*newDirect), std::bit_cast<uint64_t>(*newText)) << v;
        }
    }
}

TEST(Spreadsheet, CommaSeparatedTextAsOneSheet) {
    test::TempProgramFolder tmp;
    const auto p = tmp.path() / "t.ROC";
    // The bytes cover a quoted field, a comma inside quotes, a number between spaces, a trailing
    // comma, a blank line and doubled quotes.
    test::WriteFileBytes(p, "dum,J,K,\"SiO[2]\",end\r\n\"a,b\",1, 2.5 ,n.d.,\r\n\r\n\"say \"\"x\"\"\"\r\n");
    QString why;
    auto wb = Workbook::OpenCommaSeparated(p, &why);
    ASSERT_TRUE(wb) << why.toStdString();
    // The blank third line counts as a row, while the CR LF at the end does not start a fifth.
    EXPECT_EQ(wb->LastRow(), 4);
    EXPECT_EQ(wb->LastColumn(), 5);
    EXPECT_EQ(*wb->DisplayText(1, 4), QStringLiteral("SiO[2]"));
    EXPECT_EQ(*wb->DisplayText(2, 1), QStringLiteral("a,b"));
    EXPECT_EQ(wb->Cell(2, 3)->kind, SheetCell::Kind::Number);
    // The spaces around 2.5 do not turn the field into text.
    EXPECT_EQ(wb->Cell(2, 3)->number, 2.5);
    EXPECT_EQ(wb->Cell(2, 4)->kind, SheetCell::Kind::Text);
    // The comma that ends row 2 opens a fifth field, which is an empty cell.
    EXPECT_EQ(wb->Cell(2, 5)->kind, SheetCell::Kind::Empty);
    EXPECT_EQ(wb->Cell(3, 1)->kind, SheetCell::Kind::Empty);
    EXPECT_EQ(*wb->DisplayText(4, 1), QStringLiteral("say \"x\""));
    EXPECT_FALSE(Workbook::OpenCommaSeparated(tmp.path() / "none.ROC", &why));
}

}  // namespace
}  // namespace kalvora
