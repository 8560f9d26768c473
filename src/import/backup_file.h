#pragma once
// The backup data file data/backup.kvd: the loaded data set as it stood
// before a workbook was appended to it, read back when the append fails.
//
//   line 1           ElementCount,SampleCount,LegendCount,
//   line 2           "SAMPLE","SYMBOL","COLOR","<name 1>",...,"<name n>",
//   one per sample   "<sample>",symbol,colour,value 1,...,value n,
//   one per legend   "<label>"                                  (no comma)
//
// Unlike the data file, a sample line has no plot flag and a legend line
// only its label.  The file is written through a temporary file renamed
// into place, so a failed write keeps the backup before it.

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "state/app_state.h"

namespace kalvora {

std::filesystem::path BackupFilePath(const AppState& app);

// Writes the data set with the symbol and colour codes given per sample
// (index s - 1).  False when it could not be written, with why in *error
// (then an earlier backup is left as it was).
[[nodiscard]] bool WriteBackupFile(const AppState& app, const std::vector<int16_t>& symbols,
                                   const std::vector<int16_t>& colours, QString* error);

struct BackupImage {
    struct Sample {
        QString name;
        int16_t symbol = 0;
        int16_t colour = 0;
        std::vector<double> values;  // [e - 1]
    };
    std::vector<QString> elementNames;  // as written
    std::vector<Sample> samples;
    std::vector<QString> legendLabels;
};

// Reads the whole file; nullopt (and *error) when it is missing, cut short,
// malformed, or asks for more columns, samples or legend entries than a
// data set holds.
[[nodiscard]] std::optional<BackupImage> ReadBackupFile(const std::filesystem::path& path, QString* error);

}  // namespace kalvora
