#pragma once
// The reader of the point files that the point-file symbols draw: records
// of numbers, and optionally a name, read field by field up to the end of
// the file, at most 500 of them.

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kalvora {

class Prompter;

inline constexpr int kPointFileRecords = 500;

struct PointRecord {
    std::array<double, 3> value{};  // the numeric fields in file order
    QString name;
};

struct PointFile {
    std::vector<PointRecord> records;  // at most 500
    bool truncated = false;            // the file held more records
};

// Reads `numbers` numeric fields and then, when `named`, a name per record.
// Blank lines at the end of the file are no record.  nullopt, with the
// reason in *error, when the file cannot be opened or a record is short,
// not a number or beyond the single-precision range its point keeps.
[[nodiscard]] std::optional<PointFile> ReadPointFile(const QString& path, int numbers, bool named, QString* error);

// Reads the file, telling the user what went wrong ("An Error Occurred: ..."
// title "Error") or that records past the 500th were left out ("Attention!")
// through `prompter`.  nullopt when nothing can be drawn from it.
[[nodiscard]] std::optional<PointFile> LoadPointFile(const QString& path, int numbers, bool named, Prompter& prompter);

}  // namespace kalvora
