/*
 * Connects the legend, the graph search and the export commands to the window host. The two
 * windows are registered as factories, and each menu item gets a handler that works on the shared
 * state. The handlers keep references to the state and the host, so both must outlive them. A
 * graph is copied or saved by way of its metafile bytes, which end on the clipboard or in the file
 * chosen.
 */
#include "output/output_window.h"
#include "state/form_names.h"

#include "canvas/graph_window.h"
#include "canvas/kalplot.h"
#include "output/graph_export.h"
#include "output/graph_search_window.h"
#include "output/legend_window.h"
#include "output/project_window.h"
#include "platform/flex_grid_widget.h"
#include "platform/prompter.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>

namespace kalvora {

namespace {

// A fixed tool window at (30, 270) twips that its close box unloads.
void FrameTool(WindowHost& host, QWidget* w) {
    host.FrameFixed(w);
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        // Closing then deletes the sub window together with the form inside it, instead of merely
        // hiding it.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->move(TwipsToPixels(30), TwipsToPixels(270));
    }
}

// The graph window of slot g on screen, if there is one.
QWidget* GraphWindowOf(int g) {
    // Searches the live widgets at each call, so no pointer is kept to a window that may have
    // gone. One whose model is already closed is passed over even while the widget still exists.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<FRMPICTURE*>(w); f && f->Model().Slot() == g && !f->Model().IsClosed()) return f;
    return nullptr;
}

QString ErrorText(const QString& what) { return kExportErrorText + QStringLiteral(": ") + what; }

void CopyGraph(AppState& state) {
    ClearClipboard();
    GraphState& gs = state.graphs;
    gs.CurrentGraph = gs.HoverGraph;
    if (const auto bytes = GraphMetafileBytes(state, gs.CurrentGraph, nullptr)) {
        PutPictureOnClipboard(*bytes);
        return;
    }
    // Nothing to copy: a metafile left open by a drawing is finished, and
    // the clipboard stays empty.
    KalplotObj(state).CloseMeta();
}

void SaveGraph(AppState& state, WindowHost& host) {
    Prompter& prompt = host.Prompt();
    GraphState& gs = state.graphs;
    const std::optional<QString> chosen = prompt.SaveFile(
        {QStringLiteral("Salva grafico (.wmf) ..."), QStringLiteral("*.wmf"), ProposedGraphFileName(gs.CurrentGraph)});
    // Cancelling returns before the current graph is changed or anything is drawn.
    if (!chosen) return;
    const QString path = GraphSaveName(*chosen);
    gs.CurrentGraph = gs.HoverGraph;
    QString error;
    const auto bytes = GraphMetafileBytes(state, gs.CurrentGraph, &error);
    if (!bytes || !SavePictureFile(std::filesystem::path(path.toStdString()), *bytes, &error))
        prompt.Message(ErrorText(error), MsgButtons::Ok, kExportErrorTitle, MsgIcon::Critical);
}

// Gives nullptr when the host has no such window at present or the window holds no MSFG1 grid; the
// caller then copies nothing.
FlexGridModel* ReeTableGrid(WindowHost& host) {
    QWidget* form9 = host.ExistingWindow(kReeTableForm);
    auto* view = form9 ? form9->findChild<FlexGridWidget*>(QStringLiteral("MSFG1")) : nullptr;
    return view ? &view->Grid() : nullptr;
}

}  // namespace

void InstallOutputWindows(AppState& state, WindowHost& host) {
    host.RegisterWindow(kLegendForm, [&state, &host]() -> QWidget* {
        auto* w = new LegendWindow(state, host);
        FrameTool(host, w);
        return w;
    });
    host.RegisterWindow(kGraphSearchForm, [&state, &host]() -> QWidget* {
        auto* w = new GraphSearchWindow(state, host);
        w->graphWidget = [](int g) { return GraphWindowOf(g); };
        FrameTool(host, w);
        return w;
    });

    auto legend = [&state, &host] {
        // Checked before the window is asked for, so without data no legend window is made just to
        // show the message.
        if (state.DataLoaded == kFalse) {
            host.Prompt().Message(kLegendWithoutData, MsgButtons::Ok, kProgramTitle, MsgIcon::Information);
            return;
        }
        if (auto* w = qobject_cast<LegendWindow*>(host.Window(kLegendForm))) w->Build();
    };
    host.OnAction(QStringLiteral("opzleg"), legend);
    // Runs the other action by name, so it follows whatever handler is registered there.
    host.OnAction(QStringLiteral("opzleg1"), [&host] { host.RunAction(QStringLiteral("opzleg")); });
    host.OnAction(QStringLiteral("opzPick"), [&host] {
        if (auto* w = qobject_cast<GraphSearchWindow*>(host.Window(kGraphSearchForm))) w->Open();
    });

    host.OnAction(QStringLiteral("opzcopia"), [&state] { CopyGraph(state); });
    host.OnAction(QStringLiteral("opzSalvaGrafico"), [&state, &host] { SaveGraph(state, host); });
    host.OnAction(QStringLiteral("opzcopiasel2"), [&state] {
        if (state.PopupTable == QStringLiteral("DATI")) PutSelectionOnClipboard(state.DataGrid);
    });
    // PopupTable selects the source: at most one of the three names can match, and any other value
    // copies nothing.
    host.OnAction(QStringLiteral("opzCopiaSelezione"), [&state, &host] {
        if (state.PopupTable == QStringLiteral("REE"))
            if (FlexGridModel* g = ReeTableGrid(host)) PutSelectionOnClipboard(*g);
        if (state.PopupTable == QStringLiteral("DATI")) PutSelectionOnClipboard(state.DataGrid);
        if (state.PopupTable == QStringLiteral("CIPW")) PutSelectionOnClipboard(state.norms.CipwTable);
    });

    InstallProjectCommands(state, host);
}

}  // namespace kalvora
