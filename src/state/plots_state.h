#pragma once
// The state of the binary and triangular plots that outlives their dialogs:
// the square size of the log-log binary graphs, the triangular graph a
// double click asked to redraw, and the hook of the model curves.

#include <QString>

#include <cstdint>
#include <functional>

namespace kalvora {

class Prompter;

struct PlotsState {
    // The text of the Binary Plot dialog's square-size list ("300x300",
    // "500x500", "700x700"): the size of every log-log binary graph at each
    // of its drawings.  The graph options dialog writes it too.
    QString LogLogSize = QStringLiteral("500x500");
    // Installed by the Binary Plot dialog: shows LogLogSize in its list.
    std::function<void()> logLogSizeChanged;

    // The slot of the triangular graph whose double click opened the
    // Triangular Plot dialog for a redraw in place (with
    // GraphState::TriangularReplot set); 0 for none.
    int16_t TriangularReplotSlot = 0;

    // Installed by the model overlays: draws the model curves of graph g
    // (GraphModelCount of them) on screen and into its open metafile.
    // Without it a binary graph shows no curve.  Its messages go to
    // `prompter`.
    std::function<void(int g, Prompter& prompter)> drawModelCurves;
};

}  // namespace kalvora
