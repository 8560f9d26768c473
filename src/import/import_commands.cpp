#include "import/import_commands.h"
#include "state/form_names.h"

#include "dataset/kvd_file.h"
#include "import/backup_file.h"
#include "import/install_table.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "state/app_state.h"

namespace kalvora {

namespace {

std::filesystem::path ToPath(const QString& p) { return std::filesystem::path(p.toStdU16String()); }
QString PathText(const std::filesystem::path& p) { return QString::fromStdU16String(p.u16string()); }

void Hide(WindowHost& host, const char* form) {
    if (QWidget* w = host.ExistingWindow(QString::fromLatin1(form))) host.HideChild(w);
}

// The ending of every import, successful or not.
void Ending(WindowHost& host, const ImportUi& ui) {
    if (ui.hideProgress) ui.hideProgress();
    Hide(host, kCipwTableForm);
}

void Error(WindowHost& host, const QString& text, const QString& title) {
    host.Prompt().Message(text, MsgButtons::Ok, title, MsgIcon::Critical);
}

QString Detail(const QString& head, const QString& path, const QString& why) {
    return head + QStringLiteral("\n") + path + QStringLiteral(": ") + why + QStringLiteral(".");
}

// A table has been installed: every window refills from the data set, the
// data window shows it.  columnLists: the names the seven column lists get
// (nullptr leaves them as they are).
void Installed(AppState& app, WindowHost& host, const QStringList* columnLists, const QString& notice) {
    for (int i = 1; i <= 3; ++i) host.SetPanelText(i, QString());
    if (columnLists) emit app.events.columnsReplaced(*columnLists);
    emit app.events.dataSetInstalled();
    // Windows > DataTable shows the data window while a data set is loaded.
    host.RunAction(QStringLiteral("opzTable"));
    Hide(host, kModelsForm);
    Hide(host, kIsotopicAfcForm);
    if (!notice.isEmpty()) host.Prompt().Message(notice, MsgButtons::Ok, kImportNoticeTitle, MsgIcon::Warning);
}

// The dialog lists .xls and .xlsx workbooks in either case of letters; the
// reader tells the kind by the file's first bytes.
std::optional<QString> AskWorkbook(WindowHost& host) {
    return host.Prompt().OpenFile({QStringLiteral("Open Analysis file(.XLS) ..."),
                                   QStringLiteral("Workbooks (*.xls *.XLS *.xlsx *.XLSX)"), QStringLiteral("*.XLS")});
}

void NewWorkbook(AppState& app, WindowHost& host, const ImportUi& ui) {
    const std::optional<QString> path = AskWorkbook(host);
    if (!path) return;
    QString why;
    std::optional<ImportedTable> table;
    if (auto wb = Workbook::OpenXls(ToPath(*path), &why))
        table = ReadNewWorkbook(*wb, app.DataFolder(), ui.progress, &why);
    if (!table) return Error(host, Detail(kXlsOpenFailed, *path, why), kImportErrorTitle);
    QString notice;
    const bool derived = InstallNewWorkbook(app, host.Prompt(), *table, *path, &notice);
    Installed(app, host, &table->namesAsRead, derived ? QString() : notice);
}

void AppendWorkbook(AppState& app, WindowHost& host, const ImportUi& ui) {
    // The codes of the loaded samples, as the grid holds them, go into the
    // backup and stay with the data set.
    std::vector<int16_t> symbols, colours;
    TakeCodesFromGrid(app, symbols, colours);
    const QString backup = PathText(BackupFilePath(app));
    if (QString why; !WriteBackupFile(app, symbols, colours, &why))
        return Error(host,
                     QStringLiteral("An Error Occurred: I'm not able to write the backup data file %1 (%2), so no "
                                    "workbook was appended. The data set is as it was.")
                         .arg(backup, why),
                     kImportErrorTitle);
    const std::optional<QString> path = AskWorkbook(host);
    if (!path) return;

    std::vector<QString> loaded;
    for (int j = 1; j <= app.ElementCountLoaded2 && j <= kMaxColumns; ++j) loaded.push_back(app.ElementNames[j]);
    QString why;
    std::optional<AppendedTable> table;
    if (auto wb = Workbook::OpenXls(ToPath(*path), &why))
        table = ReadAppendWorkbook(*wb, app.DataFolder(), loaded, app.SampleCount, ui.progress, &why);
    if (table) {
        QString notice;
        const bool derived = InstallAppendedTable(app, host.Prompt(), *table, *path, symbols, colours, &notice);
        return Installed(app, host, nullptr, derived ? QString() : notice);
    }
    // The reading changed nothing of the data set (it is installed only once
    // read whole), so nothing is restored: the data set stays as it was,
    // with its plot flags and derived columns.
    Error(host,
          Detail(kXlsOpenFailed, *path, why) + QStringLiteral("\nNo sample was appended; the data set is as it was."),
          kImportErrorTitle);
}

}  // namespace

void SpreadsheetImportCommand(AppState& app, WindowHost& host, const ImportUi& ui) {
    if (app.DataLoaded == kFalse) NewWorkbook(app, host, ui);
    else if (app.DataLoaded == kTrue) AppendWorkbook(app, host, ui);
    Ending(host, ui);
}

void RocImportCommand(AppState& app, WindowHost& host, const ImportUi& ui) {
    // The file replaces a loaded data set: the data window's question first.
    if (app.DataLoaded == kTrue && app.DataEdited && !host.ConfirmDiscardDataSet()) return Ending(host, ui);
    const std::optional<QString> path = host.Prompt().OpenFile(
        {QStringLiteral("Open IGPETWIN file(.ROC) ..."), QStringLiteral("*.ROC"), QStringLiteral("*.ROC")});
    if (path) {
        QString why;
        bool tooLarge = false;
        std::optional<ImportedTable> table = ReadRocText(ToPath(*path), &why, &tooLarge);
        const bool asText = table.has_value();
        if (!asText && !tooLarge) {
            // The file is read again as a sheet.
            QString sheetWhy;
            if (auto wb = Workbook::OpenCommaSeparated(ToPath(*path), &sheetWhy))
                table = ReadRocWorkbook(*wb, app.DataFolder(), ui.progress, &sheetWhy);
            if (!table) why = QStringLiteral("read as text, %1; read as a sheet, %2").arg(why, sheetWhy);
        }
        if (!table) {
            Error(host, Detail(kRocOpenFailed, *path, why), kRocFailedTitle);
        } else {
            QString notice;
            const bool derived =
                InstallImportedTable(app, host.Prompt(), *table, TableVariant::Roc, !asText, *path, &notice);
            Installed(app, host, &table->namesAsRead, derived ? QString() : notice);
        }
    }
    Ending(host, ui);
}

void AnalysisImportCommand(AppState& app, WindowHost& host, const ImportUi& ui) {
    if (app.DataLoaded == kTrue && app.DataEdited && !host.ConfirmDiscardDataSet()) return Ending(host, ui);
    if (const std::optional<QString> path = AskWorkbook(host)) {
        QString why;
        std::optional<ImportedTable> table;
        if (auto wb = Workbook::OpenXls(ToPath(*path), &why))
            table = ReadAnalysisWorkbook(*wb, app.DataFolder(), ui.progress, &why);
        if (!table) {
            Error(host, Detail(kXlsOpenFailed, *path, why), kImportErrorTitle);
        } else {
            QString notice;
            const bool derived =
                InstallImportedTable(app, host.Prompt(), *table, TableVariant::Analysis, true, *path, &notice);
            Installed(app, host, &table->namesAsRead, derived ? QString() : notice);
        }
    }
    Ending(host, ui);
}

}  // namespace kalvora
