// Reading, installing and writing a data set at the table limits
// (5000 samples by 100 columns).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/app_state.h"
#include "shell/kvd_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path& BigFile() {
    static const fs::path path = [] {
        const fs::path p = fs::temp_directory_path() / "kalvora_bench_big.KVD";
        std::string bytes = "100,5000,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",";
        for (int e = 1; e <= 100; ++e) bytes += "\"C" + std::to_string(e) + "\",";
        bytes += "\r\n";
        for (int s = 1; s <= 5000; ++s) {
            bytes += "\"S" + std::to_string(s) + "\",1,2,1,";
            for (int e = 1; e <= 100; ++e) bytes += std::to_string(s * 0.37 + e * 1.13) + ",";
            bytes += "\r\n";
        }
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }();
    return path;
}

void BM_OpenDataSetFile(benchmark::State& state) {
    kalvora::AppState app;
    const QString path = QString::fromStdString(BigFile().string());
    for (auto _ : state) benchmark::DoNotOptimize(kalvora::OpenDataSetFile(app, path));
}
BENCHMARK(BM_OpenDataSetFile)->Unit(benchmark::kMillisecond);

void BM_WriteDataSetFile(benchmark::State& state) {
    kalvora::AppState app;
    kalvora::OpenDataSetFile(app, QString::fromStdString(BigFile().string()));
    const QString out = QString::fromStdString((fs::temp_directory_path() / "kalvora_bench_out.KVD").string());
    for (auto _ : state) benchmark::DoNotOptimize(kalvora::WriteDataSetFile(app, out));
}
BENCHMARK(BM_WriteDataSetFile)->Unit(benchmark::kMillisecond);

}  // namespace
