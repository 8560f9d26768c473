#include "output/legend.h"

#include "canvas/kalplot.h"
#include "state/rounding.h"
#include "state/text_record_file.h"
#include "symbols/legend_symbols.h"
#include "platform/error_result.h"

#include <algorithm>

namespace kalvora {

namespace {

int16_t GridCode(const AppState& state, int row, int col) {
    return RoundToInt16(LeadingNumber(state.DataGrid.TextMatrix(row, col)));
}

struct PictureFrame {
    int32_t R, b;                      // frame arguments
    int32_t left, top, right, bottom;  // the white rectangle
};

PictureFrame FrameOf(LegendPictureUse use) {
    if (use == LegendPictureUse::Save) return {1500, 4000, 1, 1, 1499, 3999};
    return {150, 400, 0, 0, 150, 400};
}

}  // namespace

std::vector<LegendPair> LegendEntriesOf(int rows, const std::function<LegendPair(int row)>& pairOfRow) {
    std::vector<LegendPair> entries;
    entries.reserve(kLegendSlots);
    LegendPair first;
    for (int r = 1; r <= rows; ++r) {
        const LegendPair p = pairOfRow(r);
        if (p.symbol == 0) continue;
        first = p;
        break;
    }
    entries.push_back(first);
    for (int r = 1; r <= rows && entries.size() < kLegendSlots; ++r) {
        const LegendPair p = pairOfRow(r);
        if (p.symbol <= 0) continue;
        if (std::find(entries.begin(), entries.end(), p) != entries.end()) continue;
        entries.push_back(p);
    }
    return entries;
}

std::vector<LegendPair> LegendEntriesOfTable(const AppState& state) {
    return LegendEntriesOf(std::clamp<int>(state.SampleCount, 0, kMaxSamples), [&state](int r) {
        return LegendPair{GridCode(state, r, 1), GridCode(state, r, 2)};
    });
}

QString LegendLabelOfPair(const AppState& state, LegendPair pair) {
    for (int j = 1; j <= kLegendSlots; ++j)
        if (state.StoredLegendSymbol[j] == pair.symbol && state.StoredLegendColour[j] == pair.colour)
            return state.LegendLabel[j];
    return QString();
}

std::filesystem::path LegendListFilePath(const AppState& state) { return state.ProgramFolder / "legend.txt"; }

std::filesystem::path LegendMetafilePath(const AppState& state) { return state.DataFolder() / "legend"; }

bool WriteLegendListFile(const AppState& state, const std::vector<LegendPair>& entries, const LegendLabels& labels,
                         QString* error) {
    TextRecordWriter w(LegendListFilePath(state));
    for (size_t i = 0; i < entries.size() && i < kMaxLegend; ++i)
        w.Record({entries[i].symbol, entries[i].colour, labels[i + 1]}, LineEnd::End);
    return w.Commit(error);
}

int LegendWindowWidth(int count) {
    if (count <= 10) return 1890;
    if (count <= 20) return 3700;
    return 5590;
}

bool WriteLegendMetafile(AppState& state, LegendPictureUse use, const LegendLabels& labels, QString* error) {
    const PictureFrame f = FrameOf(use);
    Kalplot& kp = KalplotObj(state);
    const QString path = QString::fromStdString(LegendMetafilePath(state).string());
    if (!kp.OpenMeta(path, 0, 0, f.R, f.b)) {
        return Failed(error, QStringLiteral("cannot create %1").arg(path));
    }
    // The white outline is invisible; it gives the picture its extent.
    const QRgb oldColour = kp.LineColor;
    kp.LineColor = qRgb(255, 255, 255);
    kp.L_Rectangle(f.left, f.top, f.right, f.bottom);
    kp.LineColor = oldColour;
    InsertPointL(state, state.LegendSymbol, state.LegendColour, labels);
    kp.CloseMeta();
    if (!kp.MetaClosed()) {
        return Failed(error, QStringLiteral("cannot write %1").arg(path));
    }
    return true;
}

QString LegendSaveName(const QString& chosen) {
    return chosen.endsWith(QStringLiteral(".emf"), Qt::CaseSensitive) ? chosen : chosen + QStringLiteral(".emf");
}

void StoreLegendLabel(AppState& state, int e, const QString& text) {
    if (e < 0 || e >= kLegendSlots) return;
    const auto k = static_cast<size_t>(e + 1);
    state.LegendLabel[k] = text;
    state.StoredLegendSymbol[k] = state.LegendSymbol[k];
    state.StoredLegendColour[k] = state.LegendColour[k];
}

}  // namespace kalvora
