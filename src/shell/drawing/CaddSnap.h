#pragma once

#include "shell/drawing/CaddEntity.h"
#include "shell/drawing/CaddOptions.h"

#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace pelmora {

class TCaddDocument;

// The owner's exact point for an entity, named by its Id: it may replace x and y and returns true
// when it gives a point. The pointer's position comes in.
using TSnapQuery = std::function<bool(std::int32_t id, double& x, double& y)>;

// How near the pointer must come to an entity to snap to it.
inline constexpr double kSnapPixels = 3.0;

// True when (x, y) lies on the entity within `tolerance` (world units): across and beyond the ends of a
// line, on the circle of an arc inside its sweep, on a circle. Rectangles and texts are never hit.
bool HitTestEntity(const TEntityItem& entity, double tolerance, double x, double y);

// The point an entity offers without an owner's answer: the nearer end of a line or arc (the end point
// on a tie), the centre of a circle; other kinds offer none.
std::optional<QPointF> NearestSnapPoint(const TEntityItem& entity, double x, double y);

// The snap point nearest to (x, y) among the entities hit within kSnapPixels at the view's scale, asking
// `query` when it is set. A candidate outside the drawing's extent does not count; on equal distances the
// earlier entity wins. None when nothing is near.
std::optional<QPointF> FindSnapPoint(const TCaddDocument& document, double x, double y, const TSnapQuery& query);

// How near a click must come to an entity to pick it (the pick box's half side).
inline constexpr double kPickPixels = 5.0;

// The index of the first entity, in the drawing's order, that lies within kPickPixels of (x, y) at the
// view's scale; none when nothing does. Rectangles and texts are never picked.
std::optional<std::size_t> PickEntity(const TCaddDocument& document, double x, double y);

// The pointer's world point rounded to the snap steps when snapping to the step is on.
QPointF SnapToStep(const TSnapOptions& snap, QPointF point);

// With ortho on: the coordinate that moved less from `previous` goes back to the previous value.
QPointF OrthoAdjust(QPointF previous, QPointF point);

}  // namespace pelmora
