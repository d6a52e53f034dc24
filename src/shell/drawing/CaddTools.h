#pragma once

#include "shell/drawing/CaddCursor.h"
#include "shell/drawing/CaddOptions.h"
#include "shell/drawing/CaddSnap.h"
#include "shell/drawing/CaddViewport.h"

#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <optional>

namespace pelmora {

class TCaddDocument;

// One measurement of the distance tool, in world units (the units the drawing is made in).
struct TDistanceMeasure
{
    QPointF First;
    QPointF Second;
    double Distance = 0.0;
    double DeltaX = 0.0;  // |X1 - X2|
    double DeltaY = 0.0;  // |Y1 - Y2|
    QPoint Pixel;         // where the second point lies in the paint box
};

// An entity the info tool picked: where the click was, in pixels of the paint box, and the entity's Id.
struct TInfoPick
{
    QPoint Pixel;
    std::int32_t Id = 0;
};

// What a step of the tools asks of the view besides showing the buttons, cursor and read-out anew.
struct TToolReaction
{
    bool ViewChanged = false;  // the window moved or the drawing changed: paint the drawing anew
    std::optional<TDistanceMeasure> Measured;
    std::optional<TInfoPick> Info;
};

// The Id of what the drawing tools draw: no owner's record stands behind it.
inline constexpr std::int32_t kDrawnEntityId = -1;

// The tools of the drawing view without any display: which tool buttons are down, what a press, move
// or release of the mouse over the paint box does in pixels and world coordinates, the cross-hair, and
// the pointer's world point for the read-out. The view feeds it the mouse and shows what it says.
//
// Zoom In, Zoom Out and Zoom All act at once. The other tools stay down and wait for the mouse: Pan
// drags the drawing with the left button; Zoom window takes two corners; Distance measures between
// pairs of points, snapping to the drawn points; Line draws a chain of red segments, each from the end
// of the last; Arc draws a red arc through three points; Circle a red circle from its centre and a
// point on it; Delete removes each entity picked; Info reports each entity picked. A middle-button
// drag pans with any tool. A right click ends the distance, info and zoom-window tools, and makes
// line, arc, circle and delete start over with a fresh point; a press of another tool ends the
// running one. Select only ends the others. Clicked points follow the step snap, and, for a line
// from the last point, ortho.
class TCaddTools
{
public:
    explicit TCaddTools(TCaddDocument& document) : mDocument(document) {}

    // The owner's exact points for the distance tool; without it a line or arc offers its ends.
    TSnapQuery SnapQuery;

    // The visible buttons: a tool that ends presses Select only when Select is shown.
    void SetVisibleButtons(TToolButtons buttons) { mVisible = buttons; }

    // A tool button pressed: a down button comes up (ending its tool), an up one goes down and starts.
    TToolReaction Click(TToolButton button);
    // Ends every tool and lets every tool button up.
    void Stop();

    TToolReaction Press(Qt::MouseButton button, QPoint pixel);
    TToolReaction Move(QPoint pixel, Qt::MouseButtons held);
    void Release(Qt::MouseButton button);
    void Leave() { mCursor.Shown = false; }
    // The snap timer's tick while the pointer rests: the pixel of a drawn point near the cross-hair,
    // where the cross-hair now stands; none when there is none.
    std::optional<QPoint> SnapTick();

    TToolButtons Down() const { return mDown; }
    bool IsDown(TToolButton button) const { return mDown.testFlag(button); }
    // False exactly while the distance tool runs.
    bool Available() const { return !IsDown(TToolButton::tbDist); }
    bool SelectedMode() const { return IsDown(TToolButton::tbSelect); }
    // The pan cursor replaces the cross-hair while Pan is down.
    bool PanCursor() const { return IsDown(TToolButton::tbPan); }
    // The snap timer runs while the distance tool waits and the pointer rests.
    bool WantsSnapTimer() const { return IsDown(TToolButton::tbDist); }
    bool WaitsForSecondPoint() const { return mPointsTaken == 1; }
    // The points the running tool holds of its current shape.
    int PointsTaken() const { return mPointsTaken; }

    const TCaddCursor& Cursor() const { return mCursor; }
    // The pointer's world point after the step snap and ortho rules: the read-out shows it.
    QPointF PointerWorld() const { return mPointer; }

private:
    // The looping tool whose button is down, if any.
    std::optional<TToolButton> Running() const;
    void EndTool(TToolButton tool);
    void StartTool(TToolButton tool);
    // The running tool drops the points of its current shape and waits for a fresh first point.
    void StartOver();
    // The world point of a click after the step, ortho and object snaps.
    QPointF Adjusted(QPoint pixel, bool objects) const;
    TToolReaction SetWindow(const TWorldRect& window);
    void PlaceAnchors();
    TToolReaction Zoom(TToolButton button);
    TToolReaction TakePoint(QPoint pixel);
    TToolReaction TakeCorner(TToolButton tool, QPointF point, QPoint at);
    TToolReaction TakeShapePoint(TToolButton tool, QPointF point);
    TToolReaction Pick(TToolButton tool, QPointF point, QPoint pixel);
    // Takes the point as the next one of the current shape and sets the rubber band that follows it.
    void Keep(QPointF point, TRubberBand band);

    TCaddDocument& mDocument;
    TToolButtons mVisible = kDefaultToolButtons;
    TToolButtons mDown;
    TCaddCursor mCursor;
    QPointF mPointer;
    QPointF mFirstPoint;    // the first point of a window, a distance or an arc; a circle's centre
    QPointF mLastPoint;     // the point clicked last: where a line goes on from, what ortho keeps to
    int mPointsTaken = 0;   // of the running tool's current shape
    QPoint mDragStart;
    bool mMiddleDrag = false;
};

}  // namespace pelmora
