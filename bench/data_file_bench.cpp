// Reading, installing and writing a data set of 100 columns, each beside the
// bare work on the same bytes in the same run: a parse that reads the file
// with one read and converts every number field with std::from_chars, and a
// write that formats the same values with std::to_chars into one buffer and
// writes it.  The ratio counters are the program's time over the bare time.

#include <benchmark/benchmark.h>

#include "bench_data.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dataset/kvd_file.h"
#include "state/app_state.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadWhole(const fs::path& path) {
    std::string bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        bytes.resize(fs::file_size(path));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
    }
    return bytes;
}

// Every unquoted field read as a number, quoted fields skipped.
std::vector<double> BareParse(const fs::path& path) {
    const std::string bytes = ReadWhole(path);
    std::vector<double> values;
    values.reserve(bytes.size() / 8);
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        if (*p == '"') {
            const void* close = std::memchr(p + 1, '"', static_cast<size_t>(end - p - 1));
            p = close ? static_cast<const char*>(close) + 1 : end;
        } else if (*p != ',' && *p != '\r' && *p != '\n') {
            double v = 0;
            p = std::from_chars(p, end, v).ptr;
            values.push_back(v);
        }
        while (p < end && *p != ',' && *p != '\r' && *p != '\n') ++p;
        if (p < end) ++p;
    }
    return values;
}

// The data set's lines with std::to_chars into one buffer, then one write.
void BareWrite(const kalvora::AppState& app, const fs::path& path) {
    std::string out;
    char buf[32];
    auto number = [&](double v) {
        out.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
        out += ',';
    };
    auto text = [&](const QString& s) {
        out += '"';
        out += s.toStdString();
        out += "\",";
    };
    number(app.ElementCount), number(app.SampleCount), number(0);
    out += "\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",";
    for (int e = 1; e <= app.ElementCount; ++e) text(app.ElementNames[e]);
    out += "\r\n";
    for (int s = 1; s <= app.SampleCount; ++s) {
        text(app.SampleNames[s]);
        number(s % 12 + 1), number(2), number(app.SamplePlotFlag[s]);
        for (int e = 1; e <= app.ElementCount; ++e) number(app.SampleValues(s, e));
        out += "\r\n";
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_OpenDataSetFile(benchmark::State& state) {
    kalvora::AppState app;
    const QString path = QString::fromStdString(kalvora::bench::LimitDataFile().string());
    for (auto _ : state) benchmark::DoNotOptimize(kalvora::OpenDataSetFile(app, path, nullptr));
}
BENCHMARK(BM_OpenDataSetFile)->Unit(benchmark::kMillisecond);

void BM_WriteDataSetFile(benchmark::State& state) {
    kalvora::AppState app;
    if (!kalvora::OpenDataSetFile(app, QString::fromStdString(kalvora::bench::LimitDataFile().string()), nullptr)) {
        state.SkipWithError("file not loaded");
        return;
    }
    const QString out = QString::fromStdString((fs::temp_directory_path() / "kalvora_bench_out.KVD").string());
    for (auto _ : state) benchmark::DoNotOptimize(kalvora::WriteDataSetFile(app, out, nullptr));
}
BENCHMARK(BM_WriteDataSetFile)->Unit(benchmark::kMillisecond);

// Runs `runBare` and `runOurs` alternately in each iteration, timing each,
// and reports their mean times and ratio; the data set must hold `samples`.
template <class Bare, class Ours>
void CompareAlternately(benchmark::State& state, const kalvora::AppState& app, int samples, Bare runBare,
                        Ours runOurs) {
    Clock::duration bare{}, ours{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        runBare();
        const auto t1 = Clock::now();
        runOurs();
        const auto t2 = Clock::now();
        bare += t1 - t0;
        ours += t2 - t1;
    }
    if (app.SampleCount != samples) state.SkipWithError("file not loaded");
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = Ms(bare) / n;
    state.counters["ours_ms"] = Ms(ours) / n;
    state.counters["ratio"] = Ms(ours) / Ms(bare);
    state.SetComplexityN(samples);
}

// Read into the data set (OpenDataSetFile: read, install, fill the grid)
// against the bare parse, alternately in each iteration.
void BM_ReadAgainstBareParse(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    const fs::path file = kalvora::bench::DataFile(samples);
    const QString path = QString::fromStdString(file.string());
    kalvora::AppState app;
    CompareAlternately(
        state, app, samples, [&] { benchmark::DoNotOptimize(BareParse(file)); },
        [&] { benchmark::DoNotOptimize(kalvora::OpenDataSetFile(app, path, nullptr)); });
}
BENCHMARK(BM_ReadAgainstBareParse)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Save (WriteDataSetFile: codes from the grid, checks, write, rename)
// against the bare write of the same values, alternately in each iteration.
void BM_SaveAgainstBareWrite(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    kalvora::AppState app;
    if (!kalvora::OpenDataSetFile(app, QString::fromStdString(kalvora::bench::DataFile(samples).string()), nullptr)) {
        state.SkipWithError("file not loaded");
        return;
    }
    const fs::path bareOut = fs::temp_directory_path() / "kalvora_bench_bare.KVD";
    const QString out = QString::fromStdString((fs::temp_directory_path() / "kalvora_bench_out.KVD").string());
    CompareAlternately(
        state, app, samples, [&] { BareWrite(app, bareOut); },
        [&] { benchmark::DoNotOptimize(kalvora::WriteDataSetFile(app, out, nullptr)); });
}
BENCHMARK(BM_SaveAgainstBareWrite)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
