#pragma once
// Installing a table that an import has read whole as the loaded data set:
// the data set and its grid the way the data-file open installs them, the
// import's own flags and codes, and the derived columns FeOtot and ppm.  The
// callers then refill the windows (AppEvents::dataSetInstalled) and show the
// data window.

#include <QString>

#include <cstdint>
#include <vector>

#include "import/table_readers.h"
#include "state/app_state.h"

namespace kalvora {

class Prompter;

// The ppm columns of the oxides: the oxide column's name and the symbol of
// the element column that ConvertiPPM appends.
struct PpmColumn {
    const char* oxide;
    const char* element;
};
inline constexpr PpmColumn kPpmColumns[] = {
    {"TiO2", "Ti"}, {"P2O5", "P"}, {"ZrO2", "Zr"}, {"K2O", "K"}, {"MnO", "Mn"}, {"FeOtot", "Fe"},
};

// FeOtot, then a ppm column for every oxide column of kPpmColumns among the
// columns that stand then (FeOtot included).  The spreadsheet import adds
// FeOtot only when both FeO and Fe2O3 are there (bothIronOxides); the .ROC
// and analysis imports always ask for it (FeOtot then reports a table with
// neither).  When the columns would pass the 100 a data set holds, none is
// added: false, with the notice that says so in *error.  The operations' own
// messages go to the prompter.
[[nodiscard]] bool AppendDerivedColumns(AppState& app, Prompter& prompter, bool bothIronOxides, QString* error);

// The new spreadsheet import: the table becomes the data set (codes from the
// workbook), ReeTableReady and LegendDefined 0, the workbook's symbol codes
// in ImportSymbols; then the derived columns.  The table is installed in
// every case; false when its derived columns were not added, with the
// notice in *error (AppendDerivedColumns).
[[nodiscard]] bool InstallNewWorkbook(AppState& app, Prompter& prompter, const ImportedTable& table,
                                      const QString& path, QString* error);

// The .ROC and analysis imports: subscript names replaced when asked, the
// codes from the K codes (.ROC: a code outside 0..72 leaves both cells
// empty) or symbol 3 and colour 1 (analysis), plot flag 1; ReeTableReady and
// LegendDefined 0; then the derived columns.  The answer and *error as
// InstallNewWorkbook's.
enum class TableVariant { Roc, Analysis };
[[nodiscard]] bool InstallImportedTable(AppState& app, Prompter& prompter, const ImportedTable& table,
                                        TableVariant variant, bool convertNames, const QString& path, QString* error);

// The append: the workbook's samples after the loaded ones (values by
// title, 0 in the later derived columns), zeros of the loaded columns
// turned into the missing value, the grid rebuilt keeping the earlier
// samples' codes (symbols and colours as taken from the grid before the
// backup, index s - 1) with plot flag 1 for the new ones; CipwDone cleared;
// then the derived columns once more.  The answer and *error as
// InstallNewWorkbook's: derived columns that could not be added leave the
// appended samples in place with the notice, so nothing here needs the
// backup to be read back.
[[nodiscard]] bool InstallAppendedTable(AppState& app, Prompter& prompter, const AppendedTable& table,
                                        const QString& path, const std::vector<int16_t>& symbols,
                                        const std::vector<int16_t>& colours, QString* error);

}  // namespace kalvora
