#pragma once
// The state of the graph redraw and of the symbol and colour dialog: the
// sample being edited and its cells as they were when the dialog opened,
// the graph whose popup opened it.  The redraw hides the plot dialogs of
// the kinds it redraws through AppEvents::hideForm.

#include <QPointer>
#include <QString>

#include <cstdint>

namespace kalvora {

class GraphWindowModel;

struct RedrawState {
    QString SymbolEditSample;     // the name of the sample being edited
    int16_t SymbolEditRow = 0;    // its data-table row (0: none)
    QString SymbolEditOldSymbol;  // grid column 1 of that row when the dialog opened
    QString SymbolEditOldColour;  // grid column 2 of that row when the dialog opened
    // The slot whose popup opened the dialog and the window it held then:
    // OK redraws that graph, and nothing when the slot has since been freed
    // or holds another window.
    int16_t SymbolEditGraph = 0;
    // Null once that window is gone, so a window made later at the same
    // address is not taken for it.
    QPointer<const GraphWindowModel> SymbolEditWindow;
    // "All samples" (true, the choice at start) or "only this sample".
    bool SymbolEditAllSamples = true;
};

}  // namespace kalvora
