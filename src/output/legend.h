#pragma once
// The legend of the data set: one entry per distinct symbol-and-colour pair
// of the data table, in order of first appearance from the top (at most
// 30), each with the label stored for its pair.  The build works on a
// scratch copy and the window installs it whole once the list file
// legend.txt in the program folder is written, so a failed build changes
// nothing.
//
// The legend picture (data/legend, an enhanced metafile) holds an invisible
// white frame and one row per entry, label and symbol, drawn with the label
// each slot of the window shows.

#include "state/app_state.h"
#include "symbols/legend_symbols.h"

#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace kalvora {

inline constexpr int kLegendSlots = 30;

inline const QString kLegendFullText = QStringLiteral("Attention. More then 30 symbol are present.");
inline const QString kLegendFullTitle = QStringLiteral("Attention");

using LegendLabels = LegendTexts;

struct LegendPair {
    int16_t symbol = 0;
    int16_t colour = 0;
    bool operator==(const LegendPair&) const = default;
};

// The entries of the present data table (rows 1..SampleCount of the grid's
// symbol and colour columns, each read as the nearest whole number): the
// first row with a non-zero symbol gives entry 1 (symbol 0 colour 0 when
// none has one), then every row with a positive symbol whose pair is not yet
// an entry, until 30 entries.  Never empty.
std::vector<LegendPair> LegendEntriesOfTable(const AppState& state);
// The same rule over rows 1..rows of any table of pairs.
std::vector<LegendPair> LegendEntriesOf(int rows, const std::function<LegendPair(int row)>& pairOfRow);

// The label stored for a pair: LegendLabel(j) of the lowest position j in
// 1..30 whose stored pair is that pair; empty when none is.
QString LegendLabelOfPair(const AppState& state, LegendPair pair);

// legend.txt in the program folder.
std::filesystem::path LegendListFilePath(const AppState& state);
// data/legend (no extension).
std::filesystem::path LegendMetafilePath(const AppState& state);

// Writes legend.txt: one line per entry, symbol, colour and label (as
// labels[k] gives it for entry k) between double quotes.  False and *error
// when it cannot be written (an older file then stays as it was).
[[nodiscard]] bool WriteLegendListFile(const AppState& state, const std::vector<LegendPair>& entries,
                                       const LegendLabels& labels, QString* error);

// Width in twips of the legend window for a number of entries: 1890 for up
// to 10, 3700 up to 20, 5590 above.
int LegendWindowWidth(int count);

// The two uses of the legend picture; both get the same picture.
enum class LegendPictureUse { Copy, Save };
// Writes data/legend: a frame that holds the drawing, from the picture's
// top left to a margin past the last row and the widest label, a white
// rectangle over that frame, then entries 1..LegendCount drawn with
// LegendSymbol, LegendColour and the labels given.
// False and *error when the file cannot be written completely.
[[nodiscard]] bool WriteLegendMetafile(AppState& state, LegendPictureUse use, const LegendLabels& labels,
                                       QString* error);

// The save name of the legend picture: ".emf" appended unless the name ends
// in exactly ".emf".
QString LegendSaveName(const QString& chosen);

// Stores a label typed into the editor of slot e + 1 (e = 0..29): position
// e + 1 of the label store holds the text and the slot's present pair.
void StoreLegendLabel(AppState& state, int e, const QString& text);

}  // namespace kalvora
