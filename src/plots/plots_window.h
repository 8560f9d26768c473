#pragma once
// Installs the windows of the binary and triangular plots: the Binary Plot
// dialog (Form2), the Triangular Plot dialog (Form3) and the graph options
// dialog (Form4), the Plot menu's "Binary Plot" and "Triangular Plot", and
// the double click on binary and triangular graphs.

namespace kalvora {

struct AppState;
class WindowHost;

void InstallPlotsWindows(AppState& state, WindowHost& host);

}  // namespace kalvora
