#pragma once
// The state of the REE and spider diagrams: the working arrays of the REE
// and spider normalisations (each call overwrites them), the loaded REE
// table and spider reference composition, the presence markers of the two
// pattern dialogs, the pattern store (PatternLog itself lives in GraphState),
// and the dialogs' scratch.

#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>

namespace kalvora {

inline constexpr int kReeCount = 15;
inline constexpr int kEuPosition = 7;
// The arrays of a spider reference composition hold 40 elements; the
// Spiders dialog has presence markers for 30 of them.
inline constexpr int kMaxSpiderElements = 40;
inline constexpr int kSpiderMarkers = 30;
inline constexpr int kMaxPatternsPerGraph = 50;
inline constexpr int kMaxSpiderListNames = 200;

// The green of a presence marker that means "the data set has the element"
// and the light red of one that means it has not.
inline constexpr QRgb kMarkerPresent = 0xFF008000u;  // red 0, green 128, blue 0
inline constexpr QRgb kMarkerAbsent = 0xFFFF0000u;   // red 255, green 0, blue 0

struct PatternsState {
    // ---- REE (index 1..15, La..Lu; 0 unused) ----
    std::array<int16_t, kReeCount + 1> ReePresent{};
    std::array<double, kReeCount + 1> ReeReference{};
    std::array<double, kReeCount + 1> ReeRaw{};
    std::array<double, kReeCount + 1> ReeNormalized{};
    std::array<int16_t, kReeCount + 1> ReeMissing{};
    std::array<int16_t, kReeCount + 1> ReeNeedsFill{};
    double ReeNormalizedMin = 0, ReeNormalizedMax = 0;
    // The REE spiders dialog's presence markers (Shape1(0..14) as 1..15).
    std::array<QRgb, kReeCount + 1> ReeMarkerColour{};

    // ---- spider (index 1..SpiderElementCount) ----
    int16_t SpiderElementCount = 0;
    std::array<QString, kMaxSpiderElements + 1> SpiderElementNames;
    std::array<float, kMaxSpiderElements + 1> SpiderReference{};
    std::array<int16_t, kMaxSpiderElements + 1> SpiderPresent{};
    std::array<float, kMaxSpiderElements + 1> SpiderRaw{};
    std::array<float, kMaxSpiderElements + 1> SpiderNormalized{};
    std::array<int16_t, kMaxSpiderElements + 1> SpiderMissing{};
    std::array<int16_t, kMaxSpiderElements + 1> SpiderNeedsFill{};
    // The Spiders dialog's presence markers (Shape2(0..29) as 1..30).
    std::array<QRgb, kSpiderMarkers + 1> SpiderMarkerColour{};
    QString CurrentSpiderNormFile;
    QString CurrentSpiderReferenceText;  // the reference choice as the dialog shows it

    // ---- pattern store: the sample of each pattern, the last pattern number ----
    std::array<std::array<float, kMaxPatternsPerGraph + 1>, 16> PatternSample{};
    int PatternCount = 0;
    // Width of the metafile pen of the pattern segments (1, or 15 for a
    // graph line width of 2), kept between patterns.
    int32_t SegmentPenWidth = 1;

    // ---- scratch of the plot loops and of the model pattern ----
    int16_t CurrentSymbolCode = 0;
    int16_t CurrentPlotFlag = 0;
    int16_t ModelLineSp = 0;
    int16_t ModelSymbSp = 0;
    int16_t ModelSymbWid = 0;

    // ---- dialogs ----
    int16_t SampleChooserMode = 0;  // 1 REE spiders dialog, 2 Spiders dialog
    QString AnomalyElement;         // "Eu" while the Eu/Eu* dialog was opened for it
    std::array<QString, kMaxSpiderListNames + 1> SpiderSampleNames;
};

}  // namespace kalvora
