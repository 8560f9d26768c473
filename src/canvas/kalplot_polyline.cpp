/*
 * Draws a list of points as one open line through the shared point buffer, using at most the first
 * kPointBufferSize points.
 */
#include "canvas/kalplot.h"

#include <algorithm>

namespace kalvora {

void Kalplot::L_PolyLine(const std::vector<QPoint>& points, int32_t pwidth, Colour pcol, int32_t psty) {
    if (!dc_ || points.empty()) return;
    const int count = static_cast<int>(std::min<size_t>(points.size(), kPointBufferSize));
    SelectPen(pwidth, psty, pcol);
    std::copy(points.begin(), points.begin() + count, pointBuffer_.begin());
    DrawBuffer(false, count);
    RestorePen();
}

}  // namespace kalvora
