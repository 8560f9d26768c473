#pragma once
// Installs the windows of the derived columns and filters (the Operation
// window Form6, the column picker Form13, the filters windows Form29 and
// Form34), the Windows > Operation menu item, and the refresh of the picker
// after every data-set load.

namespace kalvora {

struct AppState;
class WindowHost;

void InstallOperationsWindows(AppState& state, WindowHost& host);

}  // namespace kalvora
