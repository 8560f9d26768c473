// The spreadsheet import of a full sheet: 4999 samples by 100 columns read
// from a workbook held in memory (titles, key columns through the scratch
// files, every value cell by its rule) and installed as the data set.

#include <benchmark/benchmark.h>

#include "import/install_table.h"
#include "import/table_readers.h"
#include "platform/spreadsheet.h"
#include "state/app_state.h"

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
    app.ProgramFolder = std::filesystem::temp_directory_path() / "kalvora_import_bench";
    std::filesystem::create_directories(app.DataFolder());
    for (auto _ : state) {
        auto r = kalvora::ReadNewWorkbook(*wb, app.DataFolder(), {});
        benchmark::DoNotOptimize(kalvora::InstallNewWorkbook(app, *r.table, QStringLiteral("/tmp/full.xls")));
    }
}
BENCHMARK(BM_NewImportOfAFullSheet)->Unit(benchmark::kMillisecond);

}  // namespace
