#pragma once
// Helpers shared by the drawing object's source files (not for other code).

#include "state/app_state.h"
#include "state/graph_state.h"

#include <QRegion>
#include <QRgb>
#include <QString>

#include <vector>

namespace kalvora::kalplot_internal {

// The value of pi the drawing has always used for its angles.
inline constexpr double kPiDrawing = 3.14159265358979;
inline constexpr QRgb kBlack = 0xFF000000u;
inline constexpr QRgb kWhite = 0xFFFFFFFFu;
inline const QString kCaptionEnd = QStringLiteral(" (Right mouse click for option - Double click to change)");

inline double Radians(double degrees) { return degrees * kPiDrawing / 180.0; }

inline std::vector<QRect> RegionRects(const QRegion& region) {
    std::vector<QRect> out;
    for (const QRect& r : region) out.push_back(r);
    return out;
}

inline QString ColumnName(const AppState& state, int column) {
    return column >= 1 && column <= kMaxColumns ? state.ElementNames[column] : QString();
}

}  // namespace kalvora::kalplot_internal
