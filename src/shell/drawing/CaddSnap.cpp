/*
 * Tests whether a world point lies on an entity within a tolerance, and builds snapping and
 * picking on that test. FindSnapPoint scans every entity of the document. For each one hit, it
 * asks the owner's query, or else uses the default point; it drops candidates outside the
 * drawing's extent and keeps the nearest. PickEntity returns the first entity hit, not the
 * nearest. SnapToStep and OrthoAdjust adjust a pointer point on their own, without looking at
 * entities.
 */
#include "shell/drawing/CaddSnap.h"

#include "model/PlaneGeometry.h"
#include "shell/drawing/CaddDocument.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace pelmora {

namespace {

// The starting best distance; a candidate at this distance or farther can never win.
constexpr double kNoCandidate = 1e11;
constexpr double kFullTurn = 2 * std::numbers::pi;

// The angle from a0 counter-clockwise to a, in [0, 2*pi).
double TurnFrom(double a0, double a)
{
    // Adding two full turns keeps fmod's argument positive for differences down to -4π. For a0 = 3
    // and a = -3: -6 + 12.566 gives about 0.283.
    return std::fmod(a - a0 + 2 * kFullTurn, kFullTurn);
}

bool HitsLine(const TEntityItem& line, double tolerance, double x, double y)
{
    const double dx = line.P2x - line.P1x;
    const double dy = line.P2y - line.P1y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return std::hypot(x - line.P1x, y - line.P1y) <= tolerance;
    // along is the distance from P1 measured along the line; across is the signed distance from
    // the line. For a line from (0, 0) to (10, 0) with tolerance 1, the point (11, 0.5) gives
    // along 11 and across 0.5, which is a hit.
    const double along = ((x - line.P1x) * dx + (y - line.P1y) * dy) / length;
    const double across = ((y - line.P1y) * dx - (x - line.P1x) * dy) / length;
    return std::abs(across) <= tolerance && along >= -tolerance && along <= length + tolerance;
}

bool HitsArc(const TEntityItem& arc, double tolerance, double x, double y)
{
    const auto circle = CircleFrom3Points({arc.P1x, arc.P1y}, {arc.P2x, arc.P2y}, {arc.P3x, arc.P3y});
    if (!circle)
        return false;
    const double cx = circle->Centre.X;
    const double cy = circle->Centre.Y;
    // First the point must be within the tolerance of the circle itself. The arc's ends are not
    // widened by the tolerance.
    if (std::abs(std::hypot(x - cx, y - cy) - circle->Radius) > tolerance)
        return false;
    // The sweep from the first point to the third that passes the second.
    const auto& a = circle->Angles;
    const double toMiddle = TurnFrom(a[0], a[1]);
    const double toEnd = TurnFrom(a[0], a[2]);
    const double toPoint = TurnFrom(a[0], std::atan2(y - cy, x - cx));
    // When the middle comes before the end going counter-clockwise, the sweep is [0, toEnd].
    // Otherwise the arc runs clockwise, covering [toEnd, 2π) and the start itself. With the start
    // at 0, the middle at 3π/2 and the end at π/2, a point at π (3.14 ≥ 1.57) is on the arc.
    return toMiddle <= toEnd ? toPoint <= toEnd : toPoint >= toEnd || toPoint == 0.0;
}

bool InsideExtent(const TWorldRect& extent, QPointF p)
{
    return p.x() >= extent.MinX && p.x() <= extent.MaxX && p.y() >= extent.MinY && p.y() <= extent.MaxY;
}

}  // namespace

bool HitTestEntity(const TEntityItem& entity, double tolerance, double x, double y)
{
    switch (entity.Kind) {
    case TEntityKind::Line:
        return HitsLine(entity, tolerance, x, y);
    case TEntityKind::Arc:
        return HitsArc(entity, tolerance, x, y);
    case TEntityKind::Circle:
        // A circle is tested against its stored radius A.
        return std::abs(std::hypot(x - entity.P1x, y - entity.P1y) - entity.A) <= tolerance;
    case TEntityKind::Rectangle:
    case TEntityKind::Text:
        break;
    }
    return false;
}

std::optional<QPointF> NearestSnapPoint(const TEntityItem& entity, double x, double y)
{
    switch (entity.Kind) {
    case TEntityKind::Line:
    case TEntityKind::Arc: {
        // The end of a line is P2, of an arc P3.
        const bool line = entity.Kind == TEntityKind::Line;
        const QPointF start{entity.P1x, entity.P1y};
        const QPointF end = line ? QPointF{entity.P2x, entity.P2y} : QPointF{entity.P3x, entity.P3y};
        const bool startNearer = std::hypot(x - start.x(), y - start.y()) < std::hypot(x - end.x(), y - end.y());
        return startNearer ? start : end;
    }
    case TEntityKind::Circle:
        return QPointF{entity.P1x, entity.P1y};
    case TEntityKind::Rectangle:
    case TEntityKind::Text:
        break;
    }
    return std::nullopt;
}

std::optional<QPointF> FindSnapPoint(const TCaddDocument& document, double x, double y, const TSnapQuery& query)
{
    // The pixel reach becomes world units through the x scale: at 2 pixels per unit, the reach is
    // 1.5 units.
    const double tolerance = kSnapPixels / std::abs(document.Viewport().ScaleX());
    double best = kNoCandidate;
    std::optional<QPointF> result;
    for (const TEntityItem& entity : document.Entities()) {
        if (!HitTestEntity(entity, tolerance, x, y))
            continue;
        std::optional<QPointF> candidate;
        if (query) {
            double cx = x;
            double cy = y;
            // The query starts from the pointer position. A false answer gives that entity no
            // candidate, and the default point is not tried.
            if (query(entity.Id, cx, cy))
                candidate = QPointF{cx, cy};
        } else {
            candidate = NearestSnapPoint(entity, x, y);
        }
        if (!candidate || !InsideExtent(document.Extent(), *candidate))
            continue;
        const double distance = std::hypot(candidate->x() - x, candidate->y() - y);
        if (distance < best) {
            best = distance;
            result = candidate;
        }
    }
    return result;
}

std::optional<std::size_t> PickEntity(const TCaddDocument& document, double x, double y)
{
    // At 2 pixels per unit, the pick reach is 2.5 units.
    const double tolerance = kPickPixels / std::abs(document.Viewport().ScaleX());
    const std::vector<TEntityItem>& entities = document.Entities();
    for (std::size_t index = 0; index < entities.size(); ++index)
        if (HitTestEntity(entities[index], tolerance, x, y))
            return index;
    return std::nullopt;
}

QPointF SnapToStep(const TSnapOptions& snap, QPointF point)
{
    if (!snap.Snap)
        return point;
    // A step of zero, below zero, or not a number leaves that coordinate as it is. With a step of
    // 0.5, the value 2.6 becomes round(5.2) × 0.5 = 2.5.
    const auto round = [](double value, double step) { return step > 0 ? std::round(value / step) * step : value; };
    return {round(point.x(), snap.SnapStepX), round(point.y(), snap.SnapStepY)};
}

QPointF OrthoAdjust(QPointF previous, QPointF point)
{
    // A tie counts as movement along x: from (0, 0), the point (3, -3) becomes (3, 0).
    const bool alongX = std::abs(point.x() - previous.x()) >= std::abs(point.y() - previous.y());
    return alongX ? QPointF{point.x(), previous.y()} : QPointF{previous.x(), point.y()};
}

}  // namespace pelmora
