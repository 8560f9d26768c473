/*
 * Builds the small progress window of the imports and ties the three import actions to their
 * commands. The commands see the window only through the callbacks of an ImportUi: start shows and
 * resets it, step moves the bar, hideProgress puts it away. Each callback looks the window up
 * through the host when it runs, so no window pointer is kept between imports.
 */
#include "import/import_window.h"

#include "import/import_commands.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"
#include "state/form_names.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace kalvora {

ImportProgressWindow::ImportProgressWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(kImportProgressForm);
    setWindowTitle(QString());
    auto* lay = new QVBoxLayout(this);
    label_ = new QLabel(QStringLiteral("Importing IGPET-WIN file .roc"), this);
    label_->setObjectName(QStringLiteral("Label1"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setMinimum(0);
    bar_->setValue(0);
    lay->addWidget(label_);
    lay->addWidget(bar_);
    setFixedSize(TwipsToPixels(4800), TwipsToPixels(1200));
}

void InstallImportWindows(AppState& state, WindowHost& host) {
    host.RegisterWindow(kImportProgressForm, [&host]() -> QWidget* {
        auto* w = new ImportProgressWindow;
        host.FrameFixed(w);
        return w;
    });
    auto form = [&host] { return qobject_cast<ImportProgressWindow*>(host.Window(kImportProgressForm)); };
    ImportUi ui;
    ui.progress.start = [&host, form](const QString& label, int maximum) {
        ImportProgressWindow* f = form();
        if (!f) return;
        host.ShowChild(f, false);
        // The value goes back to 0 before the maximum changes: a bar left at 104 by a 100-column
        // workbook would lie outside a new maximum of 24.
        f->ProgressBar1()->setValue(0);
        f->Label1()->setText(label);
        f->ProgressBar1()->setMaximum(maximum);
        // One pass of the event loop paints the window; no command of the
        // user runs in the middle of the import.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    ui.progress.step = [form](int value) {
        if (ImportProgressWindow* f = form()) f->ProgressBar1()->setValue(value);
    };
    // A table refused before its reader calls start may have no window to hide; null is then
    // passed over.
    ui.hideProgress = [&host] {
        if (QWidget* f = host.ExistingWindow(kImportProgressForm)) host.HideChild(f);
    };
    // The ui is copied into each action because the local one ends with this function; state and
    // host are held by reference and must outlive the actions.
    host.OnAction(QStringLiteral("opzImportWSymbol"),
                  [&state, &host, ui] { SpreadsheetImportCommand(state, host, ui); });
    host.OnAction(QStringLiteral("opzRoc"), [&state, &host, ui] { RocImportCommand(state, host, ui); });
    host.OnAction(QStringLiteral("opzopenxls"), [&state, &host, ui] { AnalysisImportCommand(state, host, ui); });
}

}  // namespace kalvora
