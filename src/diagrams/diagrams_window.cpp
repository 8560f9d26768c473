/*
 * Links the Diagram menu to the two dialogs that plot its diagrams. InstallDiagramsWindows
 * registers a maker for each dialog and one action per row of kMenuItems. A click then runs
 * Choose, which stores the row's key in the shared AppState and shows the row's dialog.
 * Installation has to come before the first click, since Choose asks the host for its dialogs by
 * name.
 */
#include "diagrams/diagrams_window.h"

#include "diagrams/diagram_dialog.h"
#include "norms/cipw.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QLineEdit>

namespace kalvora {

namespace {

enum class Dialog { Linear, LogTernary };

struct MenuItem {
    const char* control;
    const char* key;
    Dialog dialog;
};

// Every item of the Diagram menu, the key it stores and the dialog it opens.
constexpr MenuItem kMenuItems[] = {
    {"opzQFANOR", "Strelemaitre", Dialog::Linear},
    {"opzPecceTaylor", "PecceTay", Dialog::Linear},
    {"opzMiddle", "Middle", Dialog::Linear},
    {"opzTASLeBas", "LeBas", Dialog::Linear},
    {"opzAlkaliesSilicaCoxV", "coxV", Dialog::Linear},
    {"opzAlkaliesSilicaCoxP", "coxP", Dialog::Linear},
    {"opzAndesiteTypeaGill", "gill", Dialog::Linear},
    {"opzSiO2FM", "Myas", Dialog::Linear},
    {"opzAFM1968", "AFM-Kuno", Dialog::LogTernary},
    {"opzAFM1971", "AFM-Irvine", Dialog::LogTernary},
    {"opzTiZrBin", "TiZrPearce", Dialog::Linear},
    {"opzTaYbThYb", "TaYbThYb", Dialog::LogTernary},
    {"opzCrY", "CrY", Dialog::LogTernary},
    {"opzTiZrY", "TiZrY", Dialog::LogTernary},
    {"opzTiZrSr", "TiZrSr", Dialog::LogTernary},
    {"opzNbZrY", "NbZrY", Dialog::LogTernary},
    {"opzThHfTa", "ThHfTa", Dialog::LogTernary},
    {"opzNbY", "NbY", Dialog::LogTernary},
    {"opzTaYb", "TaYb", Dialog::LogTernary},
    {"opzRbYNb", "Rb(YNb)", Dialog::LogTernary},
    {"opzRbYbTa", "Rb(YbTa)", Dialog::LogTernary},
    {"opz87Sr86SrVs143Nd144Nd", "87Sr86SrVs143Nd144Nd", Dialog::Linear},
    {"opz206Pb204PbVs143Nd144Nd", "206Pb204PbVs143Nd144Nd", Dialog::Linear},
    {"opz206Pb204PbVs87Sr86Sr", "206Pb204PbVs87Sr86Sr", Dialog::Linear},
    {"opz206Pb204PbVs208Pb204Pb", "206Pb204PbVs208Pb204Pb", Dialog::Linear},
    {"opz206Pb204PbVs207Pb204Pb", "206Pb204PbVs207Pb204Pb", Dialog::Linear},
};

void Choose(AppState& state, WindowHost& host, const MenuItem& item) {
    // The Q'(F')-ANOR diagram plots the CIPW norm: computed here when it is
    // not at hand (CipwDone is set only by a norm that succeeded).
    if (QLatin1String(item.key) == QLatin1String("Strelemaitre") && state.CipwDone != kTrue)
        ComputeCipwNorm(state, host.Prompt());
    // Set ahead of the window lookup, so the key changes even when no dialog comes back.
    state.diagrams.DiagramKey = QString::fromLatin1(item.key);
    if (item.dialog == Dialog::Linear) {
        // qobject_cast gives nullptr both for no window and for one of another class; either ends
        // the choice here.
        auto* d = qobject_cast<LinearDiagramDialog*>(host.Window(QStringLiteral("Form14")));
        if (!d) return;
        // Written at each choice of a linear diagram, so whatever the two boxes held before is
        // replaced.
        d->Text1->setText(QStringLiteral("500"));
        d->Text2->setText(QStringLiteral("350"));
        host.ShowChild(d, true);
    } else if (QWidget* d = host.Window(QStringLiteral("Form1"))) {
        host.ShowChild(d, true);
    }
}

}  // namespace

void InstallDiagramsWindows(AppState& state, WindowHost& host) {
    // The maker keeps references to state and host, so both must outlive the registration.
    host.RegisterWindow(QStringLiteral("Form14"), [&state, &host]() -> QWidget* {
        auto* w = new LinearDiagramDialog(state, host);
        host.FrameFixed(w);
        return w;
    });
    host.RegisterWindow(QStringLiteral("Form1"), [&state, &host]() -> QWidget* {
        auto* w = new LogTernaryDiagramDialog(state, host);
        host.FrameFixed(w);
        return w;
    });
    // Capturing item by reference works because kMenuItems has static storage: its rows outlast
    // the loop, so the stored action still finds its row when the click comes.
    for (const MenuItem& item : kMenuItems)
        host.OnAction(QString::fromLatin1(item.control), [&state, &host, &item] { Choose(state, host, item); });
}

}  // namespace kalvora
