#pragma once
// Helpers shared by the drawing object's source files (not for other code).

#include "state/app_state.h"
#include "state/graph_state.h"

#include <QRegion>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <vector>

namespace kalvora::kalplot_internal {

// The value of pi the drawing has always used for its angles.
inline constexpr double kPiDrawing = 3.14159265358979;
inline constexpr QRgb kBlack = 0xFF000000u;
inline constexpr QRgb kWhite = 0xFFFFFFFFu;

// The metafile frame is in hundredths of a millimetre: OpenMeta scales the
// right and bottom it is given by 7.3, the size of one drawing unit at the
// reference device.
inline constexpr double kMetaFrameScale = 7.3;
// The wide frame every X-Y, REE and spider graph gets: 2300 units across and
// 3.8 units per unit of the drawing's height (see Kalplot::OpenXYWindow).
inline constexpr int32_t kWideFrameWidth = 2300;
inline constexpr double kWideFrameHeightFactor = 3.8;
// The fixed frame of every ternary graph's metafile, 2376 by 2081 before the
// scale above, the same for every plot aspect; the triangle itself spans x
// 20..523 and y 20..453.
inline constexpr int32_t kTernaryMetaFrameWidth = 2376;
inline constexpr int32_t kTernaryMetaFrameHeight = 2081;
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
