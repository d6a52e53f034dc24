#include "shell/drawing/CaddTools.h"

#include "shell/drawing/CaddDocument.h"
#include "shell/drawing/CaddZoom.h"

#include <cmath>
#include <cstdlib>

namespace pelmora {

namespace {

// Two corners closer than this in both directions are one click, not a window.
constexpr int kMinZoomWindowPixels = 2;

bool IsPlainButton(TToolButton button)
{
    return button == TToolButton::tbZoomIn || button == TToolButton::tbZoomOut || button == TToolButton::tbZoomAll;
}

}  // namespace

std::optional<TToolButton> TCaddTools::Running() const
{
    for (const TToolButton button : {TToolButton::tbZoomWin, TToolButton::tbDist})
        if (IsDown(button))
            return button;
    return std::nullopt;
}

TToolReaction TCaddTools::Click(TToolButton button)
{
    const bool wasDown = IsDown(button);
    if (mDown)
        EndTool(button);
    if (IsPlainButton(button))
        return Zoom(button);
    if (!wasDown)
        StartTool(button);
    return {};
}

void TCaddTools::Stop()
{
    mDown = {};
    mPointsTaken = 0;
    mMiddleDrag = false;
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
    mDown = tool;
    mPointsTaken = 0;
    mCursor.Type = TRubberBand::Plain;
}

TToolReaction TCaddTools::Zoom(TToolButton button)
{
    const TWorldRect& window = mDocument.Viewport().Window();
    TToolReaction reaction;
    if (button == TToolButton::tbZoomIn)
        reaction = SetWindow(ScaledWindow(window, kZoomInFactor));
    else if (button == TToolButton::tbZoomOut)
        reaction = SetWindow(ScaledWindow(window, kZoomOutFactor));
    else
        reaction = SetWindow(mDocument.Extent());
    EndTool(button);
    return reaction;
}

TToolReaction TCaddTools::SetWindow(const TWorldRect& window)
{
    const auto bounded = BoundedWindow(window);
    if (!bounded)
        return {};
    mDocument.SetWindow(*bounded);
    if (mPointsTaken == 1)
        mCursor.Anchor = mDocument.WorldToScreen(mFirstPoint.x(), mFirstPoint.y());
    return {.ViewChanged = true, .Measured = std::nullopt};
}

QPointF TCaddTools::Adjusted(QPoint pixel, bool objects) const
{
    QPointF point = SnapToStep(mDocument.SnapOptions(), mDocument.ScreenToWorld(pixel.x(), pixel.y()));
    const bool fromAnchor = mCursor.Type == TRubberBand::Line || mCursor.Type == TRubberBand::LineFromFirst;
    if (mDocument.Ortho && fromAnchor)
        point = OrthoAdjust(mFirstPoint, point);
    if (objects)
        if (const auto snapped = FindSnapPoint(mDocument, point.x(), point.y(), SnapQuery))
            point = *snapped;
    return point;
}

TToolReaction TCaddTools::Press(Qt::MouseButton button, QPoint pixel)
{
    switch (button) {
    case Qt::LeftButton:
        if (IsDown(TToolButton::tbPan))
            mDragStart = pixel;
        if (Running())
            return TakePoint(pixel);
        break;
    case Qt::MiddleButton:
        mDragStart = pixel;
        mMiddleDrag = true;
        break;
    case Qt::RightButton:
        if (const auto tool = Running())
            EndTool(*tool);
        break;
    default:
        break;
    }
    return {};
}

TToolReaction TCaddTools::TakePoint(QPoint pixel)
{
    const TToolButton tool = *Running();
    const QPointF point = Adjusted(pixel, tool == TToolButton::tbDist);
    const QPoint at = mDocument.WorldToScreen(point.x(), point.y());
    mCursor.PreviousAnchor = mCursor.Anchor;
    mCursor.Anchor = at;
    if (mPointsTaken == 0) {
        mFirstPoint = point;
        mPointsTaken = 1;
        mCursor.Type = tool == TToolButton::tbZoomWin ? TRubberBand::Window : TRubberBand::LineFromFirst;
        return {};
    }
    mPointsTaken = 0;
    mCursor.Type = TRubberBand::Plain;
    if (tool == TToolButton::tbDist) {
        const TDistanceMeasure measure{mFirstPoint,
                                       point,
                                       std::hypot(point.x() - mFirstPoint.x(), point.y() - mFirstPoint.y()),
                                       std::abs(mFirstPoint.x() - point.x()),
                                       std::abs(mFirstPoint.y() - point.y()),
                                       at};
        return {.ViewChanged = false, .Measured = measure};
    }
    // One window, then the tool ends; a mere click leaves the view as it is.
    const QPoint first = mCursor.PreviousAnchor;
    TToolReaction reaction;
    if (std::abs(at.x() - first.x()) >= kMinZoomWindowPixels || std::abs(at.y() - first.y()) >= kMinZoomWindowPixels)
        reaction = SetWindow(WindowFromCorners(mFirstPoint, point));
    EndTool(tool);
    return reaction;
}

TToolReaction TCaddTools::Move(QPoint pixel, Qt::MouseButtons held)
{
    mPointer = Adjusted(pixel, false);
    mCursor.Position = pixel;
    mCursor.Shown = !PanCursor();
    const bool leftPan = IsDown(TToolButton::tbPan) && held == Qt::LeftButton;
    const bool middlePan = mMiddleDrag && held == Qt::MiddleButton;
    if (!leftPan && !middlePan)
        return {};
    const QPointF from = mDocument.ScreenToWorld(mDragStart.x(), mDragStart.y());
    const QPointF to = mDocument.ScreenToWorld(pixel.x(), pixel.y());
    mDragStart = pixel;
    return SetWindow(PannedWindow(mDocument.Viewport().Window(), from, to));
}

void TCaddTools::Release(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton)
        mMiddleDrag = false;
}

std::optional<QPoint> TCaddTools::SnapTick()
{
    if (!WantsSnapTimer() || !mCursor.Shown)
        return std::nullopt;
    const QPointF world = mDocument.ScreenToWorld(mCursor.Position.x(), mCursor.Position.y());
    const auto snapped = FindSnapPoint(mDocument, world.x(), world.y(), SnapQuery);
    if (!snapped)
        return std::nullopt;
    const QPoint pixel = mDocument.WorldToScreen(snapped->x(), snapped->y());
    Move(pixel, Qt::NoButton);
    return pixel;
}

}  // namespace pelmora
