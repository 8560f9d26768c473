#include "plots/plots_window.h"
#include "state/form_names.h"

#include "platform/window_host.h"
#include "plots/binary_plot_dialog.h"
#include "plots/graph_options_dialog.h"
#include "plots/plot_controls_widget.h"
#include "plots/triangular_plot_dialog.h"
#include "state/app_state.h"

namespace kalvora {

namespace {

// A dialog made after a load lists the data set's columns at once, as one
// made before it does once the load refills every list.
template <typename Dialog>
void ListTheColumns(const AppState& state, Dialog* d) {
    d->ListColumns(plot_controls::ColumnNames(state.ElementNames.data(), state.ElementCount));
}

}  // namespace

void InstallPlotsWindows(AppState& state, WindowHost& host) {
    host.RegisterWindow(kBinaryPlotForm, [&state, &host]() -> QWidget* {
        auto* w = new BinaryPlotDialog(state, host);
        host.FrameFixed(w);
        ListTheColumns(state, w);
        return w;
    });
    host.RegisterWindow(kTriangularPlotForm, [&state, &host]() -> QWidget* {
        auto* w = new TriangularPlotDialog(state, host);
        host.FrameFixed(w);
        ListTheColumns(state, w);
        return w;
    });
    host.RegisterWindow(kGraphOptionsForm, [&state, &host]() -> QWidget* {
        auto* w = new GraphOptionsDialog(state, host);
        host.FrameFixed(w);
        return w;
    });
    // The three dialogs are made at their first use; each fills its column
    // lists from the data set as it opens, and follows every new column
    // from then on.

    auto binary = [&host] { return qobject_cast<BinaryPlotDialog*>(host.Window(kBinaryPlotForm)); };
    auto triangular = [&host] { return qobject_cast<TriangularPlotDialog*>(host.Window(kTriangularPlotForm)); };
    auto options = [&host] { return qobject_cast<GraphOptionsDialog*>(host.Window(kGraphOptionsForm)); };
    host.OnAction(QStringLiteral("opz_binaryPlot"), [binary] {
        if (BinaryPlotDialog* d = binary()) d->Open();
    });
    host.OnAction(QStringLiteral("opzTriangularPlot"), [triangular] {
        if (TriangularPlotDialog* d = triangular()) d->Open();
    });

    QObject::connect(&state.events, &AppEvents::graphDoubleClicked, &host.HostObject(),
                     [options, triangular](GraphDoubleClick what, int g) {
                         if (what == GraphDoubleClick::XYOptions || what == GraphDoubleClick::DiagramOptions) {
                             if (GraphOptionsDialog* d = options())
                                 d->OpenFor(g, what == GraphDoubleClick::DiagramOptions);
                         } else if (what == GraphDoubleClick::TriangularReplot) {
                             if (TriangularPlotDialog* d = triangular()) d->OpenForRedraw(g);
                         }
                     });
}

}  // namespace kalvora
