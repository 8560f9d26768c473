#pragma once
// How the imports turn workbook and .ROC texts into numbers and codes.

#include <QString>

#include <cstdint>
#include <optional>

#include "platform/spreadsheet.h"

namespace kalvora {

// The number at the start of a text, as the imports read every value:
// blanks, tabs and line feeds are ignored wherever they stand; an optional
// sign, digits with "." as the decimal point, an optional exponent written
// with E or D; reading stops at the first other character; "&H" and "&O"
// start a hexadecimal or octal integer (16-bit, then 32-bit, as signed
// integers: "&HFFFF" is -1, "&H10000" is 65536).  A text that starts with no
// number gives 0; a comma ends the number ("1,5" gives 1).  nullopt when the
// number lies beyond the range of a double (or a hexadecimal or octal
// integer beyond 32 bits): the caller reports it.
std::optional<double> TextToNumber(const QString& text);
// The same, and *none set when the text starts with no number.
std::optional<double> LeadingTextNumber(const QString& text, bool* none);

// The key-cell rule of the spreadsheet import (symbol, colour and plot-flag
// cells): the text must be a number as a whole (blanks around it allowed;
// "." is the decimal point); its magnitude is rounded to the nearest
// integer, halves to even.  "-3" gives 3, "2.5" gives 2, "3.5" gives 4.
// nullopt for a text that is no number or a code beyond 32767.
std::optional<int16_t> KeyCellCode(const QString& text);

// The key-cell rule for a cell shown as `shown`: a number cell in the
// general style by its number (the value its text gives, without the
// text), any other by its text.
std::optional<int16_t> CellKeyCode(const SheetCell& cell, const QString& shown);

// A code line of the .ROC spreadsheet reading: a number as a whole (blanks
// around it allowed) rounded to the nearest 16-bit integer, halves to even,
// its sign kept.  nullopt for a text that is no number or beyond the range.
std::optional<int16_t> KeyLineCode(const QString& text);

// The code-line rule the same way.
std::optional<int16_t> CellLineCode(const SheetCell& cell, const QString& shown);

// A cell's value as text: a number in the general style, a text unchanged,
// an empty cell as the empty text.
QString CellValueText(const SheetCell& cell);

// The value rule of every import: a value that was not determined is not 0.
// A text that starts with no number ("", "-", "n.d.", blanks) or with "<"
// (below the detection limit) is the missing value; any other text gives
// its leading number (TextToNumber: "12.5 ppm" is 12.5).  nullopt when that
// number is out of range.
[[nodiscard]] std::optional<double> ImportValueText(const QString& text);
// The same for a cell: an empty or error cell is missing, a text by its
// text, a number cell the number its displayed text gives (the number
// itself, unless it has more than the 15 digits that text shows).
[[nodiscard]] std::optional<double> ImportValueCell(const SheetCell& cell);

// The value-cell rule of a new spreadsheet import: the rule above, and "0"
// (a number cell 0 too) is missing as well.
std::optional<double> NewImportCellValue(const QString& valueText);
std::optional<double> NewImportCellValue(const SheetCell& cell);
// The same for a number cell, by its number, into *value; false when it is
// out of range.
[[nodiscard]] bool NewImportNumberValue(double number, double* value);

// The symbol and colour codes of an IgpetWin K code; nullopt below 0 and
// above 72 (the sample's cells stay empty).
struct SymbolColour {
    int16_t symbol = 0;
    int16_t colour = 0;
};
std::optional<SymbolColour> KCodeSymbolColour(int16_t k);

}  // namespace kalvora
