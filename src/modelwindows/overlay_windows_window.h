#pragma once
// The model windows beside the Models window: the phase table Form17 and
// its mineral picker Form18, the Mixing window Form26, the Isotopic AFC
// window Form27 and the Spider Models window Form28, registered with the
// main window, with their after-load refills; and what these windows share.

#include <QString>

class QWidget;

namespace kalvora {

struct AppState;
class Prompter;
class WindowHost;

void InstallOverlayWindows(AppState& state, WindowHost& host);

// Gives a model window (and its frame) the size its shown controls need,
// after a choice has shown or hidden some of them.
void FitToContents(QWidget* form);

// Redraws binary graph g through the driver of its axis mode (CurrentGraph
// set to g); another axis mode redraws nothing.
void RedrawBinaryGraph(AppState& state, Prompter& prompter, int g);

// Creates the graph window of slot g when it has none, shows it and makes
// it the active child: the window a pick on the graph is made in.  `from`
// is any child window of the same client area.
void FocusGraphWindow(AppState& state, QWidget* from, int g);

}  // namespace kalvora
