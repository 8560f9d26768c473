#include "diagrams/diagrams_windows.h"

#include "diagrams/diagram_dialog.h"
#include "diagrams/diagram_registry.h"
#include "norms/cipw.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QLineEdit>

namespace kalvora {

namespace {

// Every item of the Diagram menu stores its entry's key and opens its dialog.
void Choose(AppState& state, WindowHost& host, const DiagramEntry& item) {
    // The Q'(F')-ANOR diagram plots the CIPW norm: computed here when it is
    // not at hand (CipwDone is set only by a norm that succeeded).  A norm
    // that fails tells the user so itself; the dialog opens all the same.
    if (item.recipe.rule == ColumnRule::CipwNorm && state.CipwDone != kTrue)
        static_cast<void>(ComputeCipwNorm(state, host.Prompt()));
    state.diagrams.DiagramKey = item.key;
    if (item.dialog == DiagramDialog::Linear) {
        auto* d = qobject_cast<LinearDiagramDialog*>(host.Window(kLinearDiagramForm));
        if (!d) return;
        d->Text1->setText(QStringLiteral("500"));
        d->Text2->setText(QStringLiteral("350"));
        host.ShowChild(d, true);
    } else if (QWidget* d = host.Window(kLogTernaryDiagramForm)) {
        host.ShowChild(d, true);
    }
}

}  // namespace

void InstallDiagramsWindows(AppState& state, WindowHost& host) {
    host.RegisterWindow(kLinearDiagramForm, [&state, &host]() -> QWidget* {
        auto* w = new LinearDiagramDialog(state, host);
        host.FrameFixed(w);
        return w;
    });
    host.RegisterWindow(kLogTernaryDiagramForm, [&state, &host]() -> QWidget* {
        auto* w = new LogTernaryDiagramDialog(state, host);
        host.FrameFixed(w);
        return w;
    });
    for (const DiagramEntry& item : Diagrams())
        host.OnAction(item.menuControl, [&state, &host, &item] { Choose(state, host, item); });
}

}  // namespace kalvora
