#pragma once
// The import scratch files of the data folder: each text the imports take
// from a workbook is printed into one, read back at once, and left there
// (the last import's files stay in the data folder).

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

namespace kalvora {

// The scratch files, in the data folder.
inline constexpr const char* kTitleScratch = "Elementi.txt";
inline constexpr const char* kNameScratch = "Campioni.txt";
inline constexpr const char* kKeyScratch = "Key.txt";
inline constexpr const char* kColourScratch = "Color.txt";
inline constexpr const char* kPlotScratch = "PotYN.txt";

// Prints each text with a print statement of its own (the text, then CR LF)
// into the file, then reads the file back line by line and returns its
// non-empty lines in order (a line of blanks is not empty).  nullopt, with
// *error, when the file cannot be written or read.
[[nodiscard]] std::optional<QStringList> ScratchLines(const std::filesystem::path& file,
                                                      const std::vector<QString>& statements, QString* error);

}  // namespace kalvora
