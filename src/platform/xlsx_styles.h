#pragma once
// The number formats of an .xlsx workbook: each cell style's format code
// (styles.xml: cellXfs -> numFmtId -> numFmts or the built-in codes), which
// of them show a date or a time, and a date serial number as its ISO text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora::sheet {

class Package;
class Part;

// What a number format shows a number as.
// Elapsed: a duration in hours ([h]:mm), its hours counted past 24.
enum class DateKind : std::uint8_t { None, Date, Time, DateTime, Elapsed };

struct CellStyle {
    std::string formatCode;  // "" for the general style
    DateKind date = DateKind::None;
};

// The format code of a built-in number format id ("0.00" for 2); "" for the
// general style and the ids that have no fixed code.
std::string BuiltinFormatCode(int id);
// Whether a built-in id is a date or time format (14-22, 27-36, 45-47,
// 50-58).
DateKind BuiltinDateKind(int id);
// Whether a format code shows a date, a time or both: its first section
// holds y, d or m (a month) or h, s, outside quoted texts, escaped
// characters and colour or locale brackets; [h], [mm] or [ss] make it a
// duration.
DateKind FormatDateKind(std::string_view code);

// A date serial number as its ISO text ("2024-03-01", "13:45:00",
// "2024-03-01 13:45:00", a duration "36:00:00"), in the 1900 date system (serial 1 is 1900-01-01,
// with its fictitious 1900-02-29 as 60) or the 1904 one (serial 0 is
// 1904-01-01).  nullopt when the serial lies outside 0 .. 9999-12-31.
std::optional<std::string> SerialDateText(double serial, DateKind kind, bool date1904);

// The cell styles of the workbook, by their index in cellXfs.  An empty
// list (and true) without a styles part; false, with *why, when the part is
// not well-formed.
bool ReadCellStyles(Package& package, const Part& styles, std::vector<CellStyle>* out, std::string* why);

}  // namespace kalvora::sheet
