#pragma once
// The three import commands of File > Import: "file Excel (.XLS)" (a new
// data set, or an append to the loaded one after a backup of it),
// "file IgpetWin (.ROC)" and the hidden "file ANALYSIS (.XLS)".
//
// Each asks for its file first, reads the whole table, and only then
// installs it: a cancelled dialog or a file that cannot be read leaves the
// loaded data set, its grid, its lists and the graphs' model counts as they
// were, and a failure is always said in a message.

#include <functional>

#include "import/table_readers.h"

namespace kalvora {

struct AppState;
class WindowHost;

// What the commands ask of the progress window Form15.
struct ImportUi {
    ImportProgress progress;
    std::function<void()> hideProgress;
};

// Message texts and titles.
inline const QString kXlsOpenFailed = QStringLiteral("An Error Occurred: I'm not able to open this file");
inline const QString kRocOpenFailed = QStringLiteral("An Error Occurred: I'm not able to to open this  .ROC file");
inline const QString kRocFailedTitle = QStringLiteral("Attenzione!");
inline const QString kImportErrorTitle = QStringLiteral("Error");
inline const QString kImportNoticeTitle = QStringLiteral("Attention!");

void SpreadsheetImportCommand(AppState& app, WindowHost& host, const ImportUi& ui);
void RocImportCommand(AppState& app, WindowHost& host, const ImportUi& ui);
void AnalysisImportCommand(AppState& app, WindowHost& host, const ImportUi& ui);

}  // namespace kalvora
