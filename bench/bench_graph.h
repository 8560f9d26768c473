#pragma once
// What the benchmarks share: an offscreen application, a state whose program
// folder (with its data folder) lies in the temporary folder and is removed
// afterwards, and for the drawing benchmarks a state whose current graph is a
// linear graph 0..100 on both axes in slot 1.

#include "state/app_state.h"

#include <QApplication>

#include <filesystem>
#include <system_error>

namespace kalvora::bench {

// Creates the offscreen application of type App unless one exists already.
template <class App>
void EnsureApp() {
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kalvora_bench";
        static char* argv[] = {name, nullptr};
        new App(argc, argv);
    }
}

// Every benchmark program links the windows, and some benchmarks make
// widgets: the one application is always a widgets application, whichever
// benchmark runs first.
inline void EnsureGuiApp() { EnsureApp<QApplication>(); }

// A state with its program folder `folderName` in the temporary folder.
struct FolderFixture {
    explicit FolderFixture(const char* folderName) {
        folder = std::filesystem::temp_directory_path() / folderName;
        std::filesystem::create_directories(folder / "data");
        state.ProgramFolder = folder;
    }
    ~FolderFixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    FolderFixture(const FolderFixture&) = delete;
    FolderFixture& operator=(const FolderFixture&) = delete;

    std::filesystem::path folder;
    AppState state;
};

struct GraphFixture : FolderFixture {
    explicit GraphFixture(const char* folderName) : FolderFixture(folderName) {
        EnsureGuiApp();
        GraphState& gs = state.graphs;
        gs.CurrentGraph = 1;
        gs.GraphSlotUsed[1] = 1;
        gs.GraphXMin[1] = 0;
        gs.GraphXMax[1] = 100;
        gs.GraphYMin[1] = 0;
        gs.GraphYMax[1] = 100;
    }
};

}  // namespace kalvora::bench
