// The spreadsheet import of a full .xlsx sheet (4999 samples by 100
// columns): read in the reading child and installed as the data set, beside
// its floor (the bare work no reader can skip: expanding the sheet and
// shared-strings parts and scanning their XML once) and beside a peer
// (pandas' read_excel with openpyxl, Debian's python3-pandas and
// python3-openpyxl), all in the same run.

#include <benchmark/benchmark.h>

#include "import/install_table.h"
#include "import/table_readers.h"
#include "platform/scripted_prompter.h"
#include "platform/sheet_cells.h"
#include "platform/spreadsheet.h"
#include "state/app_state.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>
#include <libxml/parser.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The workbook, written once per run by its generator (python's zipfile).
const std::filesystem::path& FullXlsx() {
    static const std::filesystem::path p = [] {
        const auto out = std::filesystem::temp_directory_path() / "kalvora_bench_4999x100.xlsx";
        if (!std::filesystem::exists(out)) {
            const std::string cmd = "/usr/bin/python3 " KALVORA_SOURCE_DIR "/bench/make_full_xlsx.py " + out.string();
            if (std::system(cmd.c_str()) != 0) return std::filesystem::path();
        }
        return out;
    }();
    return p;
}

// The floor: the two parts expanded in 256 KiB pieces and their XML
// scanned once by libxml2's SAX2 push parser, which only counts the
// elements.
long long FloorScan() {
    gsf_init();
    GsfInput* file = gsf_input_stdio_new(FullXlsx().c_str(), nullptr);
    GsfInfile* zip = file ? gsf_infile_zip_new(file, nullptr) : nullptr;
    if (file) g_object_unref(file);
    if (!zip) return -1;
    long long elements = 0;
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = [](void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                            const xmlChar**) { ++*static_cast<long long*>(ctx); };
    std::vector<char> buffer(256u << 10);
    GsfInput* parts[] = {gsf_infile_child_by_vname(zip, "xl", "sharedStrings.xml", nullptr),
                         gsf_infile_child_by_vname(zip, "xl", "worksheets", "sheet1.xml", nullptr)};
    for (GsfInput* in : parts) {
        if (!in) continue;
        xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&sax, &elements, nullptr, 0, nullptr);
        for (;;) {
            const int n = static_cast<int>(std::min<gsf_off_t>(gsf_input_remaining(in), buffer.size()));
            if (n > 0 && !gsf_input_read(in, static_cast<size_t>(n), reinterpret_cast<guint8*>(buffer.data()))) break;
            if (xmlParseChunk(ctxt, buffer.data(), n, n == 0) != 0 || n == 0) break;
        }
        xmlFreeParserCtxt(ctxt);
        g_object_unref(in);
    }
    g_object_unref(zip);
    return elements;
}

// Our import: the workbook read in the child, the readers over its sheet,
// the install.
bool OurImport(kalvora::AppState& app, kalvora::ScriptedPrompter& prompter, std::string* why) {
    QString error;
    auto wb = kalvora::Workbook::OpenXls(FullXlsx(), &error);
    auto r = wb ? kalvora::ReadNewWorkbook(*wb, app.DataFolder(), {}, &error) : std::nullopt;
    if (!r) {
        *why = error.toStdString();
        return false;
    }
    benchmark::DoNotOptimize(kalvora::InstallNewWorkbook(app, prompter, *r, QStringLiteral("/tmp/full.xlsx"), nullptr));
    return app.SampleCount == 4999;
}

// pandas' read_excel of the workbook, timed inside python (its start and
// imports left out); a negative time when pandas or openpyxl is not there.
double PeerSeconds() {
    const std::string cmd =
        "/usr/bin/python3 -W ignore -c \"import time, pandas\n"
        "t = time.perf_counter()\n"
        "d = pandas.read_excel('" +
        FullXlsx().string() +
        "', engine='openpyxl')\n"
        "assert d.shape == (4999, 104)\n"
        "print(time.perf_counter() - t)\" 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    double s = -1;
    if (std::fscanf(p, "%lf", &s) != 1) s = -1;
    if (pclose(p) != 0) s = -1;
    return s;
}

