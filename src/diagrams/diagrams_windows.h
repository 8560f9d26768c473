#pragma once
// Installs the classification and isotope diagrams: the two diagram
// dialogs (Form14, Form1), the items of the Diagram menu (each stores its
// diagram's key and opens its dialog) and the double click of a diagram
// graph, which fills the graph options dialog for linear and log-log
// diagrams alike.

namespace kalvora {

struct AppState;
class WindowHost;

void InstallDiagramsWindows(AppState& state, WindowHost& host);

}  // namespace kalvora
