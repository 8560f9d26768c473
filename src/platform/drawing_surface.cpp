/*
 * Cuts a line segment down to the part inside the square of device coordinates, by narrowing a
 * range of t along it against the four sides in turn.
 */
#include "platform/drawing_surface.h"

#include <algorithm>
#include <cmath>

namespace kalvora {

std::optional<std::pair<QPointF, QPointF>> ClipSegmentToDevice(QPointF a, QPointF b) {
    // Liang-Barsky against the square of the device's range.
    const double lim = double(kDeviceCoordinateLimit);
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
    double t0 = 0, t1 = 1;
    // Each side is the condition t * p <= q: a negative p raises t0, a positive one lowers t1, and
    // at zero the segment runs parallel, so q alone decides.
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
        return true;
    };
    if (!edge(-dx, a.x() + lim) || !edge(dx, lim - a.x()) || !edge(-dy, a.y() + lim) || !edge(dy, lim - a.y()))
        return std::nullopt;
    auto at = [&](double t) {
        // The ends that were inside stay exactly as they were.
        if (t == 0) return a;
        if (t == 1) return b;
        // The clamp catches rounding that would put a cut end just past the limit.
        return QPointF(std::clamp(a.x() + t * dx, -lim, lim), std::clamp(a.y() + t * dy, -lim, lim));
    };
    return std::make_pair(at(t0), at(t1));
}

}  // namespace kalvora
