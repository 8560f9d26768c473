#pragma once
// The legend block drawn into the metafile open on the drawing object: for
// each legend entry its label and its symbol in the entry's colour, one
// entry under the other.  Nothing is drawn on screen and no point is
// registered.
//
// Entry k (1..LegendCount) has its symbol centred at (50, 50 + 10 k) with
// size 2 and its label at (60, 43 + 10 k) in Arial of character height 10;
// the legend forms draw the metafile outlines of the linear symbols about
// (50, y / 10).

#include "state/app_state.h"

#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>

namespace kalvora {

using LegendCodes = std::array<int16_t, kMaxLegend + 1>;
using LegendTexts = std::array<QString, kMaxLegend + 1>;

// Sets LineWidth to 1 and draws entries 1..LegendCount (at most 40) with
// the symbol codes LegendSymbol[k] and the colour codes LegendColour[k]
// (palette colours 1..12), labelled labels[k].  An entry whose symbol
// or colour code lies outside 1..12 gets its label and no symbol; an empty
// label writes no text.
void InsertPointL(AppState& state, const LegendCodes& LegendSymbol, const LegendCodes& LegendColour,
                  const LegendTexts& labels);

// One legend symbol centred at (50, y / 10) of size R; `nome` is not used.
void Un_QuadPienL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_QuadVuotL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_CerPienL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_CerVuotL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_TriaVuotSuL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_TriaVuotGiuL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_AsteriscoL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_PiuL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_RombVuotL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_CroceL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_MenoL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_QuadVuotPerL(AppState& state, const QString& nome, double y, double R, QRgb col);
void Un_EsagonoVuotoL(AppState& state, const QString& nome, double y, double R, QRgb col);

}  // namespace kalvora
