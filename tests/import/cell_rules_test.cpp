/*
 * Checks the rules that turn the text of an imported cell into a number, a key code, a measured
 * value or a symbol with its colour. Each test runs a list of cases through one rule. The rules
 * return an optional that is empty when the input is refused, so a case that should succeed
 * asserts that there is a result before reading it.
 */
#include "import/cell_rules.h"

#include "state/app_state.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

// Blanks, tabs and line ends are dropped even between digits, so "1 234" is 1234, while a comma
// ends the number. D works as E, and an exponent without digits is ignored. Text without a number
// gives 0, not a failure. Hexadecimal and octal values that fit 16 bits are read as signed: &HFFFF
// is -1, but &H10000 is 65536.
TEST(CellRules, TextToNumberReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } kCases[] = {
        {"12.5", 12.5},     {"  12.5", 12.5}, {"12.5 ppm", 12.5}, {"1 234", 1234}, {"1\t2\n3", 123},
        {"-0.5", -0.5},     {"+7", 7},        {".5", 0.5},        {"-.25", -0.25}, {"1.2E3", 1200},
        {"1.5D2", 150},     {"2e-3", 0.002},  {"1e", 1},          {"3E+", 3},      {"1,5", 1},
        {"1.2.3", 1.2},     {"n.d.", 0},      {"-", 0},           {"", 0},         {"<0.5", 0},
        {"abc12", 0},       {"&HFF", 255},    {"&H7FFF", 32767},  {"&HFFFF", -1},  {"&H10000", 65536},
        {"&hffffffff", -1}, {"&O17", 15},     {"&O177777", -1},   {"0.0", 0},      {"0", 0},
    };
    for (const auto& c : kCases) {
        const std::optional<double> v = TextToNumber(QString::fromLatin1(c.text));
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
    EXPECT_FALSE(TextToNumber(QStringLiteral("1e400"))) << "beyond a double";
    EXPECT_FALSE(TextToNumber(QStringLiteral("&H100000000"))) << "beyond 32 bits";
}

// Stricter than TextToNumber: the whole text must be a number, so "7 kg" is refused. Halves go to
// the even neighbour, 2.5 to 2 and 3.5 to 4. The sign is dropped, and the rounded result must fit
// 16 bits, so "-32767.4" gives 32767 and "32768" fails.
TEST(CellRules, KeyCellRule) {
    const struct {
        const char* text;
        int code;  // -1: an error
    } kCases[] = {
        {"1", 1},    {"-3", 3},     {"2.5", 2},       {"3.5", 4},          {" 7 ", 7},  {"12", 12},
        {"0", 0},    {"1e1", 10},   {"32767", 32767}, {"-32767.4", 32767}, {"red", -1}, {"", -1},
        {"1e9", -1}, {"32768", -1}, {"7 kg", -1},     {"n.d.", -1},
    };
    for (const auto& c : kCases) {
        const std::optional<int16_t> v = KeyCellCode(QString::fromLatin1(c.text));
        if (c.code < 0) EXPECT_FALSE(v) << c.text;
        else {
            ASSERT_TRUE(v) << c.text;
            EXPECT_EQ(*v, c.code) << c.text;
        }
    }
    // The code lines of the .ROC sheet keep their sign.
    EXPECT_EQ(KeyLineCode(QStringLiteral(" -3 ")), int16_t{-3});
    EXPECT_EQ(KeyLineCode(QStringLiteral("49.5")), int16_t{50});
    EXPECT_FALSE(KeyLineCode(QStringLiteral("n.d.")));
    EXPECT_FALSE(KeyLineCode(QStringLiteral("40000")));
}

// The rule goes by the text, not by its value: "0" is missing but "0.0" is a measured 0. Text such
// as "<0.5" or "n.d.", which TextToNumber reads as 0, is missing here.
TEST(CellRules, ValueCellRuleOfTheNewImport) {
    const struct {
        const char* text;
        double value;
    } kCases[] = {
        {"-", kMissingValue},    {"0", kMissingValue},     {"", kMissingValue}, {" ", kMissingValue},
        {"<0.5", kMissingValue}, {"<0.01", kMissingValue}, {"0.0", 0},          {"n.d.", kMissingValue},
        {"12.5 ppm", 12.5},      {"-0.5", -0.5},           {"1 234", 1234},     {"  ", kMissingValue},
        {"49.5", 49.5},
    };
    for (const auto& c : kCases) {
        const std::optional<double> v = NewImportCellValue(QString::fromLatin1(c.text));
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(*v, c.value) << '"' << c.text << '"';
    }
    // The text of a cell's value: a number cell 0 is the text "0", so missing.
    SheetCell zero;
    zero.kind = SheetCell::Kind::Number;
    zero.number = 0;
    EXPECT_EQ(*NewImportCellValue(CellValueText(zero)), kMissingValue);
}

// Codes 1 to 54 run through nine symbols per colour: symbol (k - 1) % 9 + 1 and colour (k - 1) / 9
// + 1, so 10 gives symbol 1 in colour 2. Colour 7 has a tenth symbol at 64, which makes colour 8
// start at 65 and end at 72. Code 0 gives symbol 0 in colour 1.
TEST(CellRules, KCodesGiveSymbolAndColour) {
    const struct {
        int k, symbol, colour;
    } kCases[] = {
        {0, 0, 1},  {1, 1, 1},  {9, 9, 1},  {10, 1, 2}, {18, 9, 2}, {19, 1, 3},  {27, 9, 3}, {28, 1, 4}, {36, 9, 4},
        {37, 1, 5}, {45, 9, 5}, {46, 1, 6}, {54, 9, 6}, {55, 1, 7}, {64, 10, 7}, {65, 1, 8}, {72, 8, 8},
    };
    for (const auto& c : kCases) {
        const auto sc = KCodeSymbolColour(static_cast<int16_t>(c.k));
        ASSERT_TRUE(sc) << c.k;
        EXPECT_EQ(sc->symbol, c.symbol) << c.k;
        EXPECT_EQ(sc->colour, c.colour) << c.k;
    }
    EXPECT_FALSE(KCodeSymbolColour(73));
    EXPECT_FALSE(KCodeSymbolColour(-1));
}

}  // namespace
}  // namespace kalvora
