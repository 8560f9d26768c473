#pragma once
// The dialogs a double click on a graph opens, filled from the graph's
// state: the graph options dialog (Form4) for X-Y graphs and diagrams, the
// Triangular Plot dialog (Form3) for a redraw in place, the Y-range dialog
// (Form11) of REE and spider graphs, and Modify Spider.  The dialogs belong
// to other subsystems; the fillings find their controls by name (Combo1,
// Text1, Label8, ...), so a dialog shows what it has of them.

namespace kalvora {

struct AppState;
class WindowHost;

// Installs the handler of every double-click case that no subsystem has
// installed yet.
void InstallGraphDoubleClickDialogs(AppState& state, WindowHost& host);

}  // namespace kalvora
