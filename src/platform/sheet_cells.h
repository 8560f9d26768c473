#pragma once
// The cells of a workbook's active sheet as a reader finds them, without Qt:
// the workbook readers (.xls, .xlsx) run in a process of their own and hand
// every cell to a CellSink, which lays the sheet out for the program.
//
// Rows and columns here count from 0 (row 0, column 0 is A1).  Texts are
// UTF-8.  A reader calls Extent once, before any cell, with the used extent
// the workbook claims; a sink that cannot take that many cells answers
// false and the reader stops with the sink's reason.

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvora::sheet {

class CellSink {
public:
    virtual ~CellSink() = default;
    // The sheet's claimed extent; false stops the reading (*why says why).
    virtual bool Extent(std::uint32_t rows, std::uint32_t cols, std::string* why) = 0;
    // A number cell (a boolean as 1 or 0, a formula's cached number).
    // formatCode is the cell's number format code as the workbook stores it
    // ("" or "General" for the general style, "000", "0.00", ...), so that a
    // name or code cell can be shown as the workbook shows it.
    virtual void Number(std::uint32_t row, std::uint32_t col, double value, std::string_view formatCode) = 0;
    // A text cell (shared, inline, a formula's cached string, a date or time
    // as its ISO text).
    virtual void Text(std::uint32_t row, std::uint32_t col, std::string_view utf8) = 0;
    // An error cell, by its BIFF error code (0x07 #DIV/0!, 0x2A #N/A, ...).
    virtual void Error(std::uint32_t row, std::uint32_t col, std::uint8_t code) = 0;
};

// Appends the code point c to out in UTF-8 (the readers' texts).
inline void AppendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads the active sheet of an Office Open XML workbook (.xlsx) into sink.
// false, with *why ("its sheet part is not well-formed XML", ...), when the
// package cannot be read; the sink may then hold part of the cells.
[[nodiscard]] bool ReadXlsxSheet(const std::string& path, CellSink& sink, std::string* why);

}  // namespace kalvora::sheet
