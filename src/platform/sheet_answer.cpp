/*
 * Lays a sheet's cells out in a shared block as they arrive, and later looks them up there. On the
 * writing side Extent maps the block; Number, Text and Error reach their cells through At, which
 * also tracks the ends and grows the grid through Resize. Texts, format codes and ends gather in
 * ordinary memory until Finish writes them behind the grid, and the header last. A failed growth
 * or a full text store is remembered in failed_, which Finish reports. On the reading side Open
 * must succeed before any lookup, as the lookups use its header copy and mapping.
 */
#include "platform/sheet_answer.h"

#include <algorithm>
#include <cstring>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvora::sheet {

namespace {

// 5001 rows of 104 cells at 16 bytes each: 8,321,664 bytes.
constexpr std::size_t kMaxGridBytes = static_cast<std::size_t>(kAnswerRows) * kAnswerColumns * sizeof(AnswerCell);

// The first factor is widened before multiplying, so the product is not formed in 32 bits.
std::size_t GridBytes(std::uint32_t rows, std::uint32_t cols) {
    return static_cast<std::size_t>(rows) * cols * sizeof(AnswerCell);
}

// pwrite may take only part of the data, so the loop goes on from where it stopped. An answer of 0
// counts as failure, or the loop might never end; n == 0 succeeds without touching data, which may
// then be null.
bool WriteAt(int fd, const void* data, std::size_t n, std::size_t at) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, p, n, static_cast<off_t>(at));
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
        at += static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

// ------------------------------------------------------------ the sink

AnswerSink::AnswerSink(int fd, std::size_t maxBytes) : fd_(fd), maxBytes_(maxBytes) {}

// Only the mapping is released; fd_ stays open for its owner.
AnswerSink::~AnswerSink() {
    if (map_) ::munmap(map_, mapBytes_);
}

