#include "import/backup_file.h"

#include "dataset/kvd_file.h"
#include "state/text_record_file.h"

#include <algorithm>

namespace kalvora {

std::filesystem::path BackupFilePath(const AppState& app) { return app.DataFolder() / "backup.kvd"; }

bool WriteBackupFile(const AppState& app, const std::vector<int16_t>& symbols, const std::vector<int16_t>& colours,
                     QString* error) {
    const int elements = std::clamp<int>(app.ElementCount, 0, kMaxColumns);
    const int samples = std::clamp<int>(app.SampleCount, 0, kMaxSamples);
    const int legend = std::clamp<int>(app.LegendCount, 0, kMaxLegend);
    TextRecordWriter out(BackupFilePath(app));
    out.Record({elements, samples, legend}, LineEnd::Continue);
    out.EndLine();
    out.Record({"SAMPLE", "SYMBOL", "COLOR"}, LineEnd::Continue);
    for (int e = 1; e <= elements; ++e) out.Record(StorableName(app.ElementNames[e]), LineEnd::Continue);
    out.EndLine();
    for (int s = 1; s <= samples; ++s) {
        const size_t i = static_cast<size_t>(s - 1);
        const int16_t sym = i < symbols.size() ? symbols[i] : int16_t{0};
        const int16_t col = i < colours.size() ? colours[i] : int16_t{0};
        out.Record({StorableName(app.SampleNames[s]), sym, col}, LineEnd::Continue);
        for (int e = 1; e <= elements; ++e) out.Record(app.SampleValues(s, e), LineEnd::Continue);
        out.EndLine();
    }
    for (int k = 1; k <= legend; ++k) out.Record(StorableName(app.LegendLabel[k]), LineEnd::End);
    return out.Commit(error);
}

}  // namespace kalvora
