#pragma once
// The two project commands of the main window: File > Save > Project
// (opzSaveproj) and File > Open > Project (opzProject).  Both menu items
// stay hidden; they run through WindowHost::RunAction.

namespace kalvora {

struct AppState;
class WindowHost;

void InstallProjectCommands(AppState& state, WindowHost& host);

// Save and Open as the menu items run them.
void SaveProjectCommand(AppState& state, WindowHost& host);
void OpenProjectCommand(AppState& state, WindowHost& host);

}  // namespace kalvora
