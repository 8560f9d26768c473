#include "import/backup_file.h"

#include "platform/error_result.h"
#include "state/text_record_file.h"

#include <algorithm>

namespace kalvora {

std::filesystem::path BackupFilePath(const AppState& app) { return app.DataFolder() / "backup.kvd"; }

namespace {

// A text the file holds between its double quotes and reads back unchanged.
bool Storable(const QString& s) {
    for (QChar ch : s)
        if (ch == u'"' || ch == u'\r' || ch == u'\n' || ch.unicode() > 0xFF) return false;
    return true;
}

}  // namespace

bool WriteBackupFile(const AppState& app, const std::vector<int16_t>& symbols, const std::vector<int16_t>& colours,
                     QString* error) {
    const int elements = std::clamp<int>(app.ElementCount, 0, kMaxColumns);
    const int samples = std::clamp<int>(app.SampleCount, 0, kMaxSamples);
    const int legend = std::clamp<int>(app.LegendCount, 0, kMaxLegend);
    auto unstorable = [error](const QString& what, const QString& name) {
        return Failed(
            error, QStringLiteral("%1 \"%2\" holds a double quote, a line break or a character the backup cannot hold")
                       .arg(what, name));
    };
    for (int e = 1; e <= elements; ++e)
        if (!Storable(app.ElementNames[e])) return unstorable(QStringLiteral("the column name"), app.ElementNames[e]);
    for (int s = 1; s <= samples; ++s)
        if (!Storable(app.SampleNames[s])) return unstorable(QStringLiteral("the sample name"), app.SampleNames[s]);
    for (int k = 1; k <= legend; ++k)
        if (!Storable(app.LegendLabel[k])) return unstorable(QStringLiteral("the legend label"), app.LegendLabel[k]);

    TextRecordWriter out(BackupFilePath(app));
    out.Record({elements, samples, legend}, LineEnd::Continue);
    out.EndLine();
    out.Record({"SAMPLE", "SYMBOL", "COLOR"}, LineEnd::Continue);
    for (int e = 1; e <= elements; ++e) out.Record(app.ElementNames[e], LineEnd::Continue);
    out.EndLine();
    for (int s = 1; s <= samples; ++s) {
        const size_t i = static_cast<size_t>(s - 1);
        const int16_t sym = i < symbols.size() ? symbols[i] : int16_t{0};
        const int16_t col = i < colours.size() ? colours[i] : int16_t{0};
        out.Record({app.SampleNames[s], sym, col}, LineEnd::Continue);
        for (int e = 1; e <= elements; ++e) out.Record(app.SampleValues(s, e), LineEnd::Continue);
        out.EndLine();
    }
    for (int k = 1; k <= legend; ++k) out.Record(app.LegendLabel[k], LineEnd::End);
    return out.Commit(error);
}

std::optional<BackupImage> ReadBackupFile(const std::filesystem::path& path, QString* error) {
    TextRecordReader in;
    QString why;
    if (!in.Open(path, &why)) {
        if (error) *error = why;
        return std::nullopt;
    }
    BackupImage img;
    try {
        const int16_t n = in.ReadInt16();
        const int16_t m = in.ReadInt16();
        const int16_t k = in.ReadInt16();
        if (n < 0 || m < 0 || k < 0 || n > kMaxColumns || m > kMaxSamples || k > kMaxLegend) {
            if (error)
                *error = QStringLiteral("its counts %1, %2, %3 are not those of a data set").arg(n).arg(m).arg(k);
            return std::nullopt;
        }
        for (int i = 0; i < 4; ++i) in.SkipField();
        for (int e = 0; e < n; ++e) img.elementNames.push_back(in.ReadText());
        img.samples.resize(static_cast<size_t>(m));
        for (auto& s : img.samples) {
            in.SkipField();
            s.name = in.ReadText();
            s.symbol = in.ReadInt16();
            s.colour = in.ReadInt16();
            s.values.resize(static_cast<size_t>(n));
            for (double& v : s.values) v = in.ReadNumber();
        }
        in.SkipField();
        for (int j = 0; j < k; ++j) img.legendLabels.push_back(in.ReadText());
    } catch (const TextRecordError& e) {
        if (error) *error = QString::fromStdString(e.what());
        return std::nullopt;
    }
    return img;
}

}  // namespace kalvora
