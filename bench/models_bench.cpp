// A curve model of 20 rows over 5000 steps, its two files included (target:
// under 20 ms), and the same for mixing.

#include "models/modelli.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace kalvora {
namespace {

// Times the FC and Mix models on a small made-up state of two samples and 20 elements. The fixture
// fills the state and makes its folder before the timed loop, and removes the folder afterwards.
// Both benchmarks work on graph 1 and put its model count back to zero before each call, so models
// do not pile up from one iteration to the next.
struct ModelBenchState {
    ModelBenchState() {
        folder = std::filesystem::temp_directory_path() / "kalvora_bench_models";
        std::filesystem::create_directories(folder / "data");
        state.ProgramFolder = folder;
        for (int e = 1; e <= 20; ++e) {
            state.ElementNames[static_cast<size_t>(e)] = QStringLiteral("E%1").arg(e);
            state.operations.models.ModelElementNames[static_cast<size_t>(e)] =
                state.ElementNames[static_cast<size_t>(e)];
            // Runs from 0.05 for row 1 to 1.0 for row 20, so no two rows share a value.
            state.models.ModelD[static_cast<size_t>(e)] = 0.05f * e;
        }
        state.ElementCount = 20;
        state.SampleCount = 2;
        state.SampleNames[1] = "P";
        state.SampleNames[2] = "Q";
        for (int e = 1; e <= 20; ++e) {
            state.SampleValues(1, e) = 10.0 * e;
            state.SampleValues(2, e) = 3.0 * e;
        }
        state.operations.models.ModelElementCount = 20;
        state.graphs.CurrentGraph = 1;
        state.graphs.GraphXElement[1] = 1;
        state.graphs.GraphYElement[1] = 2;
        state.operations.models.XRecipe[3] = "1";
        state.operations.models.XRecipeLength = 3;
        state.operations.models.YRecipe[3] = "2";
        state.operations.models.YRecipeLength = 3;
    }
    ~ModelBenchState() {
        // With an error_code a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    AppState state;
    ScriptedPrompter prompter;
    ModelStyle style;
};

void BM_FractionalCrystallisation20Rows5000Steps(benchmark::State& st) {
    ModelBenchState b;
    Modelli& m = ModelliObj(b.state);
    for (auto _ : st) {
        b.state.graphs.GraphModelCount[1] = 0;
        // Going from 0.0002 to 1.0 by 0.0002 gives 1.0 / 0.0002 = 5000 steps. The count is checked
        // as well as the result, so a run that loses a step to rounding is reported as an error.
        if (!m.FC(b.prompter, 1, "P", 0.0002, 1.0, 0.0002, b.style) || b.state.operations.models.ModelStepCount != 5000)
            st.SkipWithError("the model did not run");
    }
}
BENCHMARK(BM_FractionalCrystallisation20Rows5000Steps)->Unit(benchmark::kMillisecond);

void BM_Mixing20Rows5000Steps(benchmark::State& st) {
    ModelBenchState b;
    Modelli& m = ModelliObj(b.state);
    for (auto _ : st) {
        b.state.graphs.GraphModelCount[1] = 0;
        if (!m.Mix(b.prompter, 1, "P", "Q", 0.0002, b.style)) st.SkipWithError("the model did not run");
    }
}
BENCHMARK(BM_Mixing20Rows5000Steps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalvora
