/*
 * Paints the drawing cursor: a cross-hair at the pointer and one rubber band chosen by the
 * cursor's type. Everything is drawn with a white pen in XOR mode, so painting the same cursor a
 * second time restores the pixels beneath it. The arc band is fitted through three pixel points
 * and falls back to a straight line when they are nearly collinear.
 */
#include "shell/drawing/CaddCursor.h"

#include "model/PlaneGeometry.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace pelmora {

namespace {

// Qt measures arc angles in sixteenths of a degree; this turns radians into those units.
constexpr double kSixteenthsPerRadian = 16 * 180 / std::numbers::pi;

void PaintArc(QPainter& painter, const TCaddCursor& cursor)
{
    // Pixels have y downwards: turn them into y-up points for the circle, then back.
    const QPoint p[3] = {cursor.PreviousAnchor, cursor.Anchor, cursor.Position};
    const auto circle = CircleFrom3Points({double(p[0].x()), double(-p[0].y())}, {double(p[1].x()), double(-p[1].y())},
                                          {double(p[2].x()), double(-p[2].y())});
    // With no circle, or a huge radius from nearly collinear points, a straight line from the
    // previous anchor to the pointer stands in for the arc.
    if (!circle || circle->Radius > 1e5) {
        painter.drawLine(cursor.PreviousAnchor, cursor.Position);
        return;
    }
    const auto& a = circle->Angles;
    const double full = 2 * std::numbers::pi;
    // Adding two turns keeps fmod's argument positive, so each offset from the start angle falls
    // between 0 and one turn.
    const double toMiddle = std::fmod(a[1] - a[0] + 2 * full, full);
    const double toEnd = std::fmod(a[2] - a[0] + 2 * full, full);
    // If the middle point comes before the end going counter-clockwise, the sweep is positive;
    // otherwise it runs clockwise. Example: start 0, middle 3π/2, end π gives toMiddle 3π/2 >
    // toEnd π, so sweep = π − 2π = −π.
    const double sweep = toMiddle <= toEnd ? toEnd : toEnd - full;
    const double r = circle->Radius;
    // The centre's y is negated back to pixels, so the box's top edge is the pixel centre minus
    // the radius.
    const QRectF box(circle->Centre.X - r, -circle->Centre.Y - r, 2 * r, 2 * r);
    painter.drawArc(box, qRound(a[0] * kSixteenthsPerRadian), qRound(sweep * kSixteenthsPerRadian));
}

}  // namespace

void PaintCaddCursor(QPainter& painter, const TCaddCursor& cursor)
{
    if (!cursor.Shown)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    const QPoint at = cursor.Position;
    if (cursor.Type != TRubberBand::PickBox) {
        painter.drawLine(at.x() - TCaddCursor::kArm, at.y(), at.x() + TCaddCursor::kArm, at.y());
        // The vertical arm leaves out the centre pixel, which the horizontal arm already inverted;
        // a second XOR there would turn it back.
        painter.drawLine(at.x(), at.y() - TCaddCursor::kArm, at.x(), at.y() - 1);
        painter.drawLine(at.x(), at.y() + 1, at.x(), at.y() + TCaddCursor::kArm);
    }
    switch (cursor.Type) {
    case TRubberBand::Plain:
        break;
    case TRubberBand::Line:
    case TRubberBand::LineFromFirst:
        painter.drawLine(cursor.Anchor, at);
        break;
    case TRubberBand::Arc:
        PaintArc(painter, cursor);
        break;
    case TRubberBand::Circle: {
        // The circle's radius is the pixel distance from the anchor to the pointer.
        const int r = qRound(std::hypot(at.x() - cursor.Anchor.x(), at.y() - cursor.Anchor.y()));
        painter.drawEllipse(cursor.Anchor, r, r);
        break;
    }
    case TRubberBand::PickBox:
        painter.drawRect(at.x() - TCaddCursor::kPickBox, at.y() - TCaddCursor::kPickBox, 2 * TCaddCursor::kPickBox,
                         2 * TCaddCursor::kPickBox);
        break;
    case TRubberBand::Window:
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        // Normalising keeps width and height positive when the pointer lies left of or above the
        // anchor.
        painter.drawRect(QRect(cursor.Anchor, at).normalized());
        break;
    }
    painter.restore();
}

}  // namespace pelmora
