#pragma once
// The readers of the imports.  Each reads a whole table into an
// ImportedTable (or an AppendedTable) and changes nothing of the data set:
// the table is installed only once it has been read whole, so a file that
// cannot be read leaves the loaded data set as it was.
//
// The workbook readers pass every text through the import scratch files of
// the data folder, as the imports always have (the files stay there).  Value
// cells are addressed from A1, the top-left cell of the block of filled
// cells of a sheet laid out as each layout below describes.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/spreadsheet.h"

namespace kalvora {

// The progress window as the readers drive it: shown with its label and the
// bar's maximum (and painted once), then the bar's value after each column.
struct ImportProgress {
    std::function<void(const QString& label, int maximum)> start;
    std::function<void(int value)> step;
};

// A table read by an import, before it becomes the data set.
struct ImportedTable {
    QStringList namesAsRead;           // the column titles as read (the column lists get these)
    std::vector<QString> columnNames;  // [e - 1]; subscript names replaced where the reader does it
    std::vector<QString> sampleNames;  // [s - 1]; fewer than samples when names were missing
    int samples = 0;
    std::vector<int16_t> symbols;             // [s - 1]: symbol codes, or K codes of a .ROC file
    std::vector<int16_t> colours;             // [s - 1] (spreadsheet import only; may be shorter)
    std::vector<int16_t> plotFlags;           // [s - 1] (spreadsheet import only; may be shorter)
    std::vector<std::vector<double>> values;  // [s - 1][e - 1]
};

// Every reader answers the table, or nullopt with why there is none in
// *error; *tooLarge (when given) then says whether the table was refused for
// its size (the message names the limit) rather than for what it holds.

// The limits the readers enforce before anything changes.
inline constexpr int kSpreadsheetLastRow = 5001;  // samples in rows 2..5001: 5000 of them

// ---- the spreadsheet import "file Excel (.XLS)" ----
// New data set: titles E1..CZ1, names A, symbols B, colours C, plot flags D
// (rows 2..5000), values by the value-cell rule from row 2, column E.  The
// column names come back with the bracket names replaced.  Refused: a title
// right of CZ, a sample row below 5000, a key cell that breaks the key-cell
// rule, a value cell that cannot be read or is out of range.
[[nodiscard]] std::optional<ImportedTable> ReadNewWorkbook(const Workbook& wb, const std::filesystem::path& dataFolder,
                                                           const ImportProgress& progress, QString* error,
                                                           bool* tooLarge = nullptr);

// A workbook to append: titles D1..CW1 (bracket names replaced), names A,
// symbols B, colours C; the values of the sheet columns whose titles equal
// a loaded column's name, each read as its leading number.
struct AppendedTable {
    QStringList importNames;                  // the titles, bracket names replaced
    std::vector<QString> sampleNames;         // [k - 1]
    int samples = 0;                          // K
    std::vector<int16_t> symbols;             // [k - 1]
    std::vector<int16_t> colours;             // [k - 1], may be shorter
    std::vector<std::vector<double>> values;  // [k - 1][j - 1], j = 1..loaded columns; missing where no title matched
};
// loadedNames: ElementNames(1..ElementCountLoaded2); loadedSamples: the
// SampleCount the samples would be added to (old + K may not pass 5000).
[[nodiscard]] std::optional<AppendedTable> ReadAppendWorkbook(const Workbook& wb,
                                                              const std::filesystem::path& dataFolder,
                                                              const std::vector<QString>& loadedNames,
                                                              int loadedSamples, const ImportProgress& progress,
                                                              QString* error, bool* tooLarge = nullptr);

// ---- the analysis workbook "file ANALYSIS (.XLS)" ----
// Names B1..CW1 (each whole from its cell), samples A2..A500,
// the value of sample s in column e at row s + 1, column e + 1, zeros
// missing.  Names come back as read.
[[nodiscard]] std::optional<ImportedTable> ReadAnalysisWorkbook(const Workbook& wb,
                                                                const std::filesystem::path& dataFolder,
                                                                const ImportProgress& progress, QString* error,
                                                                bool* tooLarge = nullptr);

// ---- the IgpetWin .ROC import ----
// The text reading.  Fails (so the spreadsheet reading follows) on a file
// that cannot be opened, a header without its end marker among its first
// 99 fields, a record cut short or a K field beyond 16 bits.  Empty fields
// after the last record end the file.  Refused outright (*tooLarge): more
// than 5000 records.  A file with no record is refused too.
[[nodiscard]] std::optional<ImportedTable> ReadRocText(const std::filesystem::path& path, QString* error,
                                                       bool* tooLarge = nullptr);
// The spreadsheet reading of the same file: names C1..CW1 as read, samples
// A2..A500, codes B2..B500 and then C2..C500, the value of sample s in
// column e at row s + 1, column e + 2, zeros missing.  A sheet without a
// sample is refused.
[[nodiscard]] std::optional<ImportedTable> ReadRocWorkbook(const Workbook& wb, const std::filesystem::path& dataFolder,
                                                           const ImportProgress& progress, QString* error,
                                                           bool* tooLarge = nullptr);

}  // namespace kalvora
