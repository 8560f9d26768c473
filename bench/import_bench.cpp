// The spreadsheet import of a full sheet: 4999 samples by 100 columns read
// from a workbook held in memory (titles, key columns through the scratch
// files, every value cell by its rule) and installed as the data set.

#include <benchmark/benchmark.h>

#include "import/install_table.h"
#include "import/table_readers.h"
#include "platform/scripted_prompter.h"
#include "platform/spreadsheet.h"
#include "state/app_state.h"

#include <freexl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

std::unique_ptr<kalvora::Workbook> FullSheet() {
    using kalvora::SheetCell;
    auto text = [](const QString& t) {
        SheetCell c;
        c.kind = SheetCell::Kind::Text;
        c.text = t;
        return c;
    };
    auto number = [](double v) {
        SheetCell c;
        c.kind = SheetCell::Kind::Number;
        c.number = v;
        return c;
    };
    std::vector<std::vector<SheetCell>> rows(5000, std::vector<SheetCell>(104));
    for (int c = 5; c <= 104; ++c) rows[0][static_cast<size_t>(c - 1)] = text(QStringLiteral("E%1").arg(c));
    for (int r = 2; r <= 5000; ++r) {
        auto& row = rows[static_cast<size_t>(r - 1)];
        row[0] = text(QStringLiteral("S%1").arg(r));
        row[1] = number(r % 12 + 1);
        row[2] = number(r % 12 + 1);
        row[3] = number(1);
        for (int c = 5; c <= 104; ++c) row[static_cast<size_t>(c - 1)] = number(r * 0.01 + c);
    }
    return kalvora::Workbook::FromCells(std::move(rows));
}

void BM_NewImportOfAFullSheet(benchmark::State& state) {
    const auto wb = FullSheet();
    kalvora::AppState app;
    kalvora::ScriptedPrompter prompter;
    app.ProgramFolder = std::filesystem::temp_directory_path() / "kalvora_import_bench";
    std::filesystem::create_directories(app.DataFolder());
    for (auto _ : state) {
        auto r = kalvora::ReadNewWorkbook(*wb, app.DataFolder(), {}, nullptr);
        benchmark::DoNotOptimize(
            kalvora::InstallNewWorkbook(app, prompter, *r, QStringLiteral("/tmp/full.xls"), nullptr));
    }
}
BENCHMARK(BM_NewImportOfAFullSheet)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- a real workbook: read (by the workbook reader program) and install, beside
// FreeXL alone reading every cell of it ----

namespace {

// The 4999 x 100 workbook, written once per run by the xlwt script; empty
// when python3-xlwt is not there.
const std::filesystem::path& FullWorkbook() {
    static const std::filesystem::path p = [] {
        const auto out = std::filesystem::temp_directory_path() / "kalvora_bench_4999x100.xls";
        if (!std::filesystem::exists(out)) {
            const std::string cmd =
                "/usr/bin/python3 " KALVORA_SOURCE_DIR "/bench/make_full_workbook.py " + out.string();
            if (std::system(cmd.c_str()) != 0) return std::filesystem::path();
        }
        return out;
    }();
    return p;
}

// FreeXL opening the workbook and reading every cell, in this process.
bool FreeXlReadsEveryCell() {
    const void* h = nullptr;
    if (freexl_open(FullWorkbook().c_str(), &h) != FREEXL_OK) return false;
    freexl_select_active_worksheet(h, 0);
    unsigned int rows = 0;
    unsigned short cols = 0;
    freexl_worksheet_dimensions(h, &rows, &cols);
    double sum = 0;
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            freexl_get_cell_value(h, r, c, &v);
            if (v.type == FREEXL_CELL_DOUBLE) sum += v.value.double_value;
        }
    benchmark::DoNotOptimize(sum);
    freexl_close(h);
    return true;
}

