#pragma once
// The workbook reader's answer: one block of shared memory (a memfd the
// program hands to the reader) that holds the sheet laid out for use in
// place, without Qt.
//
// The reader writes it through AnswerSink; once the reader has exited, the
// program maps the block and reads it through AnswerView, which checks every
// offset and count before it uses one.  Layout (little-endian, as the
// machine):
//   AnswerHeader at 0;
//   the grid at kGridOffset: rows x cols AnswerCells, row by row;
//   then rowEnds (uint32 per row of rowEndCount: the last column, from 1,
//   holding a cell, 0 for none), colEnds (uint32 per column of colEndCount:
//   the last row, from 1, holding a cell), the format table (uint32 text
//   offsets of the format codes 1..formatCount-1) and the texts (each a
//   uint32 length and its UTF-8 bytes).
//
// The grid keeps the rows and columns the imports read (rows 1 to 5001,
// columns A to CZ) and no more, whatever extent the workbook claims; cells
// beyond it are counted in the ends (and the used extent), so that a reader
// can say where they stand, but not kept.

#include "platform/sheet_cells.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kalvora::sheet {

inline constexpr std::uint32_t kAnswerRows = 5001;
inline constexpr std::uint32_t kAnswerColumns = 104;

enum class AnswerKind : std::uint8_t { Empty = 0, Number = 1, Text = 2, Error = 3 };

struct AnswerCell {
    double number;         // a number cell's value
    std::uint32_t text;    // a text cell's offset in the texts
    std::uint16_t format;  // a number cell's format code (0: the general style)
    AnswerKind kind;
    std::uint8_t error;  // an error cell's code
};
static_assert(sizeof(AnswerCell) == 16);

struct AnswerHeader {
    char magic[4];
    std::uint32_t rows, cols;        // the grid
    std::uint32_t lastRow, lastCol;  // the used extent (from 1; 0 for an empty sheet), beyond the grid too
    std::uint32_t rowEndCount, colEndCount, formatCount;
    std::uint64_t rowEndsOffset, colEndsOffset, formatsOffset, textsOffset, textBytes, totalBytes;
};
inline constexpr std::size_t kGridOffset = 128;
static_assert(sizeof(AnswerHeader) <= kGridOffset);

// The reader's side: lays the cells out in the block as they come.
class AnswerSink : public CellSink {
public:
    // fd: the block (a memfd), empty; maxBytes: the most it may grow to.
    AnswerSink(int fd, std::size_t maxBytes);
    ~AnswerSink() override;
    AnswerSink(const AnswerSink&) = delete;
    AnswerSink& operator=(const AnswerSink&) = delete;

    bool Extent(std::uint32_t rows, std::uint32_t cols, std::string* why) override;
    void Number(std::uint32_t row, std::uint32_t col, double value, std::string_view formatCode) override;
    void Text(std::uint32_t row, std::uint32_t col, std::string_view utf8) override;
    void Error(std::uint32_t row, std::uint32_t col, std::uint8_t code) override;

    // Writes the ends, formats and texts after the grid and the header;
    // false (and *why) when the block cannot take them.
    [[nodiscard]] bool Finish(std::string* why);

    // The grid as laid out (for the tests of the bound).
    std::uint32_t GridRows() const { return rows_; }
    std::uint32_t GridColumns() const { return cols_; }

private:
    AnswerCell* At(std::uint32_t row, std::uint32_t col);
    bool Resize(std::uint32_t rows, std::uint32_t cols);
    std::uint16_t FormatIndex(std::string_view code);

    int fd_;
    std::size_t maxBytes_;
    unsigned char* map_ = nullptr;
    std::size_t mapBytes_ = 0;
    bool failed_ = false;
    std::uint32_t rows_ = 0, cols_ = 0;
    std::uint32_t lastRow_ = 0, lastCol_ = 0;
    std::vector<std::uint32_t> rowEnds_, colEnds_;
    std::string texts_;
    std::unordered_map<const char*, std::uint32_t> textAt_;  // where a reader's text was last kept
    std::vector<std::string> formats_{std::string()};
    std::unordered_map<std::string, std::uint16_t> formatIndex_;
    std::string_view lastFormat_;
    std::uint16_t lastFormatIndex_ = 0;
};

// The program's side: the block, mapped read-only once the reader is done.
class AnswerView {
public:
    AnswerView() = default;
    ~AnswerView();
    AnswerView(const AnswerView&) = delete;
    AnswerView& operator=(const AnswerView&) = delete;

    // Maps the block of fd, at most maxBytes; false (and *why) when it is
    // not a whole answer.
    [[nodiscard]] bool Open(int fd, std::size_t maxBytes, std::string* why);

    std::uint32_t Rows() const { return header_.rows; }
    std::uint32_t Columns() const { return header_.cols; }
    std::uint32_t LastRow() const { return header_.lastRow; }
    std::uint32_t LastColumn() const { return header_.lastCol; }
    // The cell at (row, col) from 0, inside the grid.
    const AnswerCell& CellAt(std::uint32_t row, std::uint32_t col) const {
        return grid_[static_cast<std::size_t>(row) * header_.cols + col];
    }
    // A text of the block by its offset; nullopt when it lies outside.
    std::optional<std::string_view> TextAt(std::uint32_t offset) const;
    // The format code of index i ("" for the general style or an index out
    // of range).
    std::string_view FormatCode(std::uint16_t i) const;
    // The last column (from 1) of row `row` (from 0) that holds a cell; 0
    // for none or a row beyond the ends kept.
    std::uint32_t RowEnd(std::uint32_t row) const;
    // The last row (from 1) of column `col` (from 0) that holds a cell.
    std::uint32_t ColumnEnd(std::uint32_t col) const;
    // Whether the ends cover every row and column up to these (so that a
    // question about them has its answer here).
    std::uint32_t RowEndCount() const { return header_.rowEndCount; }
    std::uint32_t ColumnEndCount() const { return header_.colEndCount; }

private:
    const unsigned char* map_ = nullptr;
    std::size_t bytes_ = 0;
    AnswerHeader header_{};
    const AnswerCell* grid_ = nullptr;
};

}  // namespace kalvora::sheet
