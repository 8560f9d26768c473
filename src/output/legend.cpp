#include "output/legend.h"

#include "canvas/kalplot.h"
#include "state/rounding.h"
#include "state/text_record_file.h"
#include "symbols/legend_symbols.h"
#include "platform/error_result.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace kalvora {

namespace {

int16_t GridCode(const AppState& state, int row, int col) {
    return RoundToInt16(LeadingNumber(state.DataGrid.TextMatrix(row, col)));
}

// The metafile's reference device: logical units are its pixels, 96 to
// the inch; the drawing object's frame arguments are hundredths of a
// millimetre divided by its frame scale.
constexpr double kReferenceDpi = 96;
constexpr double kFrameScale = 7.3;
// The rows' places (legend_symbols.h): labels from x = 60 in characters 10
// high, entry k's label top at 43 + 10 k; symbols about x = 50 of size 2.
constexpr int kLabelLeft = 60;
constexpr int kLabelHeight = 10;
constexpr int kSymbolRight = 53;
constexpr int kRowsTop = 43;
constexpr int kRowStep = 10;
// White space kept right of and below the drawing.
constexpr int kMargin = 10;

// Width in reference pixels of a label as the metafile writes it (Arial
// 10 pixels high, Latin-1), rounded up; without a GUI application to
// measure fonts, each character counts as wide as it is high.
int LabelWidth(const QString& label) {
    const QString text = QString::fromLatin1(label.toLatin1());
    if (text.isEmpty()) return 0;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return kLabelHeight * int(text.size());
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(kLabelHeight);
    const QFontMetricsF fm(f);
    // One pixel a character for the rounding of each advance in the file.
    return static_cast<int>(std::ceil(fm.horizontalAdvance(text))) + int(text.size());
}

struct PictureFrame {
    int32_t R, b;           // frame arguments
    int32_t right, bottom;  // the white rectangle from (0, 0), in reference pixels
};

// A frame from the picture's top left to just past its last row and its
// widest label, so every reader shows the whole legend and little else.
PictureFrame FrameOf(const AppState& state, const LegendLabels& labels) {
    const int count = std::clamp<int>(state.LegendCount, 0, kMaxLegend);
    int right = kSymbolRight;
    for (int k = 1; k <= count; ++k) right = std::max(right, kLabelLeft + LabelWidth(labels[static_cast<size_t>(k)]));
    const int bottom = kRowsTop + kRowStep * count + kLabelHeight;
    auto frameArgument = [](int px) {
        return static_cast<int32_t>(std::ceil(px * 2540.0 / kReferenceDpi / kFrameScale));
    };
    const int w = right + kMargin, h = bottom + kMargin;
    return {frameArgument(w), frameArgument(h), w, h};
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

bool WriteLegendMetafile(AppState& state, LegendPictureUse, const LegendLabels& labels, QString* error) {
    const PictureFrame f = FrameOf(state, labels);
    Kalplot& kp = KalplotObj(state);
    const QString path = QString::fromStdString(LegendMetafilePath(state).string());
    if (!kp.OpenMeta(path, 0, 0, f.R, f.b)) {
        return Failed(error, QStringLiteral("cannot create %1").arg(path));
    }
    // The white outline is invisible; it gives the picture its extent.
    const QRgb oldColour = kp.LineColor;
    kp.LineColor = qRgb(255, 255, 255);
    kp.L_Rectangle(0, 0, f.right, f.bottom);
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