// Ours beside the floor, alternately in one loop, so that the load of the
// machine falls on both alike; the wall clock, since our reading runs in a
// child process.  "ratio" is ours over the floor (the aim: below 2).
void BM_XlsxImportOverFloor(benchmark::State& state) {
    if (FullXlsx().empty()) return state.SkipWithError("the workbook generator failed");
    kalvora::AppState app;
    kalvora::ScriptedPrompter prompter;
    app.ProgramFolder = std::filesystem::temp_directory_path() / "kalvora_import_bench";
    std::filesystem::create_directories(app.DataFolder());
    using Clock = std::chrono::steady_clock;
    double ours = 0, floor = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(FloorScan());
        const auto t1 = Clock::now();
        std::string why;
        if (!OurImport(app, prompter, &why)) return state.SkipWithError(why.c_str());
        const auto t2 = Clock::now();
        floor += std::chrono::duration<double>(t1 - t0).count();
        ours += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = 1000 * floor / n;
    state.counters["ours_ms"] = 1000 * ours / n;
    state.counters["ratio"] = ours / floor;
}
BENCHMARK(BM_XlsxImportOverFloor)->Unit(benchmark::kMillisecond)->MinTime(3);

// Ours beside pandas, in one loop: "peer_ratio" is ours over pandas' time
// (the aim: below 0.1).  Skipped with a message without python3-pandas and
// python3-openpyxl.
void BM_XlsxImportOverPandas(benchmark::State& state) {
    if (FullXlsx().empty()) return state.SkipWithError("the workbook generator failed");
    if (PeerSeconds() < 0)
        return state.SkipWithError(
            "pandas' read_excel with openpyxl is not there "
            "(apt-get install python3-pandas python3-openpyxl)");
    kalvora::AppState app;
    kalvora::ScriptedPrompter prompter;
    app.ProgramFolder = std::filesystem::temp_directory_path() / "kalvora_import_bench";
    std::filesystem::create_directories(app.DataFolder());
    using Clock = std::chrono::steady_clock;
    double ours = 0, peer = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::string why;
        if (!OurImport(app, prompter, &why)) return state.SkipWithError(why.c_str());
        ours += std::chrono::duration<double>(Clock::now() - t0).count();
        const double p = PeerSeconds();
        if (p < 0) return state.SkipWithError("pandas' read_excel failed");
        peer += p;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1000 * ours / n;
    state.counters["peer_ms"] = 1000 * peer / n;
    state.counters["peer_ratio"] = ours / peer;
}
BENCHMARK(BM_XlsxImportOverPandas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The parts of the import, one by one: the .xlsx reader alone in this
// process (a sink that keeps nothing), the reading child with its answer,
// the readers over the sheet it gave, and the floor.
namespace {
class NullSink : public kalvora::sheet::CellSink {
public:
    bool Extent(std::uint32_t, std::uint32_t, std::string*) override { return true; }
    void Number(std::uint32_t, std::uint32_t, double v, std::string_view) override { sum += v; }
    void Text(std::uint32_t, std::uint32_t, std::string_view t) override { sum += t.size(); }
    void Error(std::uint32_t, std::uint32_t, std::uint8_t) override {}
    double sum = 0;
};
void BM_XlsxParts(benchmark::State& state) {
    kalvora::AppState app;
    kalvora::ScriptedPrompter prompter;
    app.ProgramFolder = std::filesystem::temp_directory_path() / "kalvora_import_bench";
    std::filesystem::create_directories(app.DataFolder());
    using Clock = std::chrono::steady_clock;
    double reader = 0, open = 0, read = 0, floor = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        NullSink sink;
        std::string why;
        benchmark::DoNotOptimize(kalvora::sheet::ReadXlsxSheet(FullXlsx().string(), sink, &why));
        auto t1 = Clock::now();
        auto wb = kalvora::Workbook::OpenXls(FullXlsx());
        auto t2 = Clock::now();
        auto r = kalvora::ReadNewWorkbook(*wb, app.DataFolder(), {}, nullptr);
        auto t3 = Clock::now();
        FloorScan();
        auto t4 = Clock::now();
        reader += std::chrono::duration<double>(t1 - t0).count();
        open += std::chrono::duration<double>(t2 - t1).count();
        read += std::chrono::duration<double>(t3 - t2).count();
        floor += std::chrono::duration<double>(t4 - t3).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["reader_ms"] = 1000 * reader / n;
    state.counters["open_ms"] = 1000 * open / n;
    state.counters["read_ms"] = 1000 * read / n;
    state.counters["floor_ms"] = 1000 * floor / n;
}
BENCHMARK(BM_XlsxParts)->Unit(benchmark::kMillisecond)->MinTime(3);
}  // namespace