bool AnswerSink::Extent(std::uint32_t rows, std::uint32_t cols, std::string* why) {
    // The grid never passes the rows and columns an import reads: a sheet
    // that claims more costs no more than one that holds them.
    rows = std::min(rows, kAnswerRows);
    cols = std::min(cols, kAnswerColumns);
    // The test uses the largest grid, not the claimed one, because the grid may grow to it later.
    // Even a sheet of one cell needs maxBytes of at least 8,321,792 (128 + 8,321,664).
    if (kGridOffset + kMaxGridBytes > maxBytes_) {
        if (why) *why = "the answer block is too small";
        return false;
    }
    // The whole grid's address range is reserved at once (the block grows
    // under it), so that a grid made larger stays where it is.
    mapBytes_ = kGridOffset + kMaxGridBytes;
    // Mapping past the end of the file is allowed, but touching a page wholly past it raises
    // SIGBUS. Resize therefore lengthens the file before anything is written there.
    void* m = ::mmap(nullptr, mapBytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (m == MAP_FAILED) {
        map_ = nullptr;
        if (why) *why = "the answer block cannot be mapped";
        return false;
    }
    map_ = static_cast<unsigned char*>(m);
    if (!Resize(rows, cols)) {
        if (why) *why = "the answer block cannot hold the sheet";
        return false;
    }
    return true;
}

// Expects rows and cols no smaller than the present ones: with fewer columns, cols - cols_ below
// would wrap round. On failure rows_ and cols_ keep their old values, so the cells already laid
// out stay reachable.
bool AnswerSink::Resize(std::uint32_t rows, std::uint32_t cols) {
    if (::ftruncate(fd_, static_cast<off_t>(kGridOffset + GridBytes(rows, cols))) != 0) {
        failed_ = true;
        return false;
    }
    // The new pages at once (one call rather than a fault per page).
    const std::size_t from = kGridOffset + GridBytes(rows_, cols_), to = kGridOffset + GridBytes(rows, cols);
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // madvise wants a start on a page boundary, so from is rounded down: with 4096-byte pages,
    // 5000 becomes 4096. The result is not checked, as this only brings the pages in early.
    if (to > from) ::madvise(map_ + from / page * page, to - from / page * page, MADV_POPULATE_WRITE);
    // The ends are only ever lengthened: At may already have made them longer than the grid for
    // cells that were counted but not kept.
    if (rowEnds_.size() < rows) rowEnds_.resize(rows, 0);
    if (colEnds_.size() < cols) colEnds_.resize(cols, 0);
    if (cols != cols_ && rows_ > 0 && cols_ > 0) {
        // Rows move to their wider places from the last one up; the new
        // columns of each row start empty.
        auto* grid = reinterpret_cast<AnswerCell*>(map_ + kGridOffset);
        // Going from 2 to 4 columns, row 1 moves from cells 2-3 to 4-5, where row 2 stood;
        // starting from the top would overwrite row 2 before it was moved. Rows added below need
        // no clearing, since ftruncate fills new space with zeros and a zero kind is Empty.
        for (std::uint32_t r = rows_; r-- > 0;) {
            std::memmove(grid + static_cast<std::size_t>(r) * cols, grid + static_cast<std::size_t>(r) * cols_,
                         cols_ * sizeof(AnswerCell));
            std::memset(static_cast<void*>(grid + static_cast<std::size_t>(r) * cols + cols_), 0,
                        (cols - cols_) * sizeof(AnswerCell));
        }
    }
    rows_ = rows;
    cols_ = cols;
    return true;
}

// Returns the cell to fill, or null when it is counted but cannot be kept. Use the pointer before
// the next call, which may widen the grid and so shift the rows.
AnswerCell* AnswerSink::At(std::uint32_t row, std::uint32_t col) {
    // The used extent and the ends count every cell, kept or not.
    lastRow_ = std::max(lastRow_, row + 1);
    lastCol_ = std::max(lastCol_, col + 1);
    if (row < rows_ && col < cols_) {  // the usual case: inside the grid, whose ends are there
        rowEnds_[row] = std::max(rowEnds_[row], col + 1);
        colEnds_[col] = std::max(colEnds_[col], row + 1);
        return reinterpret_cast<AnswerCell*>(map_ + kGridOffset) + static_cast<std::size_t>(row) * cols_ + col;
    }
    // The two ends are bounded separately: a cell in row 3 but past the last kept column still
    // sets the end of row 3.
    if (row < kAnswerRows) {
        if (rowEnds_.size() <= row) rowEnds_.resize(row + 1, 0);
        rowEnds_[row] = std::max(rowEnds_[row], col + 1);
    }
    if (col < kAnswerColumns) {
        if (colEnds_.size() <= col) colEnds_.resize(col + 1, 0);
        colEnds_[col] = std::max(colEnds_[col], row + 1);
    }
    if (!map_ || failed_ || row >= kAnswerRows || col >= kAnswerColumns) return nullptr;
    {
        // A cell beyond the claimed extent, inside the bound: the grid
        // grows (the rows by half again, at least to this one).
        const std::uint32_t rows = row < rows_ ? rows_ : std::min(kAnswerRows, std::max(row + 1, rows_ + rows_ / 2));
        const std::uint32_t cols = col < cols_ ? cols_ : std::min(kAnswerColumns, std::max(col + 1, cols_ * 2));
        if (!Resize(rows, cols)) return nullptr;
    }
    return reinterpret_cast<AnswerCell*>(map_ + kGridOffset) + static_cast<std::size_t>(row) * cols_ + col;
}

std::uint16_t AnswerSink::FormatIndex(std::string_view code) {
    if (code.empty() || code == "General" || code == "GENERAL" || code == "general") return 0;
    // A reader hands the same code from its own table again and again.
    if (code.data() == lastFormat_.data() && code.size() == lastFormat_.size()) return lastFormatIndex_;
    std::string key(code);
    auto it = formatIndex_.find(key);
    if (it == formatIndex_.end()) {
        // Indexes stop at 0xFFFE, so that the count written by Finish stays within the 0xFFFF that
        // Open accepts. Any further new code falls back to 0, the general style.
        if (formats_.size() >= 0xFFFF) return 0;
        it = formatIndex_.emplace(key, static_cast<std::uint16_t>(formats_.size())).first;
        formats_.push_back(std::move(key));
    }
    lastFormat_ = code;
    lastFormatIndex_ = it->second;
    return it->second;
}

void AnswerSink::Number(std::uint32_t row, std::uint32_t col, double value, std::string_view formatCode) {
    // The code enters the table even if the cell turns out to lie outside the grid.
    const std::uint16_t format = FormatIndex(formatCode);
    if (AnswerCell* c = At(row, col)) {
        c->number = value;
        c->format = format;
        c->kind = AnswerKind::Number;
    }
}

void AnswerSink::Text(std::uint32_t row, std::uint32_t col, std::string_view utf8) {
    // Returning before At also keeps the cell out of the used extent and the ends.
    if (utf8.empty()) return;  // an empty text is an empty cell
    AnswerCell* c = At(row, col);
    if (!c) return;
    // A text the reader hands again from the same place (a shared string)
    // is kept once; the bytes are compared, as a reader may reuse a buffer.
    const auto seen = textAt_.find(utf8.data());
    // The address is only a hint where to look. If the length or bytes differ, the text is stored
    // anew and the entry for this address is moved to the new copy.
    if (seen != textAt_.end()) {
        std::uint32_t n;
        std::memcpy(&n, texts_.data() + seen->second, 4);
        if (n == utf8.size() && std::memcmp(texts_.data() + seen->second + 4, utf8.data(), n) == 0) {
            c->text = seen->second;
            c->kind = AnswerKind::Text;
            return;
        }
    }
    // The cap keeps each offset within the cell's 32-bit text field. The cell is left as it was,
    // and failed_ makes Finish refuse the whole sheet.
    if (texts_.size() + 4 + utf8.size() > std::min<std::size_t>(maxBytes_, 0xFFFFFFF0u)) {
        failed_ = true;
        return;
    }
    // The offset points at the length, not the first byte: after "abc" at 0, the next text starts
    // at 7. Offsets may thus be unaligned, which is why lengths are copied with memcpy.
    c->text = static_cast<std::uint32_t>(texts_.size());
    c->kind = AnswerKind::Text;
    textAt_[utf8.data()] = c->text;
    const auto n = static_cast<std::uint32_t>(utf8.size());
    texts_.append(reinterpret_cast<const char*>(&n), 4);
    texts_.append(utf8);
}

void AnswerSink::Error(std::uint32_t row, std::uint32_t col, std::uint8_t code) {
    if (AnswerCell* c = At(row, col)) {
        c->error = code;
        c->kind = AnswerKind::Error;
    }
}

// Call it once, after the last cell: each call appends the format codes to texts_ again.
bool AnswerSink::Finish(std::string* why) {
    auto fail = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (!map_) {  // no extent was given: an empty sheet
        std::string ignored;
        if (!Extent(0, 0, &ignored)) return fail("the answer block cannot be mapped");
    }
    if (failed_) return fail("the answer block cannot hold the sheet");
    // The format codes go among the texts.
    std::vector<std::uint32_t> formatOffsets;
    // Index 0 is the general style and has no table entry, so code i has its offset at place i -
    // 1.
    for (size_t i = 1; i < formats_.size(); ++i) {
        if (texts_.size() > 0xFFFFFFF0u) return fail("the answer block cannot hold the sheet");
        formatOffsets.push_back(static_cast<std::uint32_t>(texts_.size()));
        const auto n = static_cast<std::uint32_t>(formats_[i].size());
        texts_.append(reinterpret_cast<const char*>(&n), 4);
        texts_.append(formats_[i]);
    }
    if (texts_.size() > 0xFFFFFFF0u) return fail("the answer block cannot hold the sheet");
    AnswerHeader h{};
    std::memcpy(h.magic, "KSA1", 4);
    h.rows = rows_;
    h.cols = cols_;
    h.lastRow = lastRow_;
    h.lastCol = lastCol_;
    h.rowEndCount = static_cast<std::uint32_t>(rowEnds_.size());
    h.colEndCount = static_cast<std::uint32_t>(colEnds_.size());
    h.formatCount = static_cast<std::uint32_t>(formats_.size());
    // For a 2 x 3 grid with 2 row ends, 3 column ends and one format code, the parts start at 224,
    // 232, 244 and 248. Open recomputes the same chain, so a change here must be made there too.
    h.rowEndsOffset = kGridOffset + GridBytes(rows_, cols_);
    h.colEndsOffset = h.rowEndsOffset + 4 * rowEnds_.size();
    h.formatsOffset = h.colEndsOffset + 4 * colEnds_.size();
    h.textsOffset = h.formatsOffset + 4 * formatOffsets.size();
    h.textBytes = texts_.size();
    h.totalBytes = h.textsOffset + h.textBytes;
    if (h.totalBytes > maxBytes_) return fail("the sheet is larger than a workbook's answer can be");
    // This sets the exact final length, which Open compares with totalBytes. The tables go through
    // pwrite because they may run past the end of the mapping.
    if (::ftruncate(fd_, static_cast<off_t>(h.totalBytes)) != 0 ||
        !WriteAt(fd_, rowEnds_.data(), 4 * rowEnds_.size(), h.rowEndsOffset) ||
        !WriteAt(fd_, colEnds_.data(), 4 * colEnds_.size(), h.colEndsOffset) ||
        !WriteAt(fd_, formatOffsets.data(), 4 * formatOffsets.size(), h.formatsOffset) ||
        !WriteAt(fd_, texts_.data(), texts_.size(), h.textsOffset))
        return fail("the answer block cannot be written");
    // Written last: until now the magic bytes are zero, so Open refuses a block whose writer
    // stopped halfway.
    std::memcpy(map_, &h, sizeof h);
    return true;
}

// ------------------------------------------------------------ the view

AnswerView::~AnswerView() {
    if (map_) ::munmap(const_cast<unsigned char*>(map_), bytes_);
}

// header_ is filled before it is checked, so after a false answer Rows and the other getters mean
// nothing.
bool AnswerView::Open(int fd, std::size_t maxBytes, std::string* why) {
    auto fail = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(kGridOffset)) return fail("the reader gave no answer");
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return fail("the reader gave more data than a workbook can hold");
    // The header is checked before the block is mapped (and its pages
    // brought in).
    if (::pread(fd, &header_, sizeof header_, 0) != static_cast<ssize_t>(sizeof header_))
        return fail("the reader gave no answer");
    const AnswerHeader& h = header_;
    // Every count and offset within the block, in order, before any is used.
    const bool ok = std::memcmp(h.magic, "KSA1", 4) == 0 && h.rows <= kAnswerRows && h.cols <= kAnswerColumns &&
                    h.rowEndCount <= kAnswerRows && h.colEndCount <= kAnswerColumns && h.formatCount >= 1 &&
                    h.formatCount <= 0xFFFF && h.rowEndsOffset == kGridOffset + GridBytes(h.rows, h.cols) &&
                    h.colEndsOffset == h.rowEndsOffset + 4ull * h.rowEndCount &&
                    h.formatsOffset == h.colEndsOffset + 4ull * h.colEndCount &&
                    h.textsOffset == h.formatsOffset + 4ull * (h.formatCount - 1) &&
                    h.totalBytes == h.textsOffset + h.textBytes &&
                    h.totalBytes == static_cast<std::uint64_t>(st.st_size);
    if (!ok) return fail("the reader gave a malformed answer");
    bytes_ = static_cast<std::size_t>(st.st_size);
    void* m = ::mmap(nullptr, bytes_, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    if (m == MAP_FAILED) {
        bytes_ = 0;
        return fail("the reader's answer cannot be mapped");
    }
    map_ = static_cast<const unsigned char*>(m);
    grid_ = reinterpret_cast<const AnswerCell*>(map_ + kGridOffset);
    return true;
}

// The view returned points into the mapping and must not outlive this object.
std::optional<std::string_view> AnswerView::TextAt(std::uint32_t offset) const {
    const std::uint64_t n = header_.textBytes;
    // Subtracting after the first test avoids any wrap: with 10 text bytes, offset 7 leaves 3, too
    // few for a length.
    if (offset > n || n - offset < 4) return std::nullopt;
    std::uint32_t len;
    std::memcpy(&len, map_ + header_.textsOffset + offset, 4);
    if (len > n - offset - 4) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(map_ + header_.textsOffset + offset + 4), len);
}

std::string_view AnswerView::FormatCode(std::uint16_t i) const {
    if (i == 0 || i >= header_.formatCount) return {};
    std::uint32_t offset;
    std::memcpy(&offset, map_ + header_.formatsOffset + 4ull * (i - 1), 4);
    // An offset that TextAt refuses reads as the general style.
    return TextAt(offset).value_or(std::string_view());
}

std::uint32_t AnswerView::RowEnd(std::uint32_t row) const {
    // 0 also stands for an empty row; RowEndCount tells the two apart.
    if (row >= header_.rowEndCount) return 0;
    std::uint32_t v;
    std::memcpy(&v, map_ + header_.rowEndsOffset + 4ull * row, 4);
    return v;
}

std::uint32_t AnswerView::ColumnEnd(std::uint32_t col) const {
    // As with rows, a column past the ends kept gives 0.
    if (col >= header_.colEndCount) return 0;
    std::uint32_t v;
    std::memcpy(&v, map_ + header_.colEndsOffset + 4ull * col, 4);
    return v;
}

}  // namespace kalvora::sheet
