#pragma once
// Installs the windows and commands of the CIPW norm and the mass balance:
// the CIPW table window (Form7) and the Windows menu's "CIPW Table", the
// mass-balance window (Form30) with its selection windows (Form31 to
// Form33), "Mass Balance" and the "copy" of its report grid, and the
// after-load fill of the CIPW table.

namespace kalvora {

struct AppState;
class WindowHost;

void InstallNormsWindows(AppState& state, WindowHost& host);

}  // namespace kalvora
