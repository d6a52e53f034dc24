#pragma once

#include "shell/drawing/CaddCursor.h"
#include "shell/drawing/CaddOptions.h"
#include "shell/drawing/CaddSnap.h"
#include "shell/drawing/CaddViewport.h"

#include <QPoint>
#include <QPointF>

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

// What a step of the tools asks of the view besides showing the buttons, cursor and read-out anew.
struct TToolReaction
{
    bool ViewChanged = false;  // the window moved: paint the drawing anew
    std::optional<TDistanceMeasure> Measured;
};

// The tools of the drawing view without any display: which tool buttons are down, what a press, move
// or release of the mouse over the paint box does in pixels and world coordinates, the cross-hair, and
// the pointer's world point for the read-out. The view feeds it the mouse and shows what it says.
//
// Zoom In, Zoom Out and Zoom All act at once. Pan, Zoom window and Distance stay down and wait for the
// mouse: Pan drags the drawing with the left button; Zoom window takes two corners; Distance measures
// between pairs of points, snapping to the drawn points. A middle-button drag pans with any tool. A
// right click ends the waiting tool; a press of another tool ends it too. Select only ends the others;
// Line, Arc, Circle, Delete and Info hold their button without acting.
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

    const TCaddCursor& Cursor() const { return mCursor; }
    // The pointer's world point after the step snap and ortho rules: the read-out shows it.
    QPointF PointerWorld() const { return mPointer; }

private:
    // The looping tool whose button is down, if any.
    std::optional<TToolButton> Running() const;
    void EndTool(TToolButton tool);
    void StartTool(TToolButton tool);
    void ReleaseFor(TToolButton tool);
    // The world point of a click after the step, ortho and object snaps.
    QPointF Adjusted(QPoint pixel, bool objects) const;
    TToolReaction SetWindow(const TWorldRect& window);
    TToolReaction Zoom(TToolButton button);
    TToolReaction TakePoint(QPoint pixel);

    TCaddDocument& mDocument;
    TToolButtons mVisible = kDefaultToolButtons;
    TToolButtons mDown;
    TCaddCursor mCursor;
    QPointF mPointer;
    QPointF mFirstPoint;    // the first point of a window or a distance
    int mPointsTaken = 0;   // of the running tool's current pair
    QPoint mDragStart;
    bool mMiddleDrag = false;
};

}  // namespace pelmora
