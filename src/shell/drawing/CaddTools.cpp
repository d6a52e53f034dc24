/*
 * Runs the drawing tools as a state machine over mDown, mPointsTaken and the first and last points
 * taken. Click starts, ends or performs a tool. Press sends a left click through Running to
 * TakePoint, which snaps the pixel to a world point and hands it to TakeCorner, Pick or
 * TakeShapePoint. Move updates the cross-hair and pans. Every change of window goes through
 * SetWindow, which bounds the window, gives it to the document and moves the rubber-band anchors
 * to match.
 */
#include "shell/drawing/CaddTools.h"

#include "shell/drawing/CaddDocument.h"
#include "shell/drawing/CaddZoom.h"

#include <cmath>
#include <cstdlib>

namespace pelmora {

namespace {

// Two corners closer than this in both directions are one click, not a window.
constexpr int kMinZoomWindowPixels = 2;
// The pen passed with every shape the tools store.
constexpr std::uint8_t kSolidPen = 0;

// The tools that wait for the mouse once their button is down.
constexpr TToolButton kLoopingTools[] = {TToolButton::tbZoomWin, TToolButton::tbDist,   TToolButton::tbLine,
                                         TToolButton::tbArc,     TToolButton::tbCircle, TToolButton::tbDelete,
                                         TToolButton::tbInfo};

// The zoom buttons that act at once and never stay down.
bool IsPlainButton(TToolButton button)
{
    return button == TToolButton::tbZoomIn || button == TToolButton::tbZoomOut || button == TToolButton::tbZoomAll;
}

// Tools that pick an existing entity instead of placing points; they get the pick-box cursor.
bool PicksEntities(TToolButton tool)
{
    return tool == TToolButton::tbDelete || tool == TToolButton::tbInfo;
}

// A right click makes these start over; it ends the others.
bool StartsOverOnRightClick(TToolButton tool)
{
    return tool == TToolButton::tbLine || tool == TToolButton::tbArc || tool == TToolButton::tbCircle ||
           tool == TToolButton::tbDelete;
}

TToolReaction ViewChanged()
{
    TToolReaction reaction;
    reaction.ViewChanged = true;
    return reaction;
}

}  // namespace

std::optional<TToolButton> TCaddTools::Running() const
{
    // Pan and Select are not in the list, so with only one of them down no tool runs and a left
    // click takes no point.
    for (const TToolButton button : kLoopingTools)
        if (IsDown(button))
            return button;
    return std::nullopt;
}

TToolReaction TCaddTools::Click(TToolButton button)
{
    // Read before EndTool lets the button up, so clicking a down button only ends its tool.
    const bool wasDown = IsDown(button);
    // Any down button ends here, the clicked one included.
    if (mDown)
        EndTool(button);
    // A zoom acts after the running tool has ended.
    if (IsPlainButton(button))
        return Zoom(button);
    // A button that was down stays up, so a second click toggles it off.
    if (!wasDown)
        StartTool(button);
    return {};
}

void TCaddTools::Stop()
{
    mDown = {};
    mPointsTaken = 0;
    mMiddleDrag = false;
    // Back to the plain cross-hair with no rubber band.
    mCursor.Type = TRubberBand::Plain;
}

void TCaddTools::EndTool(TToolButton next)
{
    Stop();
    // An ended tool leaves Select down where Select is shown, unless Select itself was pressed.
    if (mVisible.testFlag(TToolButton::tbSelect) && next != TToolButton::tbSelect)
        mDown = TToolButton::tbSelect;
}

void TCaddTools::StartTool(TToolButton tool)
{
    // Assigning replaces every other button, so at most one tool button is down at a time.
    mDown = tool;
    StartOver();
}

void TCaddTools::StartOver()
{
    mPointsTaken = 0;
    const auto tool = Running();
    // Delete and Info show a pick box; the others show the plain cross-hair until their first
    // point.
    mCursor.Type = tool && PicksEntities(*tool) ? TRubberBand::PickBox : TRubberBand::Plain;
}

TToolReaction TCaddTools::Zoom(TToolButton button)
{
    const TWorldRect& window = mDocument.Viewport().Window();
    TToolReaction reaction;
    // Zoom In and Zoom Out scale about the window's centre; Zoom All fits the document's extent.
    if (button == TToolButton::tbZoomIn)
        reaction = SetWindow(ScaledWindow(window, kZoomInFactor));
    else if (button == TToolButton::tbZoomOut)
        reaction = SetWindow(ScaledWindow(window, kZoomOutFactor));
    else
        reaction = SetWindow(mDocument.Extent());
    // Click calls EndTool only when some button was down; this call puts Select down where it is
    // shown even when none was.
    EndTool(button);
    return reaction;
}

TToolReaction TCaddTools::SetWindow(const TWorldRect& window)
{
    // A window with a side that is not finite is refused: nothing changes and no repaint is asked.
    const auto bounded = BoundedWindow(window);
    if (!bounded)
        return {};
    mDocument.SetWindow(*bounded);
    // After the document takes the window, so the anchors are mapped with the new scale.
    PlaceAnchors();
    return ViewChanged();
}

// The rubber band stays fixed to the points taken, wherever the view moves them.
void TCaddTools::PlaceAnchors()
{
    // With no points taken the anchors are not drawn.
    if (mPointsTaken == 0)
        return;
    // The first point becomes the previous anchor and the last point the anchor.
    mCursor.PreviousAnchor = mDocument.WorldToScreen(mFirstPoint.x(), mFirstPoint.y());
    mCursor.Anchor = mDocument.WorldToScreen(mLastPoint.x(), mLastPoint.y());
}

QPointF TCaddTools::Adjusted(QPoint pixel, bool objects) const
{
    // The step snap comes first, then ortho, then the object snap, which replaces both when it
    // finds a point.
    QPointF point = SnapToStep(mDocument.SnapOptions(), mDocument.ScreenToWorld(pixel.x(), pixel.y()));
    // Ortho acts only while the band runs from the last point, which is the point it keeps to.
    const bool fromAnchor = mCursor.Type == TRubberBand::Line || mCursor.Type == TRubberBand::LineFromFirst;
    if (mDocument.Ortho && fromAnchor)
        point = OrthoAdjust(mLastPoint, point);
    // Only the distance tool asks for the object snap.
    if (objects)
        if (const auto snapped = FindSnapPoint(mDocument, point.x(), point.y(), SnapQuery))
            point = *snapped;
    return point;
}

TToolReaction TCaddTools::Press(Qt::MouseButton button, QPoint pixel)
{
    switch (button) {
    case Qt::LeftButton:
        // Pan is not a looping tool, so this press only starts the drag.
        if (IsDown(TToolButton::tbPan))
            mDragStart = pixel;
        if (Running())
            return TakePoint(pixel);
        break;
    case Qt::MiddleButton:
        // A middle drag pans whatever tool is down; Move does the panning.
        mDragStart = pixel;
        mMiddleDrag = true;
        break;
    case Qt::RightButton:
        // With no running tool a right click does nothing.
        if (const auto tool = Running()) {
            if (StartsOverOnRightClick(*tool))
                StartOver();
            else
                EndTool(*tool);
        }
        break;
    default:
        break;
    }
    return {};
}

void TCaddTools::Keep(QPointF point, TRubberBand band)
{
    // The earlier anchor keeps the previous click's pixel; TakeCorner reads it as the first
    // corner.
    mCursor.PreviousAnchor = mCursor.Anchor;
    mCursor.Anchor = mDocument.WorldToScreen(point.x(), point.y());
    mLastPoint = point;
    mCursor.Type = band;
}

TToolReaction TCaddTools::TakePoint(QPoint pixel)
{
    // Press calls this only while Running has a value.
    const TToolButton tool = *Running();
    // Only the distance tool snaps to drawn objects.
    const QPointF point = Adjusted(pixel, tool == TToolButton::tbDist);
    if (tool == TToolButton::tbZoomWin || tool == TToolButton::tbDist)
        return TakeCorner(tool, point, mDocument.WorldToScreen(point.x(), point.y()));
    if (PicksEntities(tool))
        return Pick(tool, point, pixel);
    return TakeShapePoint(tool, point);
}

// The two points of a zoom window or a distance.
TToolReaction TCaddTools::TakeCorner(TToolButton tool, QPointF point, QPoint at)
{
    // The first corner: a window tool gets a rectangle band, the distance tool a line from this
    // point.
    if (mPointsTaken == 0) {
        mFirstPoint = point;
        mPointsTaken = 1;
        Keep(point, tool == TToolButton::tbZoomWin ? TRubberBand::Window : TRubberBand::LineFromFirst);
        return {};
    }
    // The second point ends this pair; the distance tool stays down for the next pair.
    mPointsTaken = 0;
    Keep(point, TRubberBand::Plain);
    if (tool == TToolButton::tbDist) {
        TToolReaction reaction;
        // Points (0, 0) and (3, 4) give a distance of 5, DeltaX 3 and DeltaY 4; `at` is the second
        // point's pixel.
        reaction.Measured = TDistanceMeasure{mFirstPoint,
                                             point,
                                             std::hypot(point.x() - mFirstPoint.x(), point.y() - mFirstPoint.y()),
                                             std::abs(mFirstPoint.x() - point.x()),
                                             std::abs(mFirstPoint.y() - point.y()),
                                             at};
        return reaction;
    }
    // One window, then the tool ends; a mere click leaves the view as it is.
    const QPoint first = mCursor.PreviousAnchor;
    TToolReaction reaction;
    // Compared in pixels: corners 1 pixel apart in both directions are a click, 2 pixels apart in
    // either direction make a window.
    if (std::abs(at.x() - first.x()) >= kMinZoomWindowPixels || std::abs(at.y() - first.y()) >= kMinZoomWindowPixels)
        reaction = SetWindow(WindowFromCorners(mFirstPoint, point));
    // The tool ends whether or not the window changed.
    EndTool(tool);
    return reaction;
}

// The points of a line chain, an arc or a circle; the finished shape is stored red and solid, grows the
// drawing's extent, and the tool waits for the next one.
TToolReaction TCaddTools::TakeShapePoint(TToolButton tool, QPointF point)
{
    // The band for the first point: a line for Line, a line from the first point for Arc, a circle
    // around the centre for Circle.
    if (mPointsTaken == 0) {
        mFirstPoint = point;
        mPointsTaken = 1;
        const TRubberBand band = tool == TToolButton::tbLine  ? TRubberBand::Line
                                 : tool == TToolButton::tbArc ? TRubberBand::LineFromFirst
                                                              : TRubberBand::Circle;
        Keep(point, band);
        return {};
    }
    switch (tool) {
    case TToolButton::tbLine:
        // A segment from the previous click to this one; mPointsTaken stays 1, so each further
        // click adds a segment until a right click or another tool.
        mDocument.AddLine(kColourRed, kSolidPen, mLastPoint.x(), mLastPoint.y(), point.x(), point.y(), true, true,
                          kDrawnEntityId);
        Keep(point, TRubberBand::Line);  // the next segment starts where this one ends
        return ViewChanged();
    case TToolButton::tbArc:
        // The second of the arc's three points; Keep stores it as mLastPoint.
        if (mPointsTaken == 1) {
            mPointsTaken = 2;
            Keep(point, TRubberBand::Arc);
            return {};
        }
        // The three points are passed in the order they were clicked.
        mDocument.AddArc(kColourRed, kSolidPen, mFirstPoint.x(), mFirstPoint.y(), mLastPoint.x(), mLastPoint.y(),
                         point.x(), point.y(), true, true, kDrawnEntityId);
        break;
    default:
        // The circle's centre is the first point and the new point lies on it.
        mDocument.AddCircle(kColourRed, kSolidPen, mFirstPoint.x(), mFirstPoint.y(), point.x(), point.y(), true, true,
                            kDrawnEntityId);
        break;
    }
    // After an arc or a circle the count returns to 0 and the tool waits for a fresh first point.
    StartOver();
    return ViewChanged();
}

// Delete removes the entity under the click; Info reports it with the clicked pixel.
TToolReaction TCaddTools::Pick(TToolButton tool, QPointF point, QPoint pixel)
{
    // With no entity under the point nothing happens.
    const auto index = PickEntity(mDocument, point.x(), point.y());
    if (!index)
        return {};
    if (tool == TToolButton::tbDelete) {
        mDocument.DeleteEntity(*index);
        return ViewChanged();
    }
    TToolReaction reaction;
    // Shapes drawn with the tools report kDrawnEntityId.
    reaction.Info = TInfoPick{pixel, mDocument.Entities()[*index].Id};
    return reaction;
}

TToolReaction TCaddTools::Move(QPoint pixel, Qt::MouseButtons held)
{
    // The read-out point gets the step snap and ortho but no object snap.
    mPointer = Adjusted(pixel, false);
    mCursor.Position = pixel;
    mCursor.Shown = !PanCursor();
    // The held buttons must equal exactly the one button; left together with another button does
    // not pan.
    const bool leftPan = IsDown(TToolButton::tbPan) && held == Qt::LeftButton;
    const bool middlePan = mMiddleDrag && held == Qt::MiddleButton;
    if (!leftPan && !middlePan)
        return {};
    // Both pixels are mapped with the window before this step's pan, so the difference is the drag
    // in world units; resetting mDragStart makes the next move pan only by its own step.
    const QPointF from = mDocument.ScreenToWorld(mDragStart.x(), mDragStart.y());
    const QPointF to = mDocument.ScreenToWorld(pixel.x(), pixel.y());
    mDragStart = pixel;
    return SetWindow(PannedWindow(mDocument.Viewport().Window(), from, to));
}

void TCaddTools::Release(Qt::MouseButton button)
{
    // Only the middle button is tracked; a left pan stops once Move no longer sees the left button
    // alone.
    if (button == Qt::MiddleButton)
        mMiddleDrag = false;
}

std::optional<QPoint> TCaddTools::SnapTick()
{
    // Only while the distance tool is down and the cross-hair is over the box.
    if (!WantsSnapTimer() || !mCursor.Shown)
        return std::nullopt;
    const QPointF world = mDocument.ScreenToWorld(mCursor.Position.x(), mCursor.Position.y());
    const auto snapped = FindSnapPoint(mDocument, world.x(), world.y(), SnapQuery);
    if (!snapped)
        return std::nullopt;
    const QPoint pixel = mDocument.WorldToScreen(snapped->x(), snapped->y());
    // Moves the cross-hair and read-out onto the snapped point as if the pointer had moved there
    // with no button held.
    Move(pixel, Qt::NoButton);
    return pixel;
}

}  // namespace pelmora
