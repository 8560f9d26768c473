#pragma once
// The windows and menu commands of the legend, the search on a graph, the
// export of graphs and table selections, and the project file.

namespace kalvora {

struct AppState;
class WindowHost;

// Registers Form20 (legend) and Form22 (search on graph) and takes over
// the menu items opzleg, opzleg1, opzPick, opzcopia, opzSalvaGrafico,
// opzcopiasel2, opzCopiaSelezione, opzSaveproj and opzProject.
void InstallOutputWindows(AppState& state, WindowHost& host);

}  // namespace kalvora
