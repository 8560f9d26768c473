#pragma once
// What the drawing benchmarks share: an offscreen application and a state
// whose current graph is a linear graph 0..100 on both axes in slot 1, with
// its program folder in the temporary folder (removed afterwards).

#include "state/app_state.h"

#include <QGuiApplication>

#include <filesystem>
#include <system_error>

namespace kalvora::bench {

inline void EnsureGuiApp() {
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kalvora_bench";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

struct GraphFixture {
    explicit GraphFixture(const char* folderName) {
        EnsureGuiApp();
        folder = std::filesystem::temp_directory_path() / folderName;
        std::filesystem::create_directories(folder / "data");
        state.ProgramFolder = folder;
        GraphState& gs = state.graphs;
        gs.CurrentGraph = 1;
        gs.GraphSlotUsed[1] = 1;
        gs.GraphXMin[1] = 0;
        gs.GraphXMax[1] = 100;
        gs.GraphYMin[1] = 0;
        gs.GraphYMax[1] = 100;
    }
    ~GraphFixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    GraphFixture(const GraphFixture&) = delete;
    GraphFixture& operator=(const GraphFixture&) = delete;

    std::filesystem::path folder;
    AppState state;
};

}  // namespace kalvora::bench
