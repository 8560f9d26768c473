#pragma once
// The backup data file data/backup.kvd: the loaded data set as it stood
// before a workbook was appended to it.  The program does not read it back:
// an append installs nothing until the workbook has been read whole, and
// nothing after that can leave the data set broken, so a failed append has
// nothing to restore.  The file stays as the user's copy of the data set
// before the last append.
//
//   line 1           ElementCount,SampleCount,LegendCount,
//   line 2           "SAMPLE","SYMBOL","COLOR","<name 1>",...,"<name n>",
//   one per sample   "<sample>",symbol,colour,value 1,...,value n,
//   one per legend   "<label>"                                  (no comma)
//
// Unlike the data file, a sample line has no plot flag and a legend line
// only its label.  Names are written as the data file writes them
// (StorableName: a double quote as ', a line break as a blank, a character
// outside Latin-1 as ?), so no name can stop the backup, nor the append.
// The file is written through a temporary file renamed into place, so a
// failed write keeps the backup before it.

#include <QString>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "state/app_state.h"

namespace kalvora {

std::filesystem::path BackupFilePath(const AppState& app);

// Writes the data set with the symbol and colour codes given per sample
// (index s - 1).  False when the file could not be written, with why in
// *error (then an earlier backup is left as it was).
[[nodiscard]] bool WriteBackupFile(const AppState& app, const std::vector<int16_t>& symbols,
                                   const std::vector<int16_t>& colours, QString* error);

}  // namespace kalvora
