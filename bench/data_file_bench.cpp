// Reading, installing and writing a data set at the table limits
// (5000 samples by 100 columns).

#include <benchmark/benchmark.h>

#include "bench_data.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "state/app_state.h"
#include "dataset/kvd_file.h"

namespace {

namespace fs = std::filesystem;


void BM_OpenDataSetFile(benchmark::State& state) {
    kalvora::AppState app;
    const QString path = QString::fromStdString(kalvora::bench::LimitDataFile().string());
    for (auto _ : state) benchmark::DoNotOptimize(kalvora::OpenDataSetFile(app, path));
}
BENCHMARK(BM_OpenDataSetFile)->Unit(benchmark::kMillisecond);

void BM_WriteDataSetFile(benchmark::State& state) {
    kalvora::AppState app;
    kalvora::OpenDataSetFile(app, QString::fromStdString(kalvora::bench::LimitDataFile().string()));
    const QString out = QString::fromStdString((fs::temp_directory_path() / "kalvora_bench_out.KVD").string());
    for (auto _ : state) benchmark::DoNotOptimize(kalvora::WriteDataSetFile(app, out));
}
BENCHMARK(BM_WriteDataSetFile)->Unit(benchmark::kMillisecond);

}  // namespace
