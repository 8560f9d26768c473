#pragma once
// The import scratch files of the data folder: each text the imports take
// from a workbook is printed into one and left there (the last import's
// files stay in the data folder).  The lines the imports take are those the
// file gives back, made from the bytes written rather than read again.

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
// into the file and returns the non-empty lines it holds, in order (a line
// of blanks is not empty; CR LF, LF and CR end a line).  nullopt, with
// *error, when the file cannot be written.
[[nodiscard]] std::optional<QStringList> ScratchLines(const std::filesystem::path& file,
                                                      const std::vector<QString>& statements, QString* error);

// Prints one statement into the file; false, with *error, when it cannot be
// written.
[[nodiscard]] bool WriteScratch(const std::filesystem::path& file, const QString& statement, QString* error);

// A text without a line end as a line of the file gives it back: every
// character outside Latin-1 a "?".
QString ScratchLineText(const QString& text);

}  // namespace kalvora