void BM_XlsImportReadAndInstall(benchmark::State& state) {
    if (FullWorkbook().empty()) return state.SkipWithError("python3-xlwt is needed to write the workbook");
    kalvora::AppState app;
    kalvora::ScriptedPrompter prompter;
    app.ProgramFolder = std::filesystem::temp_directory_path() / "kalvora_import_bench";
    std::filesystem::create_directories(app.DataFolder());
    for (auto _ : state) {
        QString why;
        auto wb = kalvora::Workbook::OpenXls(FullWorkbook(), &why);
        if (!wb) return state.SkipWithError(why.toStdString().c_str());
        auto r = kalvora::ReadNewWorkbook(*wb, app.DataFolder(), {}, &why);
        if (!r) return state.SkipWithError(why.toStdString().c_str());
        benchmark::DoNotOptimize(
            kalvora::InstallNewWorkbook(app, prompter, *r, QStringLiteral("/tmp/full.xls"), nullptr));
    }
}
BENCHMARK(BM_XlsImportReadAndInstall)->Unit(benchmark::kMillisecond)->MinTime(2);

// The floor: FreeXL opening the workbook and reading every cell, in this
// process.
void BM_XlsFreeXLReadsEveryCell(benchmark::State& state) {
    if (FullWorkbook().empty()) return state.SkipWithError("python3-xlwt is needed to write the workbook");
    for (auto _ : state)
        if (!FreeXlReadsEveryCell()) return state.SkipWithError("freexl_open");
}
BENCHMARK(BM_XlsFreeXLReadsEveryCell)->Unit(benchmark::kMillisecond)->MinTime(2);

// The two side by side, in one loop, so that the load of the machine falls
// on both alike: the counter "ratio" is import time / FreeXL time.
void BM_XlsImportOverFreeXL(benchmark::State& state) {
    if (FullWorkbook().empty()) return state.SkipWithError("python3-xlwt is needed to write the workbook");
    kalvora::AppState app;
    kalvora::ScriptedPrompter prompter;
    app.ProgramFolder = std::filesystem::temp_directory_path() / "kalvora_import_bench";
    std::filesystem::create_directories(app.DataFolder());
    using Clock = std::chrono::steady_clock;
    double import = 0, floor = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        QString why;
        auto wb = kalvora::Workbook::OpenXls(FullWorkbook(), &why);
        auto r = kalvora::ReadNewWorkbook(*wb, app.DataFolder(), {}, nullptr);
        benchmark::DoNotOptimize(
            kalvora::InstallNewWorkbook(app, prompter, *r, QStringLiteral("/tmp/full.xls"), nullptr));
        auto t1 = Clock::now();
        FreeXlReadsEveryCell();
        auto t2 = Clock::now();
        import += std::chrono::duration<double>(t1 - t0).count();
        floor += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["import_ms"] = 1000 * import / static_cast<double>(state.iterations());
    state.counters["freexl_ms"] = 1000 * floor / static_cast<double>(state.iterations());
    state.counters["ratio"] = import / floor;
}
BENCHMARK(BM_XlsImportOverFreeXL)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

namespace {

// The parts of the import, one by one: the workbook reader alone, the
// readers over the sheet it gave, the install.
void BM_XlsImportParts(benchmark::State& state) {
    if (FullWorkbook().empty()) return state.SkipWithError("python3-xlwt is needed to write the workbook");
    kalvora::AppState app;
    kalvora::ScriptedPrompter prompter;
    app.ProgramFolder = std::filesystem::temp_directory_path() / "kalvora_import_bench";
    std::filesystem::create_directories(app.DataFolder());
    using Clock = std::chrono::steady_clock;
    double open = 0, read = 0, install = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto wb = kalvora::Workbook::OpenXls(FullWorkbook());
        auto t1 = Clock::now();
        auto r = kalvora::ReadNewWorkbook(*wb, app.DataFolder(), {}, nullptr);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(
            kalvora::InstallNewWorkbook(app, prompter, *r, QStringLiteral("/tmp/full.xls"), nullptr));
        auto t3 = Clock::now();
        open += std::chrono::duration<double>(t1 - t0).count();
        read += std::chrono::duration<double>(t2 - t1).count();
        install += std::chrono::duration<double>(t3 - t2).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_ms"] = 1000 * open / n;
    state.counters["read_ms"] = 1000 * read / n;
    state.counters["install_ms"] = 1000 * install / n;
}
BENCHMARK(BM_XlsImportParts)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
