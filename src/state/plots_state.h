#pragma once
// The state of the binary and triangular plots that outlives their dialogs:
// the square size of the log-log binary graphs, the triangular graph a
// double click asked to redraw.

#include <QString>

#include <cstdint>

namespace kalvora {

struct PlotsState {
    // The text of the Binary Plot dialog's square-size list ("300x300",
    // "500x500", "700x700"): the size of every log-log binary graph at each
    // of its drawings.  The graph options dialog writes it too.
    QString LogLogSize = QStringLiteral("500x500");
    // A change is announced by AppEvents::logLogSizeChanged, which the
    // Binary Plot dialog follows.

    // The slot of the triangular graph whose double click opened the
    // Triangular Plot dialog for a redraw in place (with
    // GraphState::TriangularReplot set); 0 for none.
    int16_t TriangularReplotSlot = 0;
};

}  // namespace kalvora
