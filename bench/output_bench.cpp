// Saving and reading a project of the limit data set (5000 samples by 100
// columns) with 15 binary graphs of 5000 registered points each.  Open is
// measured without the redraw of the graphs, which is the Refresh command's
// own cost.

#include <benchmark/benchmark.h>

#include "bench_data.h"

#include <filesystem>
#include <memory>

#include "dataset/kvd_file.h"
#include "output/project_file.h"
#include "state/app_state.h"

namespace {

namespace fs = std::filesystem;

// Times writing a large project to disk, and reading one back and installing it. LimitProject
// builds the state in memory from the limit data file and fills the graph slots by hand, so no
// plotting is needed. Both benchmarks use one project path in the temporary folder; the open
// benchmark writes its own file first and so does not depend on the save benchmark having run.
fs::path Folder() {
    const fs::path p = fs::temp_directory_path() / "kalvora_bench_project";
    fs::create_directories(p / "data");
    return p;
}

// The limit data set with 15 binary graphs whose 5000 points carry names.
std::unique_ptr<kalvora::AppState> LimitProject() {
    auto app = std::make_unique<kalvora::AppState>();
    app->ProgramFolder = Folder();
    const std::optional<kalvora::DataSetImage> image =
        kalvora::ReadDataSetFile(kalvora::bench::LimitDataFile(), nullptr);
    // A null result tells the callers that the data file could not be read; both check it before
    // using the state.
    if (!image) return nullptr;
    kalvora::InstallDataSet(*app, *image, QStringLiteral("bench.KVD"));
    kalvora::GraphState& gs = app->graphs;
    for (int g = 1; g <= kalvora::kGraphSlots; ++g) {
        (void)gs.GraphWindows(g);
        gs.GraphSlotUsed[g] = 1;
        gs.GraphIsXY[g] = -1;
        gs.GraphAxisMode[g] = QStringLiteral("normx-normy");
        gs.GraphDiagramName[g] = QStringLiteral("none");
        gs.GraphXElement[g] = 1;
        gs.GraphYElement[g] = 2;
        gs.GraphPointCount[g] = 5000;
        for (int n = 1; n <= 5000; ++n) {
            // Screen positions repeat within 100 to 499 across and 10 to 309 down, while the data
            // values keep growing. Point 5000 lands at (300, 210) with data X 1850.
            app->points.PointScreenX(n, g) = 100 + n % 400;
            app->points.PointScreenY(n, g) = 10 + n % 300;
            app->points.PointDataX(n, g) = static_cast<float>(n * 0.37);
            app->points.PointDataY(n, g) = static_cast<float>(n * 1.13);
            app->points.PointSampleName(n, g) = app->SampleNames[static_cast<size_t>(n)];
        }
    }
    gs.HighestGraphSlot = kalvora::kGraphSlots;
    return app;
}

QString ProjectPath() { return QString::fromStdString((Folder() / "bench.PRJ").string()); }

void BM_ProjectSave(benchmark::State& st) {
    auto app = LimitProject();
    if (!app) {
        st.SkipWithError("no data set");
        return;
    }
    for (auto _ : st) {
        QString error;
        if (!kalvora::WriteProjectFile(*app, ProjectPath(), &error)) st.SkipWithError(error.toStdString().c_str());
    }
    // Taken after the loop, so the size query is not timed; the unit is a million bytes.
    st.counters["MB"] = static_cast<double>(fs::file_size(Folder() / "bench.PRJ")) / 1e6;
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ProjectOpen(benchmark::State& st) {
    {
        // This inner block frees the source state before timing starts; only the file is carried
        // over to the reading side.
        auto app = LimitProject();
        // Preset because the write is not reached when the state is null, and the message would
        // otherwise be empty.
        QString error = QStringLiteral("no data set");
        if (!app || !kalvora::WriteProjectFile(*app, ProjectPath(), &error)) {
            st.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    // One target state serves all iterations, so from the second on a project is installed over
    // the one already there.
    auto into = std::make_unique<kalvora::AppState>();
    into->ProgramFolder = Folder();
    for (auto _ : st) {
        QString error;
        const auto image = kalvora::ReadProjectFile(*into, ProjectPath(), &error);
        if (!image) {
            st.SkipWithError(error.toStdString().c_str());
            // Leaves the loop here because the install below dereferences the image.
            break;
        }
        if (!kalvora::InstallProject(*into, *image, ProjectPath(), nullptr, &error))
            st.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
