#pragma once
// The windows of the model subsystem: the partition-coefficient database
// (Form24, Form25, Windows > "Partition Coefficent DB"), and the model
// object's messages routed to the main window's prompter.

namespace kalvora {

struct AppState;
class WindowHost;

void InstallModelsWindows(AppState& state, WindowHost& host);

}  // namespace kalvora
