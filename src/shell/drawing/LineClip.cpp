#include "shell/drawing/LineClip.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

// Liang-Barsky: the segment is start + t (end - start), t in [0, 1]; each edge narrows the range of t.
bool ClipLine(QLineF& line, const QRectF& box)
{
    const double x0 = line.x1();
    const double y0 = line.y1();
    const double dx = line.dx();
    const double dy = line.dy();
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(dx) || !std::isfinite(dy))
        return false;

    double enter = 0.0;
    double leave = 1.0;
    // For each edge: p the rate at which the segment moves outwards, q the room left inside.
    const double edges[4][2] = {
        {-dx, x0 - box.left()},
        {dx, box.right() - x0},
        {-dy, y0 - box.top()},
        {dy, box.bottom() - y0},
    };
    for (const auto& [p, q] : edges) {
        if (p == 0.0) {
            if (q < 0.0)
                return false;  // parallel to this edge and outside it
            continue;
        }
        const double t = q / p;
        if (p < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return false;
    }
    line = QLineF(x0 + enter * dx, y0 + enter * dy, x0 + leave * dx, y0 + leave * dy);
    return true;
}

}  // namespace pelmora
