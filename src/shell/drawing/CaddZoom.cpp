/*
 * Builds new world windows from old ones, leaving the argument untouched. The tools pass every
 * window through BoundedWindow; the other functions compute zoomed, panned and corner windows.
 */
#include "shell/drawing/CaddZoom.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

namespace {

TWorldRect AroundCentre(double cx, double cy, double w, double h)
{
    return {cx + w / 2, cy + h / 2, cx - w / 2, cy - h / 2};
}

}  // namespace

std::optional<TWorldRect> BoundedWindow(const TWorldRect& window)
{
    // Any NaN or infinite side refuses the window.
    for (const double v : {window.MaxX, window.MaxY, window.MinX, window.MinY})
        if (!std::isfinite(v))
            return std::nullopt;
    double w = window.Width();
    double h = window.Height();
    // The centre is clamped while the size is kept.
    const double cx = std::clamp(window.MinX + w / 2, -kMaxWindowCentre, kMaxWindowCentre);
    const double cy = std::clamp(window.MinY + h / 2, -kMaxWindowCentre, kMaxWindowCentre);
    const double larger = std::max(w, h);
    if (larger < kMinWindowSize) {
        // A window of no size at all is the viewport's own case (20 by 20 around the point).
        const double grow = larger > 0 ? kMinWindowSize / larger : 0.0;
        w *= grow;
        h *= grow;
    } else if (larger > kMaxWindowSize) {
        // A window twice the maximum size has both sides halved.
        w *= kMaxWindowSize / larger;
        h *= kMaxWindowSize / larger;
    }
    return AroundCentre(cx, cy, w, h);
}

TWorldRect ScaledWindow(const TWorldRect& window, double factor, QPointF fixed)
{
    // The fixed point keeps its place: a factor of 0.5 about (0, 0) turns -10..10 into -5..5.
    return {fixed.x() + (window.MaxX - fixed.x()) * factor, fixed.y() + (window.MaxY - fixed.y()) * factor,
            fixed.x() + (window.MinX - fixed.x()) * factor, fixed.y() + (window.MinY - fixed.y()) * factor};
}

TWorldRect ScaledWindow(const TWorldRect& window, double factor)
{
    return AroundCentre(window.MinX + window.Width() / 2, window.MinY + window.Height() / 2, window.Width() * factor,
                        window.Height() * factor);
}

TWorldRect PannedWindow(const TWorldRect& window, QPointF from, QPointF to)
{
    // The window moves against the drag: dragging from x 5 to x 7 shifts it by -2, so the drawing
    // follows the pointer.
    const double dx = from.x() - to.x();
    const double dy = from.y() - to.y();
    return {window.MaxX + dx, window.MaxY + dy, window.MinX + dx, window.MinY + dy};
}

TWorldRect WindowFromCorners(QPointF a, QPointF b)
{
    // Either pair of opposite corners, in either order, gives the same window.
    return {std::max(a.x(), b.x()), std::max(a.y(), b.y()), std::min(a.x(), b.x()), std::min(a.y(), b.y())};
}

}  // namespace pelmora
