#include "norms/norms_window.h"
#include "state/form_names.h"

#include "norms/cipw.h"
#include "norms/cipw_window.h"
#include "norms/mass_balance_window.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiSubWindow>

namespace kalvora {

namespace {

QMdiSubWindow* FrameOf(QWidget* w) {
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub;
    return nullptr;
}

// A fixed tool window framed in the client area; closing it with its close
// box discards it when `discard` is set (the next use creates it afresh).
template <typename W>
WindowHost::WindowFactory Fixed(AppState& state, WindowHost& host, bool discard, int leftTwips = -1,
                                int topTwips = -1) {
    return [&state, &host, discard, leftTwips, topTwips]() -> QWidget* {
        auto* w = new W(state, host);
        host.FrameFixed(w);
        if (QMdiSubWindow* sub = FrameOf(w)) {
            if (discard) sub->setAttribute(Qt::WA_DeleteOnClose);
            if (leftTwips >= 0) sub->move(TwipsToPixels(leftTwips), TwipsToPixels(topTwips));
        }
        return w;
    };
}

}  // namespace

void InstallNormsWindows(AppState& state, WindowHost& host) {
    host.RegisterWindow(kCipwTableForm, Fixed<CipwTableWindow>(state, host, true, 45, 285));
    host.RegisterWindow(kMassBalanceForm, Fixed<MassBalanceWindow>(state, host, true));
    host.RegisterWindow(kOxideSelectionForm, Fixed<OxideSelectionWindow>(state, host, false));
    host.RegisterWindow(kMagmaSelectionForm, Fixed<MagmaSelectionWindow>(state, host, false));
    host.RegisterWindow(kPhaseSelectionForm, Fixed<PhaseSelectionWindow>(state, host, false));

    host.OnAction(QStringLiteral("opzCIPWTABLE"), [&state, &host] { RunCipwTableCommand(state, host); });
    host.OnAction(QStringLiteral("opzMassBalance"), [&state, &host] { RunMassBalanceCommand(state, host); });
    host.OnAction(QStringLiteral("opzCopyStromer"), [&host] {
        auto* w = qobject_cast<MassBalanceWindow*>(host.ExistingWindow(kMassBalanceForm));
        if (!w) return;
        // The cells of a row separated by tabs, the rows by carriage returns.
        QClipboard* cb = QGuiApplication::clipboard();
        cb->clear();
        cb->setText(w->ReportModel().SelectionText());
    });

    // The Operation window's CIPW button computes the norm; the window then
    // shows the table.
    // A norm that fails tells the user so itself.
    AppEvents& events = state.events;
    QObject* context = &host.HostObject();
    QObject::connect(&events, &AppEvents::runCipw, context,
                     [&state, &host] { static_cast<void>(ComputeCipwNorm(state, host.Prompt())); });

    // A new data set, or none: the mass balance's magmas and phases were
    // taken from the samples of the data set before.
    auto dropMassBalanceChoices = [&state, &host] { ForgetMassBalanceChoices(state, host); };
    QObject::connect(&events, &AppEvents::dataSetInstalled, context, dropMassBalanceChoices);
    QObject::connect(&events, &AppEvents::dataSetClosed, context, dropMassBalanceChoices);

    // A new data set: the CIPW table gets its rows and sample names, the
    // window is hidden, and the norm no longer stands for the data.
    QObject::connect(&events, &AppEvents::dataSetInstalled, context, [&state, &host] {
        FitCipwTableToDataSet(state);
        if (QWidget* w = host.ExistingWindow(kCipwTableForm)) host.HideChild(w);
    });
}

}  // namespace kalvora
